/*
 * Creates, lists, checks and restores the zip backups of a program folder. create rejects a backup
 * folder that lies inside the program folder and collects the data files. It writes them under a
 * hidden temporary name and reads the zip back through inspect, and only then gives it a name
 * built from its moment and prunes older copies. inspect and restore both go through readBackup.
 * restore passes it callbacks that open, write and close one staged file at a time, then moves
 * each staged file over its original. Progress from writing and from the read-back is scaled into
 * one bar from 0 to 1.
 */
#include "backup/backup.h"

#include "backup/messages.h"
#include "backup/sources.h"
#include "backup/zipreader.h"
#include "backup/zipwriter.h"
#include "platform/descriptor.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace tarvola::backup {

namespace {

using messages::systemReason;

// The names of the folder's backups, newest first.
QStringList backupNames(const QString& folder) {
    // Zips whose name createdFromName does not read are skipped, so neither list nor makeRoom ever
    // touches a zip the program did not name; the rest are sorted by name in reverse.
    QStringList names;
    const QStringList found =
        QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    for (const QString& name : found) {
        if (createdFromName(name))
            names << name;
    }
    std::sort(names.begin(), names.end(), std::greater<>());
    return names;
}

QString cleanAbsolute(const QString& path) {
    // The part that exists is resolved (links, "..") so two spellings of one folder agree.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    // Climbs up to the nearest part that exists, collecting the missing tail: for
    // /mnt/usb/copie/nuove with only /mnt/usb present, rest ends as copie/nuove and existing as
    // /mnt/usb, whose canonical form then gets the tail back.
    while (!QFileInfo::exists(existing) && existing != QStringLiteral("/")) {
        rest = QFileInfo(existing).fileName() + (rest.isEmpty() ? QString() : QStringLiteral("/")) +
               rest;
        existing = QFileInfo(existing).absolutePath();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString base = canonical.isEmpty() ? existing : canonical;
    return rest.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + rest);
}

// Removes the oldest of the program's backups beyond the number to keep, never the one just
// made: the ones removed.
QStringList makeRoom(const QString& folder, int keep, const QString& made) {
    QStringList removed;
    if (keep <= 0)
        return removed;
    const QStringList names = backupNames(folder);
    // The first keep names are the newest and stay: with keep 3 and five backups, the fourth and
    // fifth are removed, unless one is the path just made. A file that cannot be removed is not
    // listed and is not retried.
    for (qsizetype i = keep; i < names.size(); ++i) {
        const QString old = QDir(folder).filePath(names[i]);
        if (old != made && QFile::remove(old))
            removed << old;
    }
    return removed;
}

// The written zip read back against its manifest; empty when it holds what was written.
QString verify(const QString& zip, const Options& options, const Manifest& written,
               const Progress& progress) {
    const Outcome check = inspect(zip, options.password, options.data, progress);
    if (!check.ok)
        return messages::checkFailed(check.error);
    // inspect checks each entry itself; here only the number of files read back is compared with
    // what writeZip recorded.
    if (check.manifest.files.size() != written.files.size())
        return messages::checkFailed(QStringLiteral("numero di file diverso"));
    return {};
}

} // namespace

QList<Copy> list(const QString& folder) {
    QList<Copy> copies;
    for (const QString& name : backupNames(folder)) {
        Copy copy;
        copy.path = QDir(folder).filePath(name);
        // backupNames kept only names that createdFromName can read, so the optional holds a value
        // here.
        copy.created = *createdFromName(name);
        copy.size = QFileInfo(copy.path).size();
        const Protection protection = protectionOf(copy.path);
        copy.encrypted = protection == Protection::Encrypted;
        copy.readable = protection != Protection::Unreadable;
        copies << copy;
    }
    return copies;
}

QString folderProblem(const QString& programFolder, const QString& backupFolder) {
    if (backupFolder.trimmed().isEmpty())
        return QStringLiteral("Indicare la cartella in cui salvare le copie di sicurezza.");
    const QString program = cleanAbsolute(programFolder);
    const QString target = cleanAbsolute(backupFolder.trimmed());
    // The added slash keeps a sibling such as /srv/studio2 from counting as inside /srv/studio.
    if (target == program || target.startsWith(program + QLatin1Char('/')))
        return QStringLiteral(
            "La cartella delle copie di sicurezza non può trovarsi all'interno della cartella "
            "del programma, altrimenti ogni copia conterrebbe anche le precedenti.\n\nScegliere "
            "un'altra cartella, per esempio su una chiavetta USB o su un disco esterno.");
    return {};
}

Outcome create(const Options& options) {
    Outcome outcome;
    const QString problem = folderProblem(options.programFolder, options.backupFolder);
    if (!problem.isEmpty()) {
        outcome.error = problem;
        return outcome;
    }
    const QString folder = options.backupFolder.trimmed();
    if (!files::makeFolder(folder)) {
        outcome.error = messages::writeFailed(folder, systemReason(errno));
        return outcome;
    }
    const Collected data = collect(options.programFolder, options.data);
    if (data.failed) {
        outcome.error = messages::readFailed(*data.failed);
        return outcome;
    }
    // Two backups in the same second get consecutive names.
    QDateTime when = options.when;
    // The name comes from the moment, so the first free second is taken, and the shifted moment
    // also goes into the options written into the zip.
    while (QFileInfo::exists(QDir(folder).filePath(fileNameFor(when))))
        when = when.addSecs(1);
    const QString finalPath = QDir(folder).filePath(fileNameFor(when));
    const QString temporary =
        QDir(folder).filePath(QLatin1Char('.') + fileNameFor(when) + QStringLiteral(".tmp"));
    Options stamped = options;
    stamped.when = when;

    // Writing is most of the work; reading back takes the last part of the bar.
    constexpr double writingShare = 0.7;
    Progress checking;
    if (options.progress) {
        // With writingShare 0.7, writing half done shows 0.35 and the read-back half done shows
        // 0.85; without a progress callback both stay empty.
        stamped.progress = [&options](double done) { options.progress(done * writingShare); };
        checking = [&options](double done) {
            options.progress(writingShare + done * (1 - writingShare));
        };
    }
    const Written written = writeZip(temporary, stamped, data);
    outcome.manifest = written.manifest;
    QString error = written.error;
    // Each step runs only if the previous one left no error, so a failed write is never verified
    // and an unverified zip never gets its final name.
    if (error.isEmpty())
        error = verify(temporary, options, written.manifest, checking);
    if (error.isEmpty() && !descriptor::replace(temporary, finalPath))
        error = messages::writeFailed(folder, systemReason(errno));
    if (!error.isEmpty()) {
        removeLeftovers(temporary);
        outcome.error = error;
        return outcome;
    }
    // Pruning comes only after the new backup has its final name and the folder is flushed.
    descriptor::flushPath(folder, true);
    outcome.ok = true;
    outcome.path = finalPath;
    outcome.removed = makeRoom(folder, options.keep, finalPath);
    return outcome;
}

Outcome inspect(const QString& zipPath, const QString& password, const DataFiles& data,
                const Progress& progress) {
    return readBackup(zipPath, Reading{password, data, progress, {}, {}});
}

Outcome restore(const QString& zipPath, const QString& password, const QString& programFolder,
                const DataFiles& data, const Progress& progress) {
    // Files are extracted into a folder of the program folder first, on the same file system,
    // so that each can then replace its original with a rename.
    QTemporaryDir staging(QDir(programFolder).filePath(QStringLiteral(".ripristino-XXXXXX")));
    // staging is deleted with its contents when the function returns, whatever the outcome.
    if (!staging.isValid()) {
        Outcome outcome;
        outcome.error = messages::stagingFailed();
        return outcome;
    }
    // One staged file is open at a time: each call to open replaces current, and done flushes,
    // syncs and closes it.
    std::unique_ptr<QFile> current;
    auto open = [&](const QString& name) -> std::function<bool(QByteArrayView)> {
        const QString path = staging.filePath(name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return [](QByteArrayView) { return false; };
        current = std::make_unique<QFile>(path);
        if (!current->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return [](QByteArrayView) { return false; };
        // The writer captures current by reference, so it writes to whichever file is current when
        // it is called.
        return [&current](QByteArrayView piece) {
            return current->write(piece.data(), piece.size()) == piece.size();
        };
    };
    auto done = [&](const QString&) {
        // Success needs both the QFile buffer and the descriptor flushed; the file is closed and
        // released either way.
        const bool ok = current && current->flush() && descriptor::flush(descriptor::of(*current));
        if (current)
            current->close();
        current.reset();
        return ok;
    };
    Outcome outcome = readBackup(zipPath, Reading{password, data, progress, open, done});
    if (!outcome.ok)
        return outcome;

    const QDir target(programFolder);
    // Every folder listed in the manifest is made before any file is moved.
    for (const QString& folder : outcome.manifest.folders) {
        if (!target.mkpath(folder)) {
            outcome.ok = false;
            outcome.error = messages::folderNotMade(folder);
            return outcome;
        }
    }
    for (const FileEntry& file : outcome.manifest.files) {
        const QString from = staging.filePath(file.name);
        const QString to = target.filePath(file.name);
        if (!target.mkpath(QFileInfo(file.name).path()) || !descriptor::replace(from, to)) {
            outcome.ok = false;
            // The error names the file that could not be put in its place.
            outcome.error = messages::restoreInterrupted(file.name);
            return outcome;
        }
    }
    descriptor::flushPath(programFolder, true);
    return outcome;
}

} // namespace tarvola::backup
