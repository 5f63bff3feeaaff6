#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTest>

#include <algorithm>

namespace tarvola::testing {

// The next line a station process prints, waiting for it at most a minute (a station under
// the sanitizers on a busy machine, or the first under Wine, is slow to start); empty when
// none comes. What a station printed just before it ended is read too.
inline QString lineFrom(QProcess& station) {
    const QDeadlineTimer deadline(60000);
    while (!station.canReadLine() && !deadline.hasExpired() &&
           station.state() != QProcess::NotRunning)
        station.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
    if (!station.canReadLine())
        station.waitForReadyRead(1000);
    return QString::fromUtf8(station.readLine()).trimmed();
}

// The whole file, or nothing when it cannot be read.
inline QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What another station does to an archive between a load and a save: writes its bytes over
// the file at offset, as a station of the older program does, without any lock.
inline void overwriteAt(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset) || file.write(bytes) != bytes.size())
        QTest::qFail("cannot write over the archive", __FILE__, __LINE__);
}

} // namespace tarvola::testing
