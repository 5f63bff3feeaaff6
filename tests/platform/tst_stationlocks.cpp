// Stations that share a folder exclude one another through the archive's lock, and the lock
// never stands in the way of reading, copying or renaming the archive. The other station is a
// process of its own: this build's lock probe, or the command TARVOLA_LOCK_PROBE names
// (program and first arguments separated by '|'), such as a Windows build's probe under Wine.
#include "platform/descriptor.h"
#include "support/stations.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvola;
using namespace tarvola::testing;
using Kind = descriptor::Lock::Kind;
using Wait = descriptor::Lock::Wait;

namespace {

// The other station, started on file with the kind of lock and what it does with it.
class Station {
public:
    Station(const QString& file, Kind kind, const char* mode) {
        QStringList command = qEnvironmentVariableIsSet("TARVOLA_LOCK_PROBE")
                                  ? qEnvironmentVariable("TARVOLA_LOCK_PROBE").split(u'|')
                                  : QStringList{QStringLiteral(TARVOLA_LOCK_PROBE_DEFAULT)};
        const QString program = command.takeFirst();
        command << file << QString::fromLatin1(kind == Kind::Shared ? "shared" : "exclusive")
                << QString::fromLatin1(mode);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, command);
    }
    ~Station() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(60000))
            m_process.kill();
    }

    // The next line the station prints.
    QString line() { return lineFrom(m_process); }

    // Lets go of a held lock.
    QString release() {
        m_process.closeWriteChannel();
        return line();
    }

    // The station's exit code, once it has ended (it may have ended already); -1 when it
    // crashed or did not end within a minute.
    int exitCode() {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(60000))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

private:
    QProcess m_process;
};

// Records of 2550 bytes, each of its own byte.
QByteArray records(int n) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += QByteArray(2550, char('A' + i % 26));
    return bytes;
}

} // namespace

class TestStationLocks : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_archive;

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_archive = m_dir.filePath(QStringLiteral("Archivio_Ricette.pro"));
        QFile f(m_archive);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(records(40)), qint64(40 * 2550));
    }

    void locksExcludeAcrossStations_data() {
        QTest::addColumn<bool>("otherHolds");
        QTest::addColumn<Kind>("held");
        QTest::addColumn<Kind>("asked");
        QTest::addColumn<bool>("free");
        for (const bool otherHolds : {true, false}) {
            const char* who = otherHolds ? "the other station holds" : "this station holds";
            QTest::addRow("%s exclusive, exclusive asked", who)
                << otherHolds << Kind::Exclusive << Kind::Exclusive << false;
            QTest::addRow("%s exclusive, shared asked", who)
                << otherHolds << Kind::Exclusive << Kind::Shared << false;
            QTest::addRow("%s shared, exclusive asked", who)
                << otherHolds << Kind::Shared << Kind::Exclusive << false;
            QTest::addRow("%s shared, shared asked", who)
                << otherHolds << Kind::Shared << Kind::Shared << true;
        }
    }

    void locksExcludeAcrossStations() {
        QFETCH(bool, otherHolds);
        QFETCH(Kind, held);
        QFETCH(Kind, asked);
        QFETCH(bool, free);
        const descriptor::Handle file = descriptor::open(m_archive, descriptor::Access::ReadWrite);
        QVERIFY(file != descriptor::invalid);
        if (otherHolds) {
            Station holder(m_archive, held, "hold");
            QCOMPARE(holder.line(), QStringLiteral("held"));
            {
                const descriptor::Lock lock(file, asked, Wait::No);
                QCOMPARE(lock.held(), free);
            }
            QCOMPARE(holder.release(), QStringLiteral("released"));
            QCOMPARE(holder.exitCode(), 0);
            // Once the other station let go, the lock is this station's.
            const descriptor::Lock after(file, asked, Wait::No);
            QVERIFY(after.held());
        } else {
            {
                const descriptor::Lock lock(file, held);
                QVERIFY(lock.held());
                Station asker(m_archive, asked, "try");
                QCOMPARE(asker.line(), free ? QStringLiteral("free") : QStringLiteral("busy"));
                QCOMPARE(asker.exitCode(), 0);
            }
            Station asker(m_archive, asked, "try");
            QCOMPARE(asker.line(), QStringLiteral("free"));
        }
        QVERIFY(descriptor::close(file));
    }

    // Windows' locks are mandatory: were the records locked, a station reading them while
    // another saves would fail. The lock's byte lies far beyond them.
    void lockNeverCoversData() {
        const QByteArray before = fileContents(m_archive);
        Station holder(m_archive, Kind::Exclusive, "hold");
        QCOMPARE(holder.line(), QStringLiteral("held"));

        const descriptor::Handle file = descriptor::open(m_archive, descriptor::Access::Read);
        QVERIFY(file != descriptor::invalid);
        QByteArray read(before.size(), '\0');
        QCOMPARE(descriptor::readAt(file, read.data(), read.size(), 0), qint64(before.size()));
        QVERIFY(descriptor::close(file));
        QCOMPARE(read, before);
        QCOMPARE(fileContents(m_archive), before);

        const QString copy = m_dir.filePath(QStringLiteral("copia.pro"));
        QVERIFY(QFile::copy(m_archive, copy));
        QCOMPARE(fileContents(copy), before);
        const QString moved = m_dir.filePath(QStringLiteral("spostato.pro"));
        QVERIFY(QFile::rename(m_archive, moved));
        QCOMPARE(fileContents(moved), before);
        QVERIFY(QFile::rename(moved, m_archive));

        QCOMPARE(holder.release(), QStringLiteral("released"));
        QCOMPARE(holder.exitCode(), 0);
        QCOMPARE(fileContents(m_archive), before);
    }
};

QTEST_MAIN(TestStationLocks)
#include "tst_stationlocks.moc"
