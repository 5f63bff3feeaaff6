// A practice folder on a drive letter and on a network share (UNC), with blanks and accents
// in its path and an accented attachment name: cards, settings, attachments, the lock and
// the replacing rename work there as on a local folder. The emulator maps the drive and the
// share (TARVOLA_TEST_DRIVE, TARVOLA_TEST_SHARE) to folders of its own.
#include "archive/archivefile.h"
#include "farmaci/farmacorecord.h"
#include "platform/descriptor.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "support/stations.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>

using namespace tarvola;
using namespace tarvola::testing;

class TestWindowsPaths : public QObject {
    Q_OBJECT

private slots:
    void practiceFolderWorksThere_data() {
        QTest::addColumn<QString>("root");
        QTest::newRow("lettera di unità") << qEnvironmentVariable("TARVOLA_TEST_DRIVE") + u'\\';
        QTest::newRow("cartella di rete") << qEnvironmentVariable("TARVOLA_TEST_SHARE") + u'\\';
    }

    void practiceFolderWorksThere() {
        QFETCH(QString, root);
        QVERIFY2(root.size() > 1, "the emulator maps a drive and a share for this test");
        QVERIFY2(QDir(root).exists(), qPrintable(root + QStringLiteral(" is not reachable")));
        const QString folder = root + QStringLiteral("Studio Medico Perù ") +
                               QUuid::createUuid().toString(QUuid::WithoutBraces) +
                               QStringLiteral("\\Tarvola 3.0");
        QVERIFY(files::makeFolder(folder));

        // Cards appended, saved in place and read back.
        const QString archive = files::join(folder, QString::fromLatin1(farmaco::archiveName));
        Record card(farmaco::layout());
        card.setValue(QStringLiteral("Farmaco"), QStringLiteral("TACHIPIRINA È"));
        Record other(farmaco::layout());
        other.setValue(QStringLiteral("Farmaco"), QStringLiteral("OKI"));
        {
            ArchiveFile file(archive, farmaco::layout());
            QCOMPARE(file.append(card), qint64(1));
            QCOMPARE(file.append(other), qint64(2));
            card.setValue(QStringLiteral("Forma"), QStringLiteral("COMPRESSE"));
            file.rewrite(1, [&](QByteArrayView) { return std::optional<Record>(card); });
            file.close();
        }
        {
            ArchiveFile file(archive, farmaco::layout());
            QCOMPARE(file.count(), qint64(2));
            QCOMPARE(file.read(1).toBytes(), card.toBytes());
            QCOMPARE(file.read(2).toBytes(), other.toBytes());
        }
        QCOMPARE(fileContents(archive), card.toBytes() + other.toBytes());

        // Settings with accents in names and values.
        const IniFile velmora(files::join(folder, QStringLiteral("Velmora.ini")));
        QVERIFY(velmora.write(QStringLiteral("Intestazione Studio"), QStringLiteral("Luogo"),
                              QStringLiteral("Forlì")));
        QCOMPARE(velmora.read(QStringLiteral("Intestazione Studio"), QStringLiteral("Luogo")),
                 QStringLiteral("Forlì"));
        QCOMPARE(fileContents(velmora.path()),
                 QByteArray("[Intestazione Studio]\r\nLuogo=Forl\xEC\r\n"));

        // An attachment with an accented name, copied in and replaced by a rename.
        const QString source = files::join(folder, QStringLiteral("radiografia però.jpg"));
        {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("JFIF\r\n\x00\x1A", 8);
        }
        const QString attachments = files::join(folder, QStringLiteral("Documenti_Allegati"));
        QVERIFY(files::makeFolder(attachments));
        const QString attached = files::join(attachments, QStringLiteral("Ecografia Niccolò.jpg"));
        QVERIFY(files::copyFile(source, attached));
        QCOMPARE(fileContents(attached), fileContents(source));
        const QString newer = files::join(attachments, QStringLiteral("nuova è.jpg"));
        {
            QFile f(newer);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("nuova");
        }
        QVERIFY(descriptor::replace(newer, attached));
        QCOMPARE(fileContents(attached), QByteArray("nuova"));
        QVERIFY(!QFile::exists(newer));

        // The archive's lock taken and given back there, with the records still readable.
        const descriptor::Handle handle = descriptor::open(archive, descriptor::Access::ReadWrite);
        QVERIFY(handle != descriptor::invalid);
        {
            const descriptor::Lock lock(handle, descriptor::Lock::Kind::Exclusive);
            QVERIFY(lock.held());
            QCOMPARE(fileContents(archive).size(), 2 * farmaco::layout().size());
        }
        QVERIFY(descriptor::close(handle));
        QVERIFY(QDir(folder).removeRecursively());
    }
};

QTEST_MAIN(TestWindowsPaths)
#include "tst_windowspaths.moc"
