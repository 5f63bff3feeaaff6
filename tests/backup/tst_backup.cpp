// Backups and restores of a program folder: byte for byte round trips, whole records while
// another station appends, zips that outside programs read, refused bad zips, a full disk.

#include "appendercard.h"
#include "backupfixture.h"

#include "app/password.h"
#include "app/practicedatafiles.h"
#include "archive/logo.h"
#include "archive/recordlayout.h"
#include "archive/settings.h"
#include "archive/spreadsheet.h"
#include "backup/backup.h"
#include "farmaci/aifalist.h"
#include "farmaci/farmacorecord.h"
#include "pazienti/pazienterecord.h"
#include "pazienti/privacyform.h"
#include "prescrizioni/prescrizionerecord.h"
#include "ricette/ricettarecord.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

// Linux only: a full disk is made with a file-size limit and a small file system of its own,
// and the zips are read by Debian's 7z and unzip.
#ifdef Q_OS_LINUX
#include "support/filesizelimit.h"
#endif

using namespace tarvola;
using namespace tarvola::testing;

namespace {

// The time every backup is taken at unless a test moves it. It gives the file name
// Tarvola_copia_2026-03-14_093005.zip, so tests that make several backups in one folder shift it
// by seconds or days to get distinct names.
const QDateTime moment(QDate(2026, 3, 14), QTime(9, 30, 5));

// Backs up the program folder into folder with the practice's data list. keep defaults to 10; the
// tests about pruning, appending and a full disk pass their own.
backup::Outcome backUp(const QString& program, const QString& folder, const QString& password = {},
                       const QDateTime& when = moment, int keep = 10) {
    backup::Options options;
    options.programFolder = program;
    options.backupFolder = folder;
    options.password = password;
    options.data = practiceDataFiles();
    options.when = when;
    options.keep = keep;
    return backup::create(options);
}

// A zip written entry by entry, for the zips no backup of ours would ever be.
struct Entry {
    QString name;
    QByteArray bytes;
    bool link = false;
};

void writeZip(const QString& path, const QList<Entry>& entries) {
    int code = 0;
    // ZIP_TRUNCATE replaces any zip already at the same path, so each row starts from its own
    // entries only.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(zip);
    QList<QByteArray> kept; // the buffers live until the zip is closed
    for (const Entry& entry : entries) {
        kept << entry.bytes;
        zip_source_t* source =
            zip_source_buffer(zip, kept.last().constData(), zip_uint64_t(kept.last().size()), 0);
        const zip_int64_t index =
            zip_file_add(zip, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        QVERIFY(index >= 0);
        // The high 16 bits of the external attributes carry the Unix mode, and 0120777 gives the
        // symbolic-link file type, so a reader going by mode sees a link rather than a plain file.
        if (entry.link)
            QCOMPARE(zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                      zip_uint32_t(0120777) << 16),
                     0);
    }
    QCOMPARE(zip_close(zip), 0);
}

// A manifest of ours that lists the given entries with their true digests.
QByteArray manifestOf(const QList<Entry>& entries) {
    backup::Manifest manifest;
    manifest.program = QStringLiteral("Tarvola");
    manifest.version = QStringLiteral("3.0");
    manifest.created = moment;
    for (const Entry& e : entries)
        manifest.files << backup::FileEntry{
            e.name, e.bytes.size(),
            QCryptographicHash::hash(e.bytes, QCryptographicHash::Sha256).toHex()};
    return manifest.toJson();
}

#ifdef Q_OS_LINUX
// Returns the exit code, or -1 when the program does not end within a minute or does not exit
// normally, so a hang counts as a failure.
int run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
#endif

// Part of the error text for a full disk; both ways of filling the disk must produce it.
const QString diskFull = QStringLiteral("lo spazio sul disco è esaurito");

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so every row gets a fresh folder with the
    // practice's data and the program's own files side by side.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_program = m_dir->filePath(QStringLiteral("Tarvola"));
        m_copies = m_dir->filePath(QStringLiteral("copie"));
        writeTree(m_program, practiceData());
        writeTree(m_program, programFiles());
    }
    // Dropping the QTemporaryDir removes the whole folder, including every backup made in it.
    void cleanup() { m_dir.reset(); }

    void restoreIntoAnEmptiedFolderGivesBackEveryFile_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("senza password") << QString();
        QTest::newRow("con password") << QStringLiteral("Segreta è 2026");
    }
    void restoreIntoAnEmptiedFolderGivesBackEveryFile() {
        QFETCH(QString, password);
        const backup::Outcome made = backUp(m_program, m_copies, password);
        QVERIFY2(made.ok, qPrintable(made.error));
        QCOMPARE(QFileInfo(made.path).fileName(),
                 QStringLiteral("Tarvola_copia_2026-03-14_093005.zip"));
        // Only the finished zip is in the folder, with no temporary file left beside it.
        QCOMPARE(QDir(m_copies).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(made.path).fileName()});

        const QList<backup::Copy> copies = backup::list(m_copies);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies[0].encrypted, !password.isEmpty());
        QCOMPARE(copies[0].created, QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5)));

        const backup::Outcome checked = backup::inspect(made.path, password, practiceDataFiles());
        QVERIFY2(checked.ok, qPrintable(checked.error));
        QMap<QString, qint64> records;
        for (const backup::ArchiveCount& a : checked.manifest.archives)
            records.insert(a.name, a.records);
        // These match the record counts that practiceData writes into each archive, for example 4
        // records of 3949 bytes in Farmaci.pro.
        const QMap<QString, qint64> expected = {{QStringLiteral("Archivio_Ricette.pro"), 3},
                                                {QStringLiteral("Pazienti.pro"), 2},
                                                {QStringLiteral("Farmaci.pro"), 4},
                                                {QStringLiteral("2025.med"), 2},
                                                {QStringLiteral("2026.med"), 1}};
        QCOMPARE(records, expected);
        QStringList names;
        for (const backup::FileEntry& f : checked.manifest.files)
            names << f.name;
        QVERIFY(!names.contains(QStringLiteral("tarvola")));
        QVERIFY(!names.contains(QStringLiteral("Guida.pdf")));
        QVERIFY(!names.contains(QStringLiteral("lib/libQt6Core.so.6")));

        // The folder is emptied first, so what comes back is only what the zip holds. The tree
        // must equal practiceData exactly, including the empty file and the empty folder, and with
        // no program file.
        QVERIFY(QDir(m_program).removeRecursively());
        QVERIFY(QDir().mkpath(m_program));
        const backup::Outcome restored =
            backup::restore(made.path, password, m_program, practiceDataFiles());
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(tree(m_program), practiceData());
    }

#ifdef Q_OS_LINUX
    void outsideProgramsReadTheZips() {
        const QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7z"));
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        QVERIFY2(!sevenZip.isEmpty() && !unzip.isEmpty(), "scripts/setup installs 7z and unzip");
        const QString password = QStringLiteral("Ambulatorio-2026");
        const backup::Outcome plain = backUp(m_program, m_copies);
        // Taken a minute later, so the second zip gets a name of its own.
        const backup::Outcome secret = backUp(m_program, m_copies, password, moment.addSecs(60));
        QVERIFY(plain.ok && secret.ok);
        // unzip tests the clear zip; 7z opens the encrypted one with the right password and fails
        // with a wrong one.
        QCOMPARE(run(unzip, {QStringLiteral("-tq"), plain.path}), 0);
        QCOMPARE(run(sevenZip, {QStringLiteral("t"), QStringLiteral("-p") + password, secret.path}),
                 0);
        QVERIFY(run(sevenZip, {QStringLiteral("t"), QStringLiteral("-pSbagliata"), secret.path}) !=
                0);
        // 7-Zip must find real AES entries, not a clear zip that any password opens.
        QVERIFY(run(unzip, {QStringLiteral("-tq"), QStringLiteral("-P"), QStringLiteral("x"),
                            secret.path}) != 0);
    }

#endif

    void badBackupsAreRefusedAndChangeNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // Each message is matched with contains, so it is only a part of the full error text.
        const QString unsafe = QStringLiteral("fuori dalla cartella del programma");
        const QString notOurs = QStringLiteral("non è una copia di sicurezza di Tarvola 3.0");
        QTest::newRow("voce ../") << u"risale"_qs << unsafe;
        QTest::newRow("percorso assoluto") << u"assoluto"_qs << unsafe;
        QTest::newRow("collegamento") << u"collegamento"_qs << unsafe;
        QTest::newRow("file del programma") << u"programma"_qs << unsafe;
        QTest::newRow("troncata") << u"troncata"_qs << QStringLiteral("danneggiata o incompleta");
        QTest::newRow("altro programma") << u"altro"_qs << notOurs;
        QTest::newRow("non è uno zip") << u"testo"_qs << notOurs;
        QTest::newRow("contenuto alterato")
            << u"alterata"_qs << QStringLiteral("non corrisponde al suo elenco di controllo");
        QTest::newRow("password sbagliata")
            << u"sbagliata"_qs << QStringLiteral("La password non è corretta");
        QTest::newRow("password mancante")
            << u"mancante"_qs << QStringLiteral("è protetta da password");
    }
    void badBackupsAreRefusedAndChangeNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QVERIFY(QDir().mkpath(m_copies));
        QString zip =
            QDir(m_copies).filePath(QStringLiteral("Tarvola_copia_2026-03-01_080000.zip"));
        QString password;
        const Entry card{QStringLiteral("Archivio_Ricette.pro"), QByteArray(2550, 'z')};
        // Builds a zip holding the card, one odd entry and a manifest that lists both with true
        // digests, so only the odd entry's name makes the zip bad.
        auto ours = [&](const Entry& odd) {
            QList<Entry> entries{card, odd};
            entries << Entry{QString::fromLatin1(backup::manifestName), manifestOf(entries)};
            writeZip(zip, entries);
        };
        if (kind == u"risale") {
            // Relative to the program folder this climbs two levels:
            // Tarvola/Documenti_Allegati/../../fuori.txt lands on fuori.txt beside Tarvola, which
            // is checked for at the end.
            ours({QStringLiteral("Documenti_Allegati/../../fuori.txt"), "fuori"});
        } else if (kind == u"assoluto") {
            ours({QStringLiteral("/tmp/tarvola-fuori.txt"), "fuori"});
        } else if (kind == u"collegamento") {
            // The link is left out of the manifest, which lists only the card.
            writeZip(zip, {card,
                           {QStringLiteral("Documenti_Allegati/passwd"), "/etc/passwd", true},
                           {QString::fromLatin1(backup::manifestName), manifestOf({card})}});
        } else if (kind == u"programma") {
            // Listed with a true digest, yet refused like a path outside the folder, because
            // tarvola is one of the program's own files.
            ours({QStringLiteral("tarvola"), "\x7f"
                                             "ELF altro programma"});
        } else if (kind == u"altro") {
            // A zip with no manifest at all.
            writeZip(zip, {card, {QStringLiteral("README.txt"), "un altro archivio"}});
        } else if (kind == u"testo") {
            // A text file with the .zip extension, under a name that does not follow the backup
            // naming.
            zip = QDir(m_copies).filePath(QStringLiteral("appunti.zip"));
            putFile(zip, "non sono uno zip");
        } else if (kind == u"alterata") {
            // The manifest records the digest of 'z' bytes, while the zip holds 'y' bytes of the
            // same size.
            const QByteArray manifest = manifestOf({card});
            writeZip(zip, {{card.name, QByteArray(2550, 'y')},
                           {QString::fromLatin1(backup::manifestName), manifest}});
        } else {
            // The other kinds start from a real backup. troncata is unencrypted and then cut to
            // half its size. The two password kinds are encrypted with giusta, then restored with
            // sbagliata or with no password at all.
            const backup::Outcome made =
                backUp(m_program, m_copies, kind == u"troncata" ? QString() : u"giusta"_qs);
            QVERIFY(made.ok);
            zip = made.path;
            password = kind == u"sbagliata" ? u"sbagliata"_qs : QString();
            if (kind == u"troncata") {
                QFile file(zip);
                QVERIFY(file.resize(file.size() / 2));
            }
        }
        // The tree is snapshotted before the restore and compared after it, so a refused restore
        // must not change, add or remove anything in the folder.
        const Tree before = tree(m_program);
        const backup::Outcome restored =
            backup::restore(zip, password, m_program, practiceDataFiles());
        QVERIFY(!restored.ok);
        QVERIFY2(restored.error.contains(message), qPrintable(restored.error));
        QCOMPARE(tree(m_program), before);
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/tarvola-fuori.txt")));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("fuori.txt"))));
    }

    void archivesHoldWholeRecordsWhileAnotherStationAppends() {
        const QString archive = QDir(m_program).filePath(QStringLiteral("Archivio_Ricette.pro"));
        // Removed so the appender creates the archive itself; early backups may find no archive at
        // all.
        QVERIFY(QFile::remove(archive));
        const QString start = m_dir->filePath(QStringLiteral("via"));
        constexpr int cards = 600;
        QProcess appender;
        appender.start(QStringLiteral(TARVOLA_APPENDER),
                       {archive, QStringLiteral("A"), QString::number(cards), start});
        QVERIFY(appender.waitForStarted());
        // The start file is written only once the appender process has started.
        putFile(start, "via");
        QList<QString> made;
        // At most 40 rounds, stopping as soon as the appender has finished. Each round is one
        // second later, so the zip names differ.
        for (int round = 0; round < 40 && appender.state() != QProcess::NotRunning; ++round) {
            const backup::Outcome outcome =
                backUp(m_program, m_copies, {}, moment.addSecs(round), 0);
            QVERIFY2(outcome.ok, qPrintable(outcome.error));
            made << outcome.path;
        }
        QVERIFY(appender.waitForFinished(120000));
        QCOMPARE(appender.exitCode(), 0);
        QVERIFY(!made.isEmpty());

        const QByteArray appended = [&] {
            QFile file(archive);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // All 600 cards of 2550 bytes were written: 1,530,000 bytes.
        QCOMPARE(appended.size(), qsizetype(cards) * 2550);
        for (const QString& path : made) {
            // Each zip is restored into a freshly emptied folder, so an archive left over from the
            // previous zip cannot be mistaken for this one's.
            const QString into = m_dir->filePath(QStringLiteral("ripristino"));
            QVERIFY(QDir(into).removeRecursively());
            QVERIFY(QDir().mkpath(into));
            const backup::Outcome restored = backup::restore(path, {}, into, practiceDataFiles());
            QVERIFY2(restored.ok, qPrintable(restored.error));
            QFile copy(QDir(into).filePath(QStringLiteral("Archivio_Ricette.pro")));
            if (!copy.exists())
                continue; // taken before the first card created the archive
            QVERIFY(copy.open(QIODevice::ReadOnly));
            const QByteArray bytes = copy.readAll();
            // A size that is not a multiple of 2550 would mean a card was copied only in part.
            QCOMPARE(bytes.size() % 2550, 0);
            for (qsizetype n = 0; n < bytes.size() / 2550; ++n) {
                // Card n+1 must match, byte for byte, the card the appender writes at that place,
                // so each copy is a prefix of the appender's sequence.
                const QByteArray expected = appenderCard(QStringLiteral("A"), int(n + 1)).toBytes();
                QVERIFY2(bytes.mid(n * 2550, 2550) == expected,
                         qPrintable(QStringLiteral("card %1 of %2").arg(n + 1).arg(path)));
            }
        }
    }

#ifdef Q_OS_LINUX
    void aFullDiskLeavesNoPartialFile_data() {
        QTest::addColumn<bool>("realDisk");
        QTest::newRow("limite di dimensione") << false;
        QTest::newRow("disco pieno") << true;
    }
    // An older backup is made first, then the folder grows by 1 MiB of noise so the new zip cannot
    // fit. The failed backup must leave the older one whole and no part of the new one behind.
    void aFullDiskLeavesNoPartialFile() {
        QFETCH(bool, realDisk);
        // An older backup of a small folder, then a folder too big for what is left.
        const QString small = m_dir->filePath(QStringLiteral("piccola"));
        writeTree(small, {{QStringLiteral("Velmora.ini"), "[A]\r\nB=C\r\n"}});
        // Three days earlier, so its name differs from that of the backup that will fail.
        const backup::Outcome older = backUp(small, m_copies, {}, moment.addDays(-3));
        QVERIFY(older.ok);
        // Its bytes are kept to prove afterwards that it is still whole.
        const QByteArray olderBytes = tree(m_copies).value(QFileInfo(older.path).fileName());
        putFile(QDir(m_program).filePath(QStringLiteral("Documenti_Allegati/scansione.tif")),
                noise(1024 * 1024, 7));

        QString error;
        Tree left;
        if (realDisk) {
            const QString disk = m_dir->filePath(QStringLiteral("disco"));
            QVERIFY(QDir().mkpath(disk));
            QProcess station;
            // The helper mounts its own tmpfs at disk, copies the older zip onto it, backs up with
            // keep 1 and reports in lines of tab-separated fields.
            station.start(QStringLiteral(TARVOLA_STATION), {m_program, disk, older.path});
            QVERIFY(station.waitForFinished(60000));
            const QByteArray report = station.readAllStandardOutput();
            // Exit code 77 means this system would not let the helper mount the disk; the reason
            // is in its output.
            if (station.exitCode() == 77)
                QSKIP(report.constData());
            QCOMPARE(station.exitCode(), 0);
            // Parses the station's report: ok must be 0, the error text is percent-decoded, and
            // each file line gives a name and its SHA-256.
            for (const QByteArray& line : report.split('\n')) {
                const QList<QByteArray> parts = line.split('\t');
                if (parts.value(0) == "ok")
                    QCOMPARE(parts.value(1), QByteArray("0"));
                else if (parts.value(0) == "error")
                    error = QString::fromUtf8(QByteArray::fromPercentEncoding(parts.value(1)));
                else if (parts.value(0) == "file")
                    left.insert(QString::fromUtf8(parts.value(1)), parts.value(2));
            }
            // The only file left on the disk is the older backup, with the same digest as before.
            const Tree expected{
                {QFileInfo(older.path).fileName(),
                 QCryptographicHash::hash(olderBytes, QCryptographicHash::Sha256).toHex()}};
            QCOMPARE(left, expected);
        } else {
            backup::Outcome outcome;
            {
                // A limit of 256 KB per file, inside its own block so the limit object's life ends
                // before the checks that follow read any files.
                FileSizeLimit full(256 * 1024);
                QVERIFY(full.isSet());
                // keep is 1, so if this backup were taken as good, the older one would be pruned.
                outcome = backUp(m_program, m_copies, {}, moment, 1);
            }
            QVERIFY(!outcome.ok);
            error = outcome.error;
            QCOMPARE(tree(m_copies), (Tree{{QFileInfo(older.path).fileName(), olderBytes}}));
        }
        // Either way, the error names the full disk and states that no incomplete file was left.
        QVERIFY2(error.contains(diskFull), qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("Nessun file incompleto")));
    }

#endif

    // Four backups a day apart with keep 3. Only the fourth removes one, and the three newest
    // remain.
    void oldBackupsGoOnlyBeyondTheNumberKept() {
        QStringList names;
        for (int day = 0; day < 4; ++day) {
            const backup::Outcome made = backUp(m_program, m_copies, {}, moment.addDays(day), 3);
            QVERIFY(made.ok);
            // Prepended, so names runs newest first, like backup::list.
            names.prepend(QFileInfo(made.path).fileName());
            QCOMPARE(made.removed.size(), day < 3 ? 0 : 1);
        }
        // A file that shares the prefix but is not a backup name of ours: it is not listed, and it
        // stays on disk.
        putFile(QDir(m_copies).filePath(QStringLiteral("Tarvola_copia_fatta_a_mano.zip")), "mia");
        QStringList listed;
        for (const backup::Copy& copy : backup::list(m_copies))
            listed << QFileInfo(copy.path).fileName();
        QCOMPARE(listed, names.mid(0, 3)); // newest first; the hand-made file is left alone
        QVERIFY(QFile::exists(
            QDir(m_copies).filePath(QStringLiteral("Tarvola_copia_fatta_a_mano.zip"))));
    }

    // Each path is relative to the temporary folder that holds Tarvola.
    void aFolderInsideTheProgramFolderIsRefused_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("refused");
        QTest::newRow("la cartella stessa") << u"Tarvola"_qs << true;
        QTest::newRow("una sua sottocartella") << u"Tarvola/Copie"_qs << true;
        // Resolves to Tarvola/Copie/nuova, which is inside the program folder.
        QTest::newRow("scritta con ..") << u"altro/../Tarvola/Copie/nuova"_qs << true;
        // Shares the text Tarvola as a prefix but is a sibling folder, so it is accepted.
        QTest::newRow("accanto") << u"Tarvola_copie"_qs << false;
        // The folder that holds Tarvola, one level above it.
        QTest::newRow("sopra") << u"."_qs << false;
    }
    void aFolderInsideTheProgramFolderIsRefused() {
        QFETCH(QString, relative);
        QFETCH(bool, refused);
        const QString folder = m_dir->filePath(relative);
        // folderProblem returns an empty text when the folder is acceptable.
        QCOMPARE(!backup::folderProblem(m_program, folder).isEmpty(), refused);
        const backup::Outcome outcome = backUp(m_program, folder);
        QCOMPARE(outcome.ok, !refused);
        if (refused)
            QVERIFY(!QDir(m_program).exists(QStringLiteral("Copie")));
    }

    // The list of data files knows no name of its own: a folder holding one file of every
    // kind, each named by the constant of the room that owns it, is backed up exactly, and
    // what no room names stays out. A room that renames its file takes this test along.
    void theBackupHoldsExactlyTheFilesTheirRoomsName() {
        const QString studio = m_dir->filePath(QStringLiteral("studio"));
        auto name = [](const char* constant) { return QString::fromLatin1(constant); };
        const QString attachments = name(attachmentsFolder);
        const QString clinical = name(paziente::clinicalFolderPrefix) + QStringLiteral("7");
        // The archive sizes are whole multiples of each layout's record size, giving 2, 1, 3 and 1
        // records, the counts checked at the end.
        const Tree owned = {
            {name(ricetta::archiveName), QByteArray(ricetta::layout().size() * 2, 'r')},
            {name(paziente::archiveName), QByteArray(paziente::layout().size(), 'p')},
            {name(farmaco::archiveName), QByteArray(farmaco::layout().size() * 3, 'f')},
            {*prescrizione::archiveNameOfYear(QStringLiteral("2026")),
             QByteArray(prescrizione::layout().size(), 'a')},
            {name(settings::velmoraFile), "[Intestazione Studio]\r\n"},
            {name(settings::printFile), "[Margini Ricetta]\r\n"},
            {name(password::storeFile), "[Accesso]\r\n"},
            {name(logo::fileName), "BM"},
            {name(privacy::documentName), "{\\rtf1}"},
            {name(aifa::listFileName), "elenco"},
            {name(spreadsheetFiles).replace(u'*', QStringLiteral("Pazienti")), "<html>"},
            {attachments + QStringLiteral("/referto.pdf"), "%PDF"},
            {clinical + QStringLiteral("/esami/eco.jpg"), "JFIF"},
        };
        writeTree(studio, owned);
        writeTree(studio, programFiles());
        // A stray file, and an archive name inside a folder no room names: both must stay out of
        // the backup.
        writeTree(studio, {{QStringLiteral("appunti.txt"), "non è un dato dello studio"},
                           {QStringLiteral("Vecchi_dati"), "<cartella>"},
                           {QStringLiteral("Vecchi_dati/Pazienti.pro"), "vecchio"}});

        const backup::Outcome made = backUp(studio, m_copies);
        QVERIFY2(made.ok, qPrintable(made.error));
        QStringList files;
        for (const backup::FileEntry& f : made.manifest.files)
            files << f.name;
        files.sort();
        QStringList expected = owned.keys();
        expected.sort();
        // The manifest lists exactly the owned files, no more and no fewer.
        QCOMPARE(files, expected);
        // Folders are listed in this order, with each subfolder after its parent.
        QCOMPARE(made.manifest.folders,
                 (QStringList{attachments, clinical, clinical + QStringLiteral("/esami")}));
        QStringList archives;
        for (const backup::ArchiveCount& a : made.manifest.archives)
            archives << QStringLiteral("%1 %2").arg(a.name).arg(a.records);
        archives.sort();
        QCOMPARE(
            archives,
            (QStringList{QStringLiteral("2026.med 1"), QStringLiteral("Archivio_Ricette.pro 2"),
                         QStringLiteral("Farmaci.pro 3"), QStringLiteral("Pazienti.pro 1")}));
    }

    void theDataFilesAreMatchedByNameInAnyCase_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("data");
        QTest::newRow("archivio") << u"Pazienti.pro"_qs << true;
        // Name matching ignores case: 2026.MED and velmora.ini count as data.
        QTest::newRow("archivio di un anno") << u"2026.MED"_qs << true;
        // A .pro name that no room lists still counts as data.
        QTest::newRow("un altro archivio") << u"Farmaci_2019.pro"_qs << true;
        QTest::newRow("impostazioni") << u"velmora.ini"_qs << true;
        QTest::newRow("elenco nazionale dei farmaci") << u"ElencoFarmaciAIFA.dat"_qs << true;
        QTest::newRow("esportazione") << u"Prestazioni.xls"_qs << true;
        QTest::newRow("allegati") << u"Documenti_Allegati"_qs << true;
        QTest::newRow("dentro gli allegati") << u"Documenti_Allegati/a/b.pdf"_qs << true;
        QTest::newRow("cartella clinica") << u"Paziente_12/esami/eco.jpg"_qs << true;
        // A data file's name used as a folder does not make what is under it data.
        QTest::newRow("un file come cartella") << u"Logo.bmp/altro.txt"_qs << false;
        // An archive name counts as data only at the top of the folder, not inside lib.
        QTest::newRow("un archivio in una cartella") << u"lib/Pazienti.pro"_qs << false;
        QTest::newRow("il programma") << u"tarvola"_qs << false;
        QTest::newRow("la guida") << u"Guida.pdf"_qs << false;
    }
    void theDataFilesAreMatchedByNameInAnyCase() {
        QFETCH(QString, relative);
        QFETCH(bool, data);
        QCOMPARE(practiceDataFiles().holds(relative), data);
    }

    // Sizes and counts come from a file that may come from anywhere: one that no backup could
    // hold makes the manifest not one of ours, instead of a number that overflows.
    void aManifestWithImpossibleNumbersIsNotOurs_data() {
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<bool>("ours");
        // 7898 is 2 × 3949, the record count times the record size written beside it.
        QTest::newRow("come scritti") << QByteArray("7898") << QByteArray("2") << true;
        // A size or count too big to hold, or a negative one, makes fromJson return no manifest.
        QTest::newRow("dimensione enorme") << QByteArray("1e300") << QByteArray("2") << false;
        QTest::newRow("dimensione negativa") << QByteArray("-1") << QByteArray("2") << false;
        QTest::newRow("schede enormi") << QByteArray("7898") << QByteArray("1e19") << false;
        QTest::newRow("schede negative") << QByteArray("7898") << QByteArray("-2") << false;
    }
    void aManifestWithImpossibleNumbersIsNotOurs() {
        QFETCH(QByteArray, size);
        QFETCH(QByteArray, records);
        QFETCH(bool, ours);
        const QByteArray json = R"({"program": "Tarvola", "version": "3.0",
            "created": "2026-03-14T09:30:05",
            "archives": [{"file": "Farmaci.pro", "records": )" +
                                records + R"(, "recordSize": 3949}],
            "folders": [], "files": [{"name": "Farmaci.pro", "size": )" +
                                size + R"(, "sha256": "00"}]})";
        const std::optional<backup::Manifest> manifest = backup::Manifest::fromJson(json);
        QCOMPARE(manifest.has_value(), ours);
        if (ours)
            QCOMPARE(manifest->totalSize(), size.toLongLong());
    }

private:
    // Made anew in each init and dropped in cleanup, which deletes the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    QString m_copies;
};

// A QCoreApplication is enough: these tests start processes and read files but show no widgets.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
