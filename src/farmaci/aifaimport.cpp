// The import of AIFA's files: every file of the folder is read, those of a known kind are
// joined, and the new list replaces the old one only once it is whole on the disk. Anything
// that stops it halfway (a file that cannot be read, no file of a known kind, a disk that
// refuses the new list) leaves the old list as it was.

#include "farmaci/aifajoin.h"
#include "farmaci/aifalist.h"
#include "farmaci/aifalistfile.h"
#include "farmaci/aifareaders.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace tarvola::aifa {

namespace {

// Added after every failure reason, so the user is always told the old list stays in place.
const QString unchanged = QStringLiteral("L'elenco dei farmaci non è stato cambiato.");

// Italian digit grouping: 12345 gives "12.345".
QString number(qint64 n) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString(n);
}

// Only exactly one takes the singular; 0 gives "0 confezioni".
QString packCount(qint64 n) {
    return n == 1 ? QStringLiteral("1 confezione") : number(n) + QStringLiteral(" confezioni");
}

ImportOutcome failure(const QString& why) {
    return ImportOutcome{false, why + u'\n' + unchanged};
}

// The files of the folder in name order: ordinary files, and links that lead nowhere (which
// cannot be read, and say so). Pipes and devices are no files of a list.
QFileInfoList candidateFiles(const QString& folder) {
    QFileInfoList files;
    // QDir::System is what lets links that lead nowhere be listed at all, and Hidden takes in
    // dot-files. Name order matters beyond the summary: in the join a value offered with the same
    // rank as one already held loses, so between two lists of one date the file first by name
    // wins.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // A link that leads nowhere is kept on purpose, so that the reading loop fails on it and
        // the import stops with its name.
        if (entry.isFile() || (entry.isSymLink() && !entry.exists()))
            files.append(entry);
    }
    return files;
}

QString sourceLine(const ListSource& source, const FileReading& reading) {
    QString line = QStringLiteral("- %1: %2").arg(source.file, source.kind);
    // A file that gives no date is shown as "senza data" instead of a date.
    line += source.date.isValid()
                ? QStringLiteral(" del ") + source.date.toString(QString::fromLatin1(dateFormat))
                : QStringLiteral(" senza data");
    line += QStringLiteral(", ") + packCount(reading.packs.size());
    // Each reason is listed with its count, e.g. 3 rows left out become "righe lasciate fuori: 3
    // (reason x: 2, reason y: 1)".
    if (reading.rowsLeftOut() > 0) {
        QStringList reasons;
        for (const auto& [reason, count] : reading.leftOut)
            reasons << QStringLiteral("%1: %2").arg(reason, number(count));
        line += QStringLiteral("; righe lasciate fuori: %1 (%2)")
                    .arg(number(reading.rowsLeftOut()), reasons.join(QStringLiteral(", ")));
    }
    return line;
}

// QSaveFile writes to a temporary file beside listPath and replaces the old file only on commit,
// so a failure at any step here leaves the old list whole.
bool writeList(const QString& listPath, const QByteArray& bytes, QString& why) {
    QSaveFile out(listPath);
    if (!out.open(QIODevice::WriteOnly)) {
        why = out.errorString();
        return false;
    }
    // On a short write, cancelWriting makes the commit that follows throw the temporary file away
    // instead of renaming it over the list.
    if (out.write(bytes) != bytes.size()) {
        why = out.errorString();
        out.cancelWriting();
        out.commit(); // removes the temporary file
        return false;
    }
    if (!files::commitWhole(out)) {
        why = out.errorString();
        return false;
    }
    return true;
}

} // namespace

// Progress is counted in bytes over all the candidate files together, not per file.
ImportOutcome importFolder(const QString& folder, const QString& listPath,
                           const std::function<void(qint64 done, qint64 total)>& progress) {
    if (!files::folderExists(folder))
        return failure(
            QStringLiteral("La cartella %1 non esiste.").arg(QDir::toNativeSeparators(folder)));
    const QFileInfoList candidates = candidateFiles(folder);
    // Links that lead nowhere count 0 bytes, since they have no size to read.
    qint64 total = 0;
    for (const QFileInfo& file : candidates)
        total += file.isFile() ? file.size() : 0;
    qint64 before = 0;
    // done is the position within the current file; before holds the bytes of the files already
    // read. The sum is capped so the reported value never passes total, even if a file's size
    // changed after it was measured.
    const auto report = [&](qint64 done) {
        if (progress)
            progress(std::min(before + done, total), total);
    };

    PackJoin join;
    QList<ListSource> sources;
    QStringList lines;
    QStringList unknown;
    qint64 rowsLeftOut = 0;
    for (const QFileInfo& info : candidates) {
        QFile file(info.filePath());
        // One file that cannot be opened stops the whole import, not just that file; the exists
        // check is what catches a link that leads nowhere.
        if (!info.exists() || !file.open(QIODevice::ReadOnly))
            return failure(QStringLiteral("Il file %1 non si può leggere (%2).")
                               .arg(info.fileName(), file.errorString()));
        QByteArray bytes = file.readAll();
        // readAll gives no sign of failure by itself, so the file's error state is checked before
        // its bytes are trusted.
        if (file.error() != QFileDevice::NoError)
            return failure(QStringLiteral("Il file %1 non si può leggere (%2).")
                               .arg(info.fileName(), file.errorString()));
        file.close();
        FileReading reading = readAifaFile(bytes, report);
        // The raw bytes are freed before the next file is read, so only one file's bytes are held
        // at a time next to the readings.
        bytes = QByteArray();
        // Once the file is done, before moves past its whole size and report(0) puts progress at
        // the file's end.
        before += info.size();
        report(0);
        // A file of no known kind is only named in the summary; it does not make the import fail.
        if (reading.kind == SourceKind::Unknown) {
            unknown << info.fileName();
            continue;
        }
        // The source and the summary line are built before add, which consumes the reading.
        const ListSource source{info.fileName(), kindName(reading.kind), reading.date};
        lines << sourceLine(source, reading);
        rowsLeftOut += reading.rowsLeftOut();
        sources << source;
        join.add(std::move(reading));
    }
    // An empty folder, or one holding only unrecognised files, fails here before anything is
    // written.
    if (sources.isEmpty())
        return failure(QStringLiteral("Nella cartella %1 non c'è nessun file di AIFA riconosciuto "
                                      "(le liste dei farmaci di classe A e H, la lista di "
                                      "trasparenza, il registro delle confezioni).")
                           .arg(QDir::toNativeSeparators(folder)));

    // takePacks empties the join, so the packs are taken exactly once, here.
    const QList<Pack> packs = join.takePacks();
    QString why;
    if (!writeList(listPath, encodeListFile(packs, sources), why))
        return failure(QStringLiteral("Il nuovo elenco non si è potuto scrivere in %1 (%2).")
                           .arg(QDir::toNativeSeparators(listPath), why));

    // The summary lists the packs written, then one line per recognised file, then unrecognised
    // files and the total of rows left out.
    QString message = QStringLiteral("Elenco aggiornato: %1.\n\nFile letti:\n%2")
                          .arg(packCount(packs.size()), lines.join(u'\n'));
    if (!unknown.isEmpty())
        message += QStringLiteral("\n\nFile non riconosciuti, lasciati fuori: ") +
                   unknown.join(QStringLiteral(", "));
    message += rowsLeftOut > 0
                   ? QStringLiteral("\n\nRighe lasciate fuori in tutto: ") + number(rowsLeftOut)
                   : QStringLiteral("\n\nNessuna riga lasciata fuori.");
    return ImportOutcome{true, message};
}

} // namespace tarvola::aifa
