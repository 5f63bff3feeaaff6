// What the patient editor's buttons hand over: the code checks, the e-mail, the privacy form
// and the clinical folder, and the data controller kept in Velmora.ini. Which window each
// button opens, help and attachments are tested with every editor's
// (tests/app/tst_editorframe.cpp).

#include "archive/appwindow.h"
#include "archive/settings.h"
#include "pazientifixture.h"

#include <QDir>
#include <QIcon>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace tarvola;
using namespace tarvola::testing;
using namespace Qt::StringLiterals;

namespace {

// The text the editor shows when btnCartella is pressed on a card not yet stored.
// aNewCardHasNoFolderUntilSaved compares it exactly.
const QString folderWarning =
    QStringLiteral("Attenzione: l'abbinamento di una cartella ad un paziente può avvenire soltanto "
                   "dopo che la scheda è stata inserita in archivio.");

// Shell targets arrive wrapped in double quotes, so expected folders are quoted the same way.
QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

class TestPazientiWiring : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the button pressed, the field typed in txt<field>, the check window expected,
    // its edit and the value that edit must show. The rows cover upper-casing ("rssmra80a01h501u"
    // becomes "RSSMRA80A01H501U") and trimming ("  " becomes ""). They also cover an 11-digit
    // codice fiscale being sent to the partita IVA window instead.
    void checkButtonsOpenTheirWindowWithTheValue_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("received");
        QTest::newRow("codice fiscale") << "btnCodFisc"
                                        << "CodFisc"
                                        << "rssmra80a01h501u"
                                        << "TfrmCodFisc"
                                        << "txtCodFisc"
                                        << "RSSMRA80A01H501U";
        QTest::newRow("codice fiscale of digits goes to the partita IVA") << "btnCodFisc"
                                                                          << "CodFisc"
                                                                          << "01234567890"
                                                                          << "TfrmPartitaIva"
                                                                          << "txtPartitaIva"
                                                                          << "01234567890";
        QTest::newRow("codice fiscale empty") << "btnCodFisc"
                                              << "CodFisc"
                                              << "  "
                                              << "TfrmCodFisc"
                                              << "txtCodFisc"
                                              << "";
        QTest::newRow("partita IVA") << "btnIva"
                                     << "Iva"
                                     << "01234567890"
                                     << "TfrmPartitaIva"
                                     << "txtPartitaIva"
                                     << "01234567890";
        // A loaded card may hold what could not be typed: the check judges it as it is.
        QTest::newRow("partita IVA unfiltered") << "btnIva"
                                                << "Iva"
                                                << "IT012345678"
                                                << "TfrmPartitaIva"
                                                << "txtPartitaIva"
                                                << "IT012345678";
        // The IBAN check sits on btnIvaMan and receives the value upper-cased.
        QTest::newRow("IBAN") << "btnIvaMan"
                              << "Iban"
                              << "it60x0542811101000000123456"
                              << "TfrmIban"
                              << "txtIban"
                              << "IT60X0542811101000000123456";
        // The card number reaches the check with its spaces kept.
        QTest::newRow("card") << "btnCarta"
                              << "Carta"
                              << "4539 5787 6362 1486"
                              << "TfrmCarta"
                              << "txtNumero"
                              << "4539 5787 6362 1486";
    }
    void checkButtonsOpenTheirWindowWithTheValue() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, window);
        QFETCH(QString, edit);
        QFETCH(QString, received);
        PazientiFixture f;
        QVERIFY(f.open());
        // setText writes the edit directly, so the value need not pass any input filter.
        f.setText(QStringLiteral("txt") + field, value);
        QString got;
        // The edit is read inside the opened window, while openedBy still holds it.
        QCOMPARE(openedBy([&] { f.click(button); },
                          [&](QWidget* w) { got = control<QLineEdit>(w, edit)->text(); }),
                 window);
        QCOMPARE(got, received);
    }

    // Each check button shows the picture named after its check, so that the codice fiscale,
    // IBAN and card buttons can be told apart at a glance.
    void checkButtonsShowTheirOwnPicture_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picture");
        QTest::newRow("codice fiscale") << "btnCodFisc"
                                        << "verifica";
        QTest::newRow("IBAN") << "btnIvaMan"
                              << "iban";
        QTest::newRow("credit card") << "btnCarta"
                                     << "carta";
    }
    void checkButtonsShowTheirOwnPicture() {
        QFETCH(QString, button);
        QFETCH(QString, picture);
        PazientiFixture f;
        QVERIFY(f.open());
        // Both pictures are drawn at the same 28×28 size, so the images compare pixel for pixel.
        const QSize size(28, 28);
        const auto drawn = [&size](const QString& name) {
            return QIcon(QStringLiteral(":/images/%1.svg").arg(name)).pixmap(size).toImage();
        };
        const QImage shown = control<QToolButton>(&f.window, button)->icon().pixmap(size).toImage();
        // A null image would equal another null one, so it is rejected first.
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, drawn(picture));
        // Besides matching its own picture, the icon must differ from the two other check
        // pictures.
        for (const QString& other : {u"verifica"_s, u"iban"_s, u"carta"_s}) {
            if (other != picture)
                QVERIFY2(shown != drawn(other), qPrintable(button + u" looks like "_s + other));
        }
    }

    void emailStartsAMessage_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("target");
        // The address is trimmed and prefixed with "mailto:". An empty address still starts a
        // message, with "mailto:" alone.
        QTest::newRow("address") << " mario@posta.it "
                                 << "\"mailto:mario@posta.it\"";
        QTest::newRow("empty") << ""
                               << "\"mailto:\"";
    }
    void emailStartsAMessage() {
        QFETCH(QString, address);
        QFETCH(QString, target);
        PazientiFixture f;
        QVERIFY(f.open());
        f.setText(QStringLiteral("txtEmail"), address);
        f.click(QStringLiteral("btnEmail"));
        QCOMPARE(f.fake.shell.targets, QStringList{target});
    }

    void privacyFormGetsThePatientsData() {
        PazientiFixture f;
        QVERIFY(f.open());
        // Cognome and Privacy carry surrounding spaces, to show the form gets them trimmed.
        const std::pair<const char*, const char*> card[] = {
            {"Cognome", " ROSSI "},      {"Nome", "MARIO"},
            {"ComuneNasc", "Roma"},      {"DataNasc", "01/01/1980"},
            {"ComuneRes", "Milano"},     {"Cap", "20100"},
            {"Indirizzo", "Via Roma 1"}, {"CodFisc", "RSSMRA80A01H501U"},
            {"Recapito", "333 1234567"}, {"Privacy", " Dott. Bianchi "}};
        // show goes through the picker when a field is a combo box, and through the edit
        // otherwise.
        for (const auto& [field, text] : card)
            f.show(QString::fromLatin1(field), QString::fromUtf8(text));
        // The provinces are pickers, set by their edit text.
        f.show(QStringLiteral("ProvNasc"), QStringLiteral("RM"));
        f.show(QStringLiteral("ProvRes"), QStringLiteral("MI"));
        QHash<QString, QString> got;
        QCOMPARE(openedBy([&] { f.click(QStringLiteral("btnPrivacy")); },
                          [&](QWidget* w) {
                              // Line edits without a name are skipped, so they cannot add entries
                              // under an empty key.
                              for (auto* e : w->findChildren<QLineEdit*>()) {
                                  if (!e->objectName().isEmpty())
                                      got.insert(e->objectName(), e->text());
                              }
                              for (auto* c : w->findChildren<QComboBox*>())
                                  got.insert(c->objectName(), c->currentText());
                          }),
                 QStringLiteral("TfrmPrivacy"));
        // txtPaziente joins the trimmed surname and the name: " ROSSI " and "MARIO" give "ROSSI
        // MARIO". txtCapRes takes the Cap field. txtData is not filled from the card.
        const QHash<QString, QString> expected{
            {QStringLiteral("txtPaziente"), QStringLiteral("ROSSI MARIO")},
            {QStringLiteral("txtComuneNasc"), QStringLiteral("Roma")},
            {QStringLiteral("txtProvNasc"), QStringLiteral("RM")},
            {QStringLiteral("txtDataNasc"), QStringLiteral("01/01/1980")},
            {QStringLiteral("txtComuneRes"), QStringLiteral("Milano")},
            {QStringLiteral("txtProvRes"), QStringLiteral("MI")},
            {QStringLiteral("txtCapRes"), QStringLiteral("20100")},
            {QStringLiteral("txtIndirizzo"), QStringLiteral("Via Roma 1")},
            {QStringLiteral("txtCodFisc"), QStringLiteral("RSSMRA80A01H501U")},
            {QStringLiteral("txtRecapito"), QStringLiteral("333 1234567")},
            {QStringLiteral("txtPrivacy"), QStringLiteral("Dott. Bianchi")},
            {QStringLiteral("txtData"), QStringLiteral("14/03/2026")},
        };
        // A key the form lacks shows as "(missing)" in the failure.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(got.value(it.key(), QStringLiteral("(missing)")), it.value());
    }

    void clinicalFolderOfAStoredCard() {
        PazientiFixture f;
        // Three stored cards. cmdUltimo moves to the third, and its folder is named Paziente_3.
        f.storeNumbered(3);
        QVERIFY(f.open());
        f.click(QStringLiteral("cmdUltimo"));
        // cmdLastre opens the section that holds btnCartella.
        f.click(QStringLiteral("cmdLastre"));
        f.click(QStringLiteral("btnCartella"));
        const QString folder = QDir(f.dir.path()).filePath(QStringLiteral("Paziente_3"));
        QVERIFY(QFileInfo(folder).isDir());
        // An empty file is put in the folder, to show the second opening does not empty it.
        QFile inside(QDir(folder).filePath(QStringLiteral("lastra.png")));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();
        // The picture is the same button; a second opening keeps what the folder holds.
        QTest::mouseClick(control<QWidget>(&f.window, QStringLiteral("icoCartella")),
                          Qt::LeftButton);
        // Each opening hands the same quoted folder to the shell.
        QCOMPARE(f.fake.shell.targets, (QStringList{quoted(folder), quoted(folder)}));
        QVERIFY(inside.exists());
        // A stored card opens its folder without any message.
        QVERIFY(f.fake.messages.shown.isEmpty());
    }

    void clinicalFolderWithParentsMissing() {
        QTemporaryDir base;
        // The program folder lies two levels below the temporary directory and does not exist yet
        // when the services are built.
        const QString program = QDir(base.path()).filePath(QStringLiteral("a/b"));
        FakeReportServices fake(program);
        TfrmPazienti window(fake.services);
        QVERIFY(showActive(&window));
        // The folder is created only for the save, so the card can be stored.
        QVERIFY(QDir().mkpath(program));
        FormAccess form(&window);
        form.setText(QStringLiteral("txtCognome"), QStringLiteral("ROSSI"));
        form.click(QStringLiteral("cmdSalva"));
        // The whole program folder is then removed, parents and all.
        QVERIFY(QDir(program).removeRecursively());
        form.click(QStringLiteral("cmdLastre"));
        form.click(QStringLiteral("btnCartella"));
        // btnCartella recreates every missing parent and the card's folder, Paziente_1.
        QVERIFY(QFileInfo(QDir(program).filePath(QStringLiteral("Paziente_1"))).isDir());
    }

    void aNewCardHasNoFolderUntilSaved() {
        PazientiFixture f;
        // Four stored cards, and on opening the editor shows a new, unsaved card.
        f.storeNumbered(4);
        QVERIFY(f.open());
        f.click(QStringLiteral("cmdLastre"));
        f.click(QStringLiteral("btnCartella"));
        QCOMPARE(f.fake.messages.texts(), QStringList{folderWarning});
        QCOMPARE(f.fake.messages.shown.first().kind, MessageKind::Warning);
        QVERIFY(f.fake.shell.targets.isEmpty());
        // The warning leaves the program folder without any directory.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        f.fake.messages.clear();
        f.setText(QStringLiteral("txtCognome"), QStringLiteral("NUOVO"));
        f.click(QStringLiteral("cmdSalva"));
        f.click(QStringLiteral("cmdLastre"));
        f.click(QStringLiteral("btnCartella"));
        // Saved after four cards, the new one is the fifth, so its folder is Paziente_5.
        const QString folder = QDir(f.dir.path()).filePath(QStringLiteral("Paziente_5"));
        QCOMPARE(f.fake.shell.targets, QStringList{quoted(folder)});
        QVERIFY(QFileInfo(folder).isDir());
    }

    void dataControllerIsKeptInTheSettings() {
        PazientiFixture f;
        // The data controller is written to the settings before the editor opens, and opening
        // reads it.
        QVERIFY(
            settings::write(f.dir.path(), settings::privacyTitolare, QStringLiteral("Dott. Neri")));
        QVERIFY(f.open());
        QCOMPARE(f.text(QStringLiteral("txtPrivacy")), QStringLiteral("Dott. Neri"));
        // The card is stored after opening, and cmdPrimo then loads it.
        f.store({PatientCard()
                     .put(QStringLiteral("Cognome"), "ROSSI")
                     .put(QStringLiteral("Privacy"), "Dott. Verdi")});
        f.click(QStringLiteral("cmdPrimo"));
        f.click(QStringLiteral("cmdNuovo"));
        // The one typed or loaded on any card is the next new card's.
        QCOMPARE(f.text(QStringLiteral("txtPrivacy")), QStringLiteral("Dott. Verdi"));
        // The surrounding spaces must be trimmed when the value is written on closing.
        f.setText(QStringLiteral("txtPrivacy"), QStringLiteral("  Dott. Gialli "));
        QSignalSpy closed(&f.window, &AppWindow::closed);
        // cmdEsci hides the window, emits closed once and writes the data controller to the
        // settings.
        f.click(QStringLiteral("cmdEsci"));
        QCOMPARE(closed.size(), 1);
        QVERIFY(f.window.isHidden());
        QCOMPARE(settings::read(f.dir.path(), settings::privacyTitolare),
                 QStringLiteral("Dott. Gialli"));
        // Shown again: read again, and the form is empty.
        QVERIFY(
            settings::write(f.dir.path(), settings::privacyTitolare, QStringLiteral("Dott. Rosa")));
        // A value typed before reopening must not survive the reopening.
        f.setText(QStringLiteral("txtCognome"), QStringLiteral("X"));
        QVERIFY(f.open());
        QCOMPARE(f.text(QStringLiteral("txtPrivacy")), QStringLiteral("Dott. Rosa"));
        QCOMPARE(f.text(QStringLiteral("txtCognome")), QString());
    }

    void unwritableSettingsWarnOnClosing() {
        PazientiFixture f;
        QVERIFY(f.open());
        // A directory named Velmora.ini makes the settings unwritable.
        QVERIFY(QDir().mkdir(f.dir.filePath(QStringLiteral("Velmora.ini"))));
        f.click(QStringLiteral("cmdEsci"));
        // Closing then shows only the write-failure message for the data controller.
        QCOMPARE(f.fake.messages.texts(),
                 QStringList{settings::writeFailedMessage(settings::privacyTitolare)});
    }
};

QTEST_MAIN(TestPazientiWiring)
#include "tst_pazientiwiring.moc"
