// The import of AIFA's files into the national drug list: AIFA's own files as published,
// and imports that stop halfway (nothing recognised, a file that cannot be read, a disk
// that refuses the new list), which must leave the old list byte for byte.

#include "aififixture.h"
#include "farmaci/aifalist.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include "support/filesizelimit.h"
#include <unistd.h>
#endif

using namespace tarvola;
using namespace tarvola::aifa;
using namespace tarvola::testing;

namespace {

// The four files from the shared AIFA data folder that realFilesAsPublished and
// failedImportLeavesTheOldList copy into their sources folder. The summary text expected below
// names each of them, and the progress total is the sum of their sizes.
const QStringList realFiles = {u"Classe_A_per_principio_attivo_15-12-2020.csv"_qs,
                               u"Classe_H_per_principio_attivo_2021.csv"_qs,
                               u"Lista_farmaci_equivalenti_2021-11-15.csv"_qs,
                               u"confezioni_fornitura_campione.csv"_qs};

// Every file below the folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    // Keyed by path relative to folder, so two snapshots compare equal only when the same files,
    // found in any subfolder and hidden or system ones included, hold the same bytes. A file that
    // cannot be opened maps to empty bytes, through fileBytes.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), fileBytes(path));
    }
    return files;
}

// Copies the files one by one and stops at the first copy that fails. QFile::copy does not
// overwrite an existing target, so the folder must not already hold files of these names.
bool copyRealFiles(const QString& folder) {
    for (const QString& file : realFiles) {
        if (!QFile::copy(aifaDataFolder() + u'/' + file, folder + u'/' + file))
            return false;
    }
    return true;
}

// Only the unreadable-file case asks this. Off Linux it reports false and the permission route is
// taken, though Windows skips that case before this is reached.
bool runningAsRoot() {
#ifdef Q_OS_LINUX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

class TestAifaImport : public QObject {
    Q_OBJECT
private slots:
    // Imports the real files into an empty program folder, then checks the progress reports, the
    // summary, the folder left behind and the list as read back from disk.
    void realFilesAsPublished() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString sources = dir.filePath(u"scaricati"_qs);
        QVERIFY(QDir().mkpath(sources));
        QVERIFY(copyRealFiles(sources));
        const QString program = dir.filePath(u"Tarvola"_qs);
        QVERIFY(QDir().mkpath(program));
        const QString listPath = program + u'/' + QString::fromLatin1(listFileName);

        // Every (done, total) pair the progress callback reports, kept in call order.
        QList<std::pair<qint64, qint64>> steps;
        const ImportOutcome outcome =
            importFolder(sources, listPath, [&](qint64 done, qint64 total) {
                steps.append({done, total});
            });
        QVERIFY2(outcome.ok, qPrintable(outcome.message));

        // Progress goes forward through every byte of the files, and gets to the end.
        qint64 total = 0;
        for (const QString& file : realFiles)
            total += QFileInfo(sources + u'/' + file).size();
        // At least one report per file. Each report carries the same total, done never goes back,
        // and the last report equals the total, so every byte was read.
        QVERIFY(steps.size() >= realFiles.size());
        for (qsizetype i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i].second, total);
            QVERIFY(i == 0 || steps[i].first >= steps[i - 1].first);
        }
        QCOMPARE(steps.back().first, total);

        // The summary gives per-file counts: 9.820 + 1.906 + 6.868 + 10 = 18.604. That is more
        // than the 11.995 packs of the list, because a pack found in several files becomes one
        // pack of the list.
        QCOMPARE(outcome.message,
                 u"Elenco aggiornato: 11.995 confezioni.\n\nFile letti:\n"
                 "- Classe_A_per_principio_attivo_15-12-2020.csv: Classe A del 15/12/2020, 9.820 "
                 "confezioni\n"
                 "- Classe_H_per_principio_attivo_2021.csv: Classe H senza data, 1.906 "
                 "confezioni\n"
                 "- Lista_farmaci_equivalenti_2021-11-15.csv: Lista di trasparenza del "
                 "15/11/2021, 6.868 confezioni\n"
                 "- confezioni_fornitura_campione.csv: Registro delle confezioni senza data, 10 "
                 "confezioni\n\nNessuna riga lasciata fuori."_qs);
        // Only the list is written into the program folder: no temporary file is left.
        QCOMPARE(QDir(program).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QString::fromLatin1(listFileName)});

        // The list read back from the file must load with no problem and hold the same count that
        // the summary gave.
        const DrugList list = DrugList::load(listPath);
        QCOMPARE(list.problem(), QString());
        QCOMPARE(list.size(), 11995);
        // In the registry sample, the class A list and the transparency list.
        const QList<int> found = list.search(u"044155024"_qs);
        // A full AIC finds exactly one pack. Its fields come from several sources at once, so this
        // checks the join on real data.
        QCOMPARE(found.size(), 1);
        const Pack p = list.pack(found.front());
        QCOMPARE(
            (QStringList{p.name, p.description, p.holder, p.form, p.atc, p.ingredients, p.supply,
                         p.drugClass, p.publicPrice, p.referencePrice, p.group}),
            (QStringList{u"ACARBOSIO DOC GENERICI"_qs,
                         u"\"100 MG COMPRESSE\" 40 COMPRESSE IN BLISTER PVC/PE/PVDC-AL"_qs,
                         u"DOC GENERICI S.R.L."_qs, u"COMPRESSA"_qs, u"A10BF01"_qs, u"ACARBOSIO"_qs,
                         u"RR"_qs, u"A"_qs, u"5,63"_qs, u"5,63"_qs, u"H1A"_qs}));
        // The transparency list's equivalents of GLUCOBAY, cheapest first.
        const QList<int> glucobay = list.search(u"026851016"_qs);
        QCOMPARE(glucobay.size(), 1);
        // The pack's group is ordered cheapest first, so the cheapest pack heads it and GLUCOBAY
        // itself, at 8,04, comes last.
        const QList<int> group = list.equivalents(glucobay.front());
        QVERIFY(group.size() >= 4);
        QCOMPARE(list.pack(group.front()).publicPrice, u"5,63"_qs);
        QCOMPARE(list.pack(group.back()).aic, u"026851016"_qs);
        QCOMPARE(list.pack(group.back()).publicPrice, u"8,04"_qs);
    }

    // The summary names the files left out and counts the rows left out.
    void summaryOfWhatWasLeftOut() {
        // The registry has one good row, one whose AIC holds a letter and one with only two
        // fields; appunti.txt is not an AIFA file. The import still succeeds with one pack, and
        // the summary gives each reason with its count.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QByteArray registry =
            registryFile({registryRow(u"000000011"_qs, u"ALFAMED"_qs, u"28 CPR"_qs, u"A"_qs,
                                      u"C"_qs, u"C08CA01"_qs, u"X"_qs, u"RR"_qs),
                          registryRow(u"00000001X"_qs, u"ALFAMED"_qs, u"28 CPR"_qs, u"A"_qs,
                                      u"C"_qs, u"C08CA01"_qs, u"X"_qs, u"RR"_qs),
                          "\"000000023\";\"troppo corta\""});
        QVERIFY(writeBytes(dir.filePath(u"registro.csv"_qs), registry));
        QVERIFY(writeBytes(dir.filePath(u"appunti.txt"_qs), "Comprare il latte\n"));
        const ImportOutcome outcome =
            importFolder(dir.path(), dir.filePath(QString::fromLatin1(listFileName)));
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QCOMPARE(outcome.message,
                 u"Elenco aggiornato: 1 confezione.\n\nFile letti:\n"
                 "- registro.csv: Registro delle confezioni senza data, 1 confezione; righe "
                 "lasciate fuori: 2 (codice AIC non valido: 1, numero di campi errato: 1)\n\n"
                 "File non riconosciuti, lasciati fuori: appunti.txt\n\n"
                 "Righe lasciate fuori in tutto: 2"_qs);
    }

    // fault picks the failure that failedImportLeavesTheOldList stages. message is a piece that
    // the failing outcome's message must contain.
    void failedImportLeavesTheOldList_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("nessun file riconosciuto")
            << u"nessuno"_qs << u"non c'è nessun file di AIFA riconosciuto"_qs;
        QTest::newRow("cartella che non c'è") << u"cartella"_qs << u"non esiste"_qs;
        QTest::newRow("file che non si può leggere")
            << u"illeggibile"_qs << u"Il file illeggibile.csv non si può leggere"_qs;
        QTest::newRow("limite di dimensione")
            << u"limite"_qs << u"Il nuovo elenco non si è potuto scrivere"_qs;
        QTest::newRow("disco pieno")
            << u"disco"_qs << u"Il nuovo elenco non si è potuto scrivere"_qs;
    }
    // First builds a 9-pack list from the join sources and snapshots the program folder. Then it
    // stages one fault before importing the real files, which would otherwise replace that list.
    // Each fault must end in failure with its message and the closing sentence, and must leave the
    // folder byte for byte.
    void failedImportLeavesTheOldList() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(u"Tarvola"_qs);
        const QString first = dir.filePath(u"prima"_qs);
        const QString sources = dir.filePath(u"scaricati"_qs);
        for (const QString& folder : {program, first, sources})
            QVERIFY(QDir().mkpath(folder));
        const QString listPath = program + u'/' + QString::fromLatin1(listFileName);
        writeJoinSources(first);
        QVERIFY(importFolder(first, listPath).ok);
        QVERIFY(copyRealFiles(sources));
        const auto before = snapshot(program);

        // Starts as a success, so the checks at the end fail if a fault name matches no branch.
        ImportOutcome outcome{true, QString()};
        // Differs from program only in the full-disk case. There the list lives on the station's
        // disk, and the station copies that disk's files here.
        QString after = program; // where the program folder is to be looked at afterwards
        if (fault == u"nessuno"_qs) {
            // Replaces the real files with one CSV whose header is no AIFA header, so no file is
            // recognised.
            QVERIFY(QDir(sources).removeRecursively() && QDir().mkpath(sources));
            QVERIFY(writeBytes(sources + u"/appunti.csv"_qs, "Cognome;Nome\nROSSI;MARIO\n"));
            outcome = importFolder(sources, listPath);
        } else if (fault == u"cartella"_qs) {
            // This folder is never created.
            outcome = importFolder(dir.filePath(u"altrove"_qs), listPath);
        } else if (fault == u"illeggibile"_qs) {
            const QString unreadable = sources + u"/illeggibile.csv"_qs;
#ifdef Q_OS_WIN
            QSKIP("Windows has no permission that stops reading a file of one's own");
#endif
            if (runningAsRoot()) {
                // Permissions do not stop the superuser: a link to nothing cannot be read.
                QVERIFY(QFile::link(dir.filePath(u"sparito.csv"_qs), unreadable));
            } else {
                QVERIFY(writeBytes(unreadable, registryFile({})));
                // With every permission cleared, the owner cannot read the file either.
                QVERIFY(QFile::setPermissions(unreadable, QFileDevice::Permissions()));
            }
            outcome = importFolder(sources, listPath);
        } else if (fault == u"limite"_qs) {
#ifdef Q_OS_LINUX
            // Caps the size of files this process may write at 4096 bytes. That is well under the
            // size of a list of the real files' packs, so writing the new list fails.
            FileSizeLimit full(4096);
            QVERIFY(full.isSet());
            outcome = importFolder(sources, listPath);
#else
            QSKIP("a limit on the size of files is a Linux setting");
#endif
        } else if (fault == u"disco"_qs) {
#ifdef TARVOLA_AIFA_STATION
            // The station runs as its own process, because its small disk is mounted in that
            // process's namespace only and goes away when it exits. Its results come back through
            // stdout and the after folder.
            after = dir.filePath(u"dopo"_qs);
            const QString disk = dir.filePath(u"disco"_qs);
            QVERIFY(QDir().mkpath(disk));
            QProcess station;
            station.start(QStringLiteral(TARVOLA_AIFA_STATION), {sources, listPath, disk, after});
            // Waits up to two minutes for the station.
            QVERIFY(station.waitForFinished(120000));
            const QList<QByteArray> lines = station.readAllStandardOutput().split('\n');
            // Exit code 77 is the station's way to skip, and its first line then carries the
            // reason.
            if (station.exitCode() == 77)
                QSKIP(lines.value(0).constData());
            QCOMPARE(station.exitCode(), 0);
            // The first line must report failure. The second holds the percent-encoded message,
            // decoded after its eight-character "message\t" prefix.
            QCOMPARE(lines.value(0), QByteArray("ok\t0"));
            QVERIFY(lines.value(1).startsWith("message\t"));
            outcome.ok = false;
            outcome.message =
                QString::fromUtf8(QByteArray::fromPercentEncoding(lines.value(1).mid(8)));
#else
            QSKIP("a small disk of our own is mounted only on Linux");
#endif
        }
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
        QVERIFY2(outcome.message.endsWith(u"L'elenco dei farmaci non è stato cambiato."_qs),
                 qPrintable(outcome.message));
        // Covers the list file and any other file, so a leftover temporary file would also fail
        // this check.
        QVERIFY(snapshot(after) == before);
        // 9 is the pack count of the first import from writeJoinSources.
        QCOMPARE(DrugList::load(after + u'/' + QString::fromLatin1(listFileName)).size(), 9);
    }
};

QTEST_MAIN(TestAifaImport)
#include "tst_aifaimport.moc"
