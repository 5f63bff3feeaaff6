// The backup window driven through its controls, and the launcher's way to it: the picture
// and the reminder notice.

#include "backupfixture.h"

#include "app/practicedatafiles.h"
#include "app/tfrmavvio.h"
#include "archive/settings.h"
#include "backup/tfrmcopie.h"
#include "platform/inifile.h"
#include "support/fakes.h"
#include "support/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tarvola;
using namespace tarvola::testing;

// Each test starts from a fresh temporary directory holding a program folder filled with practice
// data and a sibling folder for the copies. FakeServices is bound to that program folder; the
// tests read the messages it collected (messages.shown, messages.last()), script its answers to
// questions (messages.answers) and script what its folder dialog returns (fileDialog.results).
class TestCopie : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function and before every data row, so no row sees files,
    // settings or messages left by another.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_program = m_dir->filePath(QStringLiteral("Tarvola"));
        // The copies folder sits beside the program folder, not inside it; the "dentro il
        // programma" row checks that a folder inside the program is refused.
        m_copies = m_dir->filePath(QStringLiteral("copie"));
        // The program folder is filled before FakeServices is built on its path.
        writeTree(m_program, practiceData());
        m_fake = std::make_unique<FakeServices>(m_program);
    }
    // The fakes are released before the temporary directory, whose destruction deletes every file
    // the test wrote.
    void cleanup() {
        m_fake.reset();
        m_dir.reset();
    }

    // folder is relative to the temporary directory, and an empty folder means nothing is typed.
    // message is matched only as a prefix, and made says whether exactly one zip must appear in
    // the target.
    void crea_copia_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message"); // how the message begins
        QTest::addColumn<bool>("made");
        QTest::newRow("senza password")
            << u"copie"_qs << QString() << QString()
            << u"La copia di sicurezza è stata creata e verificata"_qs << true;
        QTest::newRow("con password")
            << u"copie"_qs << u"segreta"_qs << u"segreta"_qs
            << u"La copia di sicurezza è stata creata e verificata"_qs << true;
        QTest::newRow("password diverse") << u"copie"_qs << u"segreta"_qs << u"segreto"_qs
                                          << u"Le due password non coincidono"_qs << false;
        QTest::newRow("dentro il programma")
            << u"Tarvola/copie"_qs << QString() << QString()
            << u"La cartella delle copie di sicurezza non può trovarsi all'interno"_qs << false;
        QTest::newRow("nessuna cartella")
            << QString() << QString() << QString() << u"Indicare la cartella"_qs << false;
    }
    // The copy is driven only through the controls: type the folder and both passwords, then click
    // btnCopia. Whatever the outcome, exactly one message must follow.
    void crea_copia() {
        QFETCH(QString, folder);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(bool, made);
        TfrmCopie window(m_fake->services, practiceDataFiles());
        QVERIFY(showActive(&window));
        auto* list = control<QListWidget>(&window, u"lstCopie"_qs);
        QCOMPARE(control<QLabel>(&window, u"lblUltima"_qs)->text(),
                 u"Ultima copia di sicurezza: nessuna"_qs);
        // An empty folder leaves the field empty instead of typing the temporary directory's own
        // path.
        const QString target = folder.isEmpty() ? QString() : m_dir->filePath(folder);
        QTest::keyClicks(control<QLineEdit>(&window, u"txtCartella"_qs), target);
        QTest::keyClicks(control<QLineEdit>(&window, u"txtPassword"_qs), password);
        QTest::keyClicks(control<QLineEdit>(&window, u"txtConferma"_qs), confirm);
        QCOMPARE(control<QLineEdit>(&window, u"txtPassword"_qs)->echoMode(), QLineEdit::Password);
        QTest::mouseClick(control<QPushButton>(&window, u"btnCopia"_qs), Qt::LeftButton);

        QCOMPARE(m_fake->messages.shown.size(), 1);
        QVERIFY2(m_fake->messages.last().startsWith(message), qPrintable(m_fake->messages.last()));
        // Without a target there is nowhere to look, so the expected zip count is zero.
        const QStringList zips =
            target.isEmpty() ? QStringList()
                             : QDir(target).entryList({u"Tarvola_copia_*.zip"_qs}, QDir::Files);
        QCOMPARE(zips.size(), made ? 1 : 0);
        // No row may leave a "copie" folder inside the program folder, including the refused
        // "dentro il programma" case.
        QVERIFY(!QDir(m_program).exists(u"copie"_qs));
        if (!made)
            return;
        // The same moment appears in two formats: 2026-03-14_093000 in the file name, and
        // 14/03/2026 09:30:00 in the list entry and the label.
        QCOMPARE(zips[0], u"Tarvola_copia_2026-03-14_093000.zip"_qs);
        QCOMPARE(list->count(), 1);
        QVERIFY2(list->item(0)->text().startsWith(u"14/03/2026 09:30:00"_qs),
                 qPrintable(list->item(0)->text()));
        // Each list entry ends by saying whether the copy was protected by a password.
        QVERIFY(list->item(0)->text().endsWith(password.isEmpty() ? u"senza password"_qs
                                                                  : u"con password"_qs));
        QCOMPARE(control<QLabel>(&window, u"lblUltima"_qs)->text(),
                 u"Ultima copia di sicurezza: 14/03/2026 09:30:00"_qs);
        // Only after a successful copy are the folder and a non-empty "Ultima copia" value
        // expected in Impostazioni.ini under "Copie di sicurezza".
        const IniFile ini(QDir(m_program).filePath(u"Impostazioni.ini"_qs));
        QCOMPARE(ini.read(u"Copie di sicurezza"_qs, u"Cartella"_qs), target);
        QVERIFY(!ini.read(u"Copie di sicurezza"_qs, u"Ultima copia"_qs).isEmpty());
        const QString stored =
            QDir(m_program).filePath(u"Impostazioni.ini"_qs); // the password is never stored
        QFile settingsFile(stored);
        QVERIFY(settingsFile.open(QIODevice::ReadOnly));
        // The raw bytes are searched for the password. An empty password is skipped, because an
        // empty byte string is contained in any file.
        QVERIFY(password.isEmpty() || !settingsFile.readAll().contains(password.toUtf8()));
    }

    void ripristina_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("confermato") << Answer::Yes;
        QTest::newRow("annullato") << Answer::No;
    }
    // A backup protected by "chiave" and dated 10/03/2026 18:00 is made directly with
    // backup::create. The program folder is then changed (Velmora.ini rewritten, a picture
    // removed) so that both a restore and a refused restore can be seen in the file tree.
    void ripristina() {
        QFETCH(Answer, answer);
        backup::Options options;
        options.programFolder = m_program;
        options.backupFolder = m_copies;
        options.password = u"chiave"_qs;
        options.data = practiceDataFiles();
        options.when = QDateTime(QDate(2026, 3, 10), QTime(18, 0));
        QVERIFY(backup::create(options).ok);
        // The "original" snapshot is taken before any change; the "changed" snapshot also includes
        // the saved folder of the copies.
        const Tree original = tree(m_program);
        putFile(QDir(m_program).filePath(u"Velmora.ini"_qs),
                "[Intestazione Studio]\r\nCAMBIATO\r\n");
        QVERIFY(QFile::remove(QDir(m_program).filePath(u"Paziente_3/esami/ecografia.jpg"_qs)));
        // Because the copies folder is saved first, the window opens with txtCartella filled and
        // the one existing copy listed.
        QVERIFY(settings::write(m_program, settings::cartellaCopie, m_copies));
        const Tree changed = tree(m_program);

        TfrmCopie window(m_fake->services, practiceDataFiles());
        QVERIFY(showActive(&window));
        QCOMPARE(control<QLineEdit>(&window, u"txtCartella"_qs)->text(), m_copies);
        auto* list = control<QListWidget>(&window, u"lstCopie"_qs);
        QCOMPARE(list->count(), 1);
        auto* restore = control<QPushButton>(&window, u"btnRipristina"_qs);
        // The first click, with no password typed, must be refused for a protected copy. The
        // messages are then cleared so that shown[0] below is the confirmation question.
        QTest::mouseClick(restore, Qt::LeftButton); // no password typed yet
        QVERIFY(m_fake->messages.last().contains(u"protetta da password"_qs));
        m_fake->messages.clear();
        QTest::keyClicks(control<QLineEdit>(&window, u"txtPassword"_qs), u"chiave"_qs);
        m_fake->messages.answers = {answer};
        QTest::mouseClick(restore, Qt::LeftButton);

        QVERIFY(m_fake->messages.shown.size() >= 1);
        const auto& question = m_fake->messages.shown[0];
        QVERIFY(question.question);
        QVERIFY2(question.text.startsWith(
                     u"Ripristinare la copia di sicurezza del 10/03/2026 18:00:00?"_qs),
                 qPrintable(question.text));
        // Before restoring, the question lists how many records each data file in the copy holds.
        QVERIFY(question.text.contains(u"  Pazienti.pro: 2 schede"_qs));
        QVERIFY(question.text.contains(u"  Archivio_Ricette.pro: 3 schede"_qs));
        // A "No" answer shows only the question, and leaves the files and the list exactly as they
        // were before.
        if (answer == Answer::No) {
            QCOMPARE(m_fake->messages.shown.size(), 1);
            QCOMPARE(tree(m_program), changed);
            QCOMPARE(list->count(), 1);
            return;
        }
        QCOMPARE(m_fake->messages.shown.size(), 2);
        QVERIFY2(m_fake->messages.last().startsWith(u"Ripristino completato"_qs),
                 qPrintable(m_fake->messages.last()));
        Tree now = tree(m_program);
        now.remove(u"Impostazioni.ini"_qs); // it remembers the folder of the copies
        Tree expected = original;
        expected.remove(u"Impostazioni.ini"_qs);
        // Apart from the settings file, the restore brings back the original Velmora.ini and the
        // removed picture.
        QCOMPARE(now, expected);
        // The state before the restore went into a backup of its own first.
        QCOMPARE(list->count(), 2);
        // Item 0's Qt::UserRole data holds the path of the safety copy. Restored with the same
        // password into a separate folder, it must contain the changed Velmora.ini.
        const QString safety = list->item(0)->data(Qt::UserRole).toString();
        const QString into = m_dir->filePath(u"prima"_qs);
        QVERIFY(QDir().mkpath(into));
        QVERIFY(backup::restore(safety, u"chiave"_qs, into, practiceDataFiles()).ok);
        QCOMPARE(tree(into).value(u"Velmora.ini"_qs), changed.value(u"Velmora.ini"_qs));
    }

    // The folder picked in the dialog is shown with native separators and saved to the settings at
    // once, before any copy is made; Escape then hides the window.
    void laCartellaSiSceglieConIlDialogo() {
        TfrmCopie window(m_fake->services, practiceDataFiles());
        QVERIFY(showActive(&window));
        // The folder must exist before the scripted dialog returns it.
        QVERIFY(QDir().mkpath(m_copies));
        m_fake->fileDialog.results = {m_copies};
        QTest::mouseClick(control<QToolButton>(&window, u"btnCartella"_qs), Qt::LeftButton);
        // The folder as the system writes it (C:\Copie on Windows).
        QCOMPARE(control<QLineEdit>(&window, u"txtCartella"_qs)->text(),
                 QDir::toNativeSeparators(m_copies));
        QCOMPARE(settings::read(m_program, settings::cartellaCopie),
                 QDir::toNativeSeparators(m_copies));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // last is the saved time of the last copy, with empty meaning none. reminded is whether the
    // reminder panel shows, and opener is the control clicked to open the backup window, either
    // the link or the picture.
    void ilLauncherApreLeCopieEAvvisa_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("reminded");
        QTest::addColumn<QString>("opener");
        QTest::newRow("mai fatta") << QString() << true << u"lnkCopie"_qs;
        QTest::newRow("otto giorni fa") << u"2026-03-06 12:00:00"_qs << true << u"lnkCopie"_qs;
        QTest::newRow("sette giorni fa") << u"2026-03-07 12:00:00"_qs << true << u"imgCopie"_qs;
        QTest::newRow("due giorni fa") << u"2026-03-12 12:00:00"_qs << false << u"imgCopie"_qs;
    }
    void ilLauncherApreLeCopieEAvvisa() {
        QFETCH(QString, last);
        QFETCH(bool, reminded);
        QFETCH(QString, opener);
        // With no saved time, ultimaCopia stays unset, which is the "mai fatta" case.
        if (!last.isEmpty())
            QVERIFY(settings::write(m_program, settings::ultimaCopia, last));
        TfrmAvvio launcher(m_fake->services);
        QVERIFY(showActive(&launcher));
        QCOMPARE(control<QWidget>(&launcher, u"panPromemoria"_qs)->isVisible(), reminded);
        // Only the date part of the saved time is shown. For example, "2026-03-06 12:00:00"
        // becomes "2026-03-06" after left(10) and is shown as 06/03/2026.
        if (reminded)
            QCOMPARE(control<QLabel>(&launcher, u"lblPromemoria"_qs)->text(),
                     last.isEmpty()
                         ? u"Non è ancora stata fatta una copia di sicurezza dei dati."_qs
                         : u"L'ultima copia di sicurezza dei dati risale al %1."_qs.arg(
                               QDate::fromString(last.left(10), Qt::ISODate)
                                   .toString(u"dd/MM/yyyy"_qs)));
        auto* picture = control<QLabel>(&launcher, u"imgCopie"_qs);
        QCOMPARE(picture->accessibleName(), u"Copie di sicurezza dei dati"_qs);
        QCOMPARE(picture->toolTip(), u"Copie di sicurezza dei dati"_qs);
        QString opened;
        // The click opens the backup window modally. The checks and the click on btnChiudi
        // therefore run in the second callback, on the window being shown, and closing that window
        // lets the click return.
        QVERIFY(whileModal(
            [&] { QTest::mouseClick(control<QLabel>(&launcher, opener), Qt::LeftButton); },
            [&](QWidget* w) {
                opened = w->objectName();
                QCOMPARE(w->windowTitle(), u" Tarvola 3.0 - Copie di sicurezza"_qs);
                QCOMPARE(w->parentWidget(), &launcher);
                QTest::mouseClick(control<QPushButton>(w, u"btnChiudi"_qs), Qt::LeftButton);
            }));
        QCOMPARE(opened, u"TfrmCopie"_qs);
        // The reminder appears only in the launcher's panel; no message box is shown in any row.
        QVERIFY(m_fake->messages.shown.isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeServices> m_fake;
    QString m_program;
    QString m_copies;
};

QTEST_MAIN(TestCopie)
#include "tst_copie.moc"
