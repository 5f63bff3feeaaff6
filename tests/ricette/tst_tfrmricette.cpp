// The red prescription window itself: its controls, the box-by-box keyboard, the tick
// boxes, clearing, the doctor lines it remembers, the status line and the windows it opens.

#include "ricettefixture.h"

#include "archive/settings.h"
#include "checks/tfrmcodfisc.h"
#include "checks/tfrmpartitaiva.h"
#include "help/helptopics.h"

#include <QDir>
#include <QScrollArea>
#include <QSignalSpy>

using namespace tarvola;
using namespace tarvola::testing;

namespace {

// "txtEse01..06" style shorthand expanded into the names it stands for.
QStringList names(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items) {
        const QString text = QString::fromUtf8(item);
        // An item without '..' passes through as it is; otherwise the two characters before the
        // dots give the first number and everything after the dots gives the last.
        const qsizetype dots = text.indexOf(QStringLiteral(".."));
        if (dots < 0) {
            out << text;
            continue;
        }
        // The stem is everything before those two digits, so the first number must be written with
        // exactly two characters. For example, "txtEse01..06" has its dots at index 8, which gives
        // stem "txtEse", first 1 and last 6.
        const QString stem = text.left(dots - 2);
        const int first = text.mid(dots - 2, 2).toInt();
        const int last = text.mid(dots + 2).toInt();
        // Each number is padded back to two digits, so the example yields txtEse01 to txtEse06. If
        // last is below first, the item adds nothing.
        for (int i = first; i <= last; ++i)
            out << stem + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    return out;
}

// The order the Return key must follow: the free text fields, then each one-character box group,
// then the doctor lines. enterFollowsTheKeyboardOrder expects one more press to wrap back to the
// first entry.
const QStringList keyboardOrder = names({
    "txtAssistito",
    "txtIndirizzo",
    "txtCodFisc",
    "txtEse01..06",
    "txtProv01..02",
    "txtAsl01..03",
    "txtNum01..08",
    "txtPresc01..09",
    "txtCuf01..06",
    "txtConf01..03",
    "txtTipoRic01..02",
    "txtData01..06",
    "txtMedico01..04",
});

// Each stem stands for a pair of controls, btn<stem>_NO and btn<stem>_SI, while f.ticked takes the
// bare stem.
const QStringList toggleStems{
    QStringLiteral("NonEsente"), QStringLiteral("Reddito"), QStringLiteral("Sugg"),
    QStringLiteral("Ricov"),     QStringLiteral("Altro"),   QStringLiteral("U"),
    QStringLiteral("B"),         QStringLiteral("D"),       QStringLiteral("P")};

} // namespace

class TestTfrmRicette : public QObject {
    Q_OBJECT
private slots:
    // Each named control must exist with the expected type, and the info labels must exist but
    // start hidden.
    void everyControlHasItsName() {
        RicetteFixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral(" Tarvola 3.0 - Ricette Mediche Rosse"));
        for (const QString& name : keyboardOrder)
            QVERIFY2(control<QLineEdit>(&f.window, name), qPrintable(name));
        for (const QString& stem : toggleStems) {
            QVERIFY(control<QWidget>(&f.window, QStringLiteral("btn%1_NO").arg(stem)));
            QVERIFY(control<QWidget>(&f.window, QStringLiteral("btn%1_SI").arg(stem)));
        }
        for (const QString& name :
             names({"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdTrova", "cmdFile", "cmdStampa",
                    "cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdEsporta",
                    "cmdIncompleti", "cmdGuida", "cmdEsci", "impPaziente", "impPresc01..09",
                    "btnCodFisc"}))
            QVERIFY2(control<QAbstractButton>(&f.window, name), qPrintable(name));
        for (const QString& name :
             names({"lblAsl", "lblProv", "lblConf", "lblData", "lblFile01..03", "lblDesc01..03"})) {
            QLabel* hidden = control<QLabel>(&f.window, name);
            // The null check comes first, so a missing label fails the check instead of being
            // dereferenced.
            QVERIFY2(hidden && hidden->isHidden(), qPrintable(name));
        }
        QVERIFY(control<QLabel>(&f.window, QStringLiteral("lblPosizione")));
        QVERIFY(control<QLabel>(&f.window, QStringLiteral("panInfo")));
        QCOMPARE(control<QCheckBox>(&f.window, QStringLiteral("chkCompletata"))->text(),
                 QStringLiteral("Completata"));
    }

    // Most free text allows 50 characters, the address and the ninth prescription line allow 120,
    // and each box holds a single character.
    void limits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::newRow("patient") << "txtAssistito" << 50;
        QTest::newRow("address") << "txtIndirizzo" << 120;
        QTest::newRow("codice fiscale") << "txtCodFisc" << 16;
        QTest::newRow("line 1") << "txtPresc01" << 50;
        QTest::newRow("line 8") << "txtPresc08" << 50;
        QTest::newRow("line 9") << "txtPresc09" << 120;
        QTest::newRow("doctor") << "txtMedico03" << 50;
        QTest::newRow("box") << "txtNum05" << 1;
        QTest::newRow("date box") << "txtData06" << 1;
    }
    void limits() {
        QFETCH(QString, name);
        QFETCH(int, length);
        RicetteFixture f;
        QCOMPARE(f.edit(name)->maxLength(), length);
    }

    // Pressing Return once per keyboardOrder entry must visit them in order, and the last press
    // must land back on txtAssistito, closing the loop.
    void enterFollowsTheKeyboardOrder() {
        RicetteFixture f;
        QVERIFY(f.open());
        QCOMPARE(f.focused(), QStringLiteral("txtAssistito"));
        QStringList visited{f.focused()};
        for (qsizetype i = 0; i < keyboardOrder.size(); ++i) {
            f.press(Qt::Key_Return);
            visited << f.focused();
        }
        QCOMPARE(visited, keyboardOrder + QStringList{QStringLiteral("txtAssistito")});
    }

    // Each row gives the starting control, the typed text, the control=text pairs to expect and
    // where focus must end. Boxes turn letters into capitals and advance after each character,
    // while free text keeps the focus.
    void boxKeys_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected"); // control=text pairs
        QTest::addColumn<QString>("focus");
        // Two letters fill both province boxes, and the second advance crosses into the next
        // group, txtAsl01.
        QTest::newRow("province fills both boxes")
            << "txtProv01"
            << "rm" << names({"txtProv01=R", "txtProv02=M"}) << "txtAsl01";
        QTest::newRow("one letter moves on") << "txtEse01"
                                             << "a" << names({"txtEse01=A"}) << "txtEse02";
        // The expected text is the lowercase è itself, so accented letters are not turned into
        // capitals.
        QTest::newRow("accented letters keep their case")
            << "txtCuf01"
            << "\u00e8" << names({"txtCuf01=\u00e8"}) << "txtCuf02";
        // txtNum08 is the last number box, so the second character moves focus on to the first
        // prescription line.
        QTest::newRow("digits and punctuation")
            << "txtNum07"
            << "4-" << names({"txtNum07=4", "txtNum08=-"}) << "txtPresc01";
        // A space leaves the box empty but still advances.
        QTest::newRow("a blank empties and moves on")
            << "txtConf01"
            << " " << names({"txtConf01="}) << "txtConf02";
        QTest::newRow("last date box goes to the doctor lines")
            << "txtData06"
            << "7" << names({"txtData06=7"}) << "txtMedico01";
        // After open, txtData01 already holds a digit of the current date, so this row shows the
        // typed character replacing it.
        QTest::newRow("typing over a filled box replaces it")
            << "txtData01"
            << "9" << names({"txtData01=9"}) << "txtData02";
        // txtCodFisc keeps the focus and shows capitals, whereas txtPresc03 in the next row keeps
        // the case as typed.
        QTest::newRow("free text stays where it is")
            << "txtCodFisc"
            << "rss" << names({"txtCodFisc=RSS"}) << "txtCodFisc";
        QTest::newRow("free text keeps its case")
            << "txtPresc03"
            << "Tachipirina" << names({"txtPresc03=Tachipirina"}) << "txtPresc03";
    }
    void boxKeys() {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QFETCH(QString, focus);
        RicetteFixture f;
        QVERIFY(f.open());
        f.edit(start)->setFocus();
        f.type(typed);
        for (const QString& pair : expected) {
            // Splitting "txtConf01=" gives an empty second part, which is the expected emptied
            // text.
            const QStringList parts = pair.split(QLatin1Char('='));
            QCOMPARE(f.text(parts[0]), parts[1]);
        }
        QCOMPARE(f.focused(), focus);
    }

    // Backspace and Delete empty a filled box, arrows and Shift leave its text alone, and none of
    // them moves the focus.
    void keysThatDoNotMoveOn_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backspace empties") << int(Qt::Key_Backspace) << "";
        QTest::newRow("delete empties") << int(Qt::Key_Delete) << "";
        QTest::newRow("left arrow") << int(Qt::Key_Left) << "X";
        QTest::newRow("right arrow") << int(Qt::Key_Right) << "X";
        QTest::newRow("shift alone") << int(Qt::Key_Shift) << "X";
    }
    void keysThatDoNotMoveOn() {
        QFETCH(int, key);
        QFETCH(QString, expected);
        RicetteFixture f;
        QVERIFY(f.open());
        // The lowercase x is expected back as X wherever the text stays, relying on boxes showing
        // capitals however their text is set.
        f.setText(QStringLiteral("txtAsl02"), QStringLiteral("x"));
        f.edit(QStringLiteral("txtAsl02"))->setFocus();
        f.press(Qt::Key(key));
        QCOMPARE(f.text(QStringLiteral("txtAsl02")), expected);
        QCOMPARE(f.focused(), QStringLiteral("txtAsl02"));
    }

    // Capitals appear even when the text is set by code on a window that was never shown, and
    // txtCodFisc does the same.
    void boxesShowCapitalsWhateverSetsThem() {
        RicetteFixture f;
        f.setText(QStringLiteral("txtTipoRic01"), QStringLiteral("q"));
        QCOMPARE(f.text(QStringLiteral("txtTipoRic01")), QStringLiteral("Q"));
        f.setText(QStringLiteral("txtCodFisc"), QStringLiteral("bnclcu70b02f205x"));
        QCOMPARE(f.text(QStringLiteral("txtCodFisc")), QStringLiteral("BNCLCU70B02F205X"));
    }

    // Clicking a stem's _NO button ticks it and its _SI button unticks it. Stems are independent,
    // so unticking B leaves U ticked.
    void togglesSwapTheirPictures() {
        RicetteFixture f;
        QVERIFY(f.open());
        for (const QString& stem : toggleStems)
            QVERIFY(!f.ticked(stem));
        f.click(QStringLiteral("btnB_NO"));
        f.click(QStringLiteral("btnU_NO"));
        QVERIFY(f.ticked(QStringLiteral("B")));
        QVERIFY(f.ticked(QStringLiteral("U")));
        QVERIFY(!f.ticked(QStringLiteral("D")));
        f.click(QStringLiteral("btnB_SI"));
        QVERIFY(!f.ticked(QStringLiteral("B")));
        QVERIFY(f.ticked(QStringLiteral("U")));
    }

    void openingShowsAnEmptyFormDatedToday() {
        RicetteFixture f;
        // The status line is checked before open, and the four doctor lines are written to the
        // settings in the test folder so that opening loads them.
        QCOMPARE(control<QLabel>(&f.window, QStringLiteral("panInfo"))->text(),
                 QStringLiteral("Pronto per archiviare una nuova scheda..."));
        for (int i = 0; i < 4; ++i)
            QVERIFY(settings::write(f.dir.path(), settings::medicoPrescrivente[i],
                                    QStringLiteral("RIGO %1").arg(i + 1)));
        QVERIFY(f.open());
        // The clock of the doubles says 14 March 2026.
        const QString today = QStringLiteral("140326");
        for (const QString& name : keyboardOrder) {
            QString expected;
            if (name.startsWith(QStringLiteral("txtData")))
                expected = today.mid(name.right(2).toInt() - 1, 1);
            else if (name.startsWith(QStringLiteral("txtMedico")))
                expected = QStringLiteral("RIGO %1").arg(name.right(1));
            QCOMPARE(f.text(name), expected);
        }
        QCOMPARE(f.focused(), QStringLiteral("txtAssistito"));
        // A new form that has never been saved shows no archive position.
        QCOMPARE(f.position(), QString());
    }

    // Fills every field, ticks every toggle, checks the completed box, writes into every info
    // label and moves the clock. Clicking cmdNuovo must then reset all of it except the doctor
    // lines.
    void newCardClearsAllButTheDoctorLines() {
        RicetteFixture f;
        QVERIFY(f.open());
        for (const QString& name : keyboardOrder)
            f.setText(name, QStringLiteral("Z"));
        for (const QString& stem : toggleStems)
            f.click(QStringLiteral("btn%1_NO").arg(stem));
        control<QCheckBox>(&f.window, QStringLiteral("chkCompletata"))->setChecked(true);
        for (const QString& name : names({"lblAsl", "lblProv", "lblConf", "lblData",
                                          "lblFile01..03", "lblDesc01..03", "lblPosizione"}))
            f.label(name)->setText(QStringLiteral("5"));
        // Moving the fake clock after open shows that cmdNuovo reads the clock again: the date
        // boxes must take the new value.
        f.fake.clock.date = QDate(2027, 11, 2);
        f.edit(QStringLiteral("txtPresc04"))->setFocus();

        f.click(QStringLiteral("cmdNuovo"));

        for (const QString& name : keyboardOrder) {
            QString expected;
            if (name.startsWith(QStringLiteral("txtData")))
                expected = QStringLiteral("021127").mid(name.right(2).toInt() - 1, 1);
            else if (name.startsWith(QStringLiteral("txtMedico")))
                expected = QStringLiteral("Z");
            QCOMPARE(f.text(name), expected);
        }
        for (const QString& stem : toggleStems)
            QVERIFY(!f.ticked(stem));
        QVERIFY(!control<QCheckBox>(&f.window, QStringLiteral("chkCompletata"))->isChecked());
        for (const QString& name : names({"lblAsl", "lblProv", "lblConf", "lblData",
                                          "lblFile01..03", "lblDesc01..03", "lblPosizione"}))
            QCOMPARE(f.label(name)->text(), QString());
        QCOMPARE(f.focused(), QStringLiteral("txtAssistito"));
        // The filled form is cleared without showing any message.
        QVERIFY(f.fake.messages.shown.isEmpty());
    }

    // Clicking cmdEsci emits closed once and keeps the doctor lines in settings. Surrounding
    // spaces are trimmed, commas and accented letters are kept, and a line never filled reads back
    // empty.
    void closingKeepsTheDoctorLines() {
        RicetteFixture f;
        QVERIFY(f.open());
        f.setText(QStringLiteral("txtMedico01"), QStringLiteral("  DOTT. ROSSI  "));
        f.setText(QStringLiteral("txtMedico02"), QStringLiteral("Cardiologia, Città"));
        QSignalSpy closed(&f.window, &AppWindow::closed);
        f.click(QStringLiteral("cmdEsci"));
        QCOMPARE(closed.size(), 1);
        QVERIFY(f.fake.messages.shown.isEmpty());
        QCOMPARE(settings::read(f.dir.path(), settings::medicoPrescrivente[0]),
                 QStringLiteral("DOTT. ROSSI"));
        QCOMPARE(settings::read(f.dir.path(), settings::medicoPrescrivente[1]),
                 QStringLiteral("Cardiologia, Città"));
        QCOMPARE(settings::read(f.dir.path(), settings::medicoPrescrivente[3]), QString());

        // Shown again: a new form, with the lines just kept.
        f.setText(QStringLiteral("txtMedico01"), QString());
        // txtMedico01 is emptied before reopening, so the text that returns must come from
        // settings, not from the field left as it was.
        QVERIFY(f.open());
        QCOMPARE(f.text(QStringLiteral("txtMedico01")), QStringLiteral("DOTT. ROSSI"));
    }

    void closingWarnsWhenTheLinesCannotBeKept() {
        RicetteFixture f;
        // A directory created at the settings file's path makes the write fail. Closing must then
        // show exactly one message naming the first doctor line, and still emit closed.
        QVERIFY(QDir().mkdir(f.dir.filePath(QStringLiteral("Velmora.ini"))));
        QVERIFY(f.open());
        QSignalSpy closed(&f.window, &AppWindow::closed);
        // Calling close() directly, rather than clicking cmdEsci, still runs the saving of the
        // doctor lines.
        f.window.close();
        QCOMPARE(f.fake.messages.texts(),
                 QStringList{settings::writeFailedMessage(settings::medicoPrescrivente[0])});
        QCOMPARE(closed.size(), 1);
    }

    // Each row names a control, the hint it puts on the status line when hovered, and an optional
    // shortcut that the tooltip adds after the hint.
    void statusLineHints_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("key"); // named at the end of the tooltip
        QTest::newRow("save") << "cmdSalva"
                              << "Salva la ricetta corrente in archivio."
                              << QStringLiteral("Ctrl+S");
        QTest::newRow("last") << "cmdUltimo"
                              << "Visualizza l'ultima ricetta in archivio."
                              << QStringLiteral("Alt+End");
        QTest::newRow("open list")
            << "cmdIncompleti"
            << "Visualizza l'elenco delle ricette da completare." << QString();
        QTest::newRow("drug import") << "impPresc07"
                                     << "Importa i dati dall'archivio dei farmaci." << QString();
        QTest::newRow("patient import")
            << "impPaziente"
            << "Importa i dati dall'archivio dei pazienti." << QString();
        QTest::newRow("check") << "btnCodFisc"
                               << "Controlla il codice fiscale." << QString();
        QTest::newRow("completed") << "chkCompletata"
                                   << "Spunta questa casella per indicare che la compilazione "
                                      "della ricetta è stata completata."
                                   << QString();
    }
    void statusLineHints() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QFETCH(QString, key);
        RicetteFixture f;
        QVERIFY(f.open());
        auto* line = control<QLabel>(&f.window, QStringLiteral("panInfo"));
        auto* target = control<QWidget>(&f.window, name);
        // The test screen is small: bring the control into view first.
        for (auto* area : f.window.findChildren<QScrollArea*>())
            area->ensureWidgetVisible(target);
        QTest::mouseMove(target);
        // QTRY_COMPARE keeps processing events until the status line matches or the timeout
        // passes.
        QTRY_COMPARE(line->text(), hint);
        // For example, cmdSalva's tooltip is the hint followed by " (Ctrl+S)", and rows without a
        // key expect the bare hint.
        QCOMPARE(target->toolTip(), key.isEmpty() ? hint : hint + QStringLiteral(" (%1)").arg(key));
        // The accessible name is always the bare hint, without the shortcut.
        QCOMPARE(target->accessibleName(), hint);
        // The paper's background empties the line.
        for (auto* area : f.window.findChildren<QScrollArea*>())
            area->ensureVisible(0, 0);
        // After scrolling back to the top left, hovering near the corner of imgModulo must empty
        // the status line.
        QTest::mouseMove(control<QWidget>(&f.window, QStringLiteral("imgModulo")), QPoint(3, 3));
        QTRY_COMPARE(line->text(), QString());
    }

    // The check window that opens depends on the field's text: the eleven-digit number opens the
    // partita IVA check, while the empty text and the sixteen-character code open the codice
    // fiscale check.
    void codiceFiscaleButtonOpensTheRightCheck_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("window");
        QTest::newRow("empty") << ""
                               << "TfrmCodFisc";
        QTest::newRow("partita IVA") << "01234567890"
                                     << "TfrmPartitaIva";
        QTest::newRow("codice fiscale") << "RSSMRA80A01H501U"
                                        << "TfrmCodFisc";
    }
    void codiceFiscaleButtonOpensTheRightCheck() {
        QFETCH(QString, code);
        QFETCH(QString, window);
        RicetteFixture f;
        QVERIFY(f.open());
        f.setText(QStringLiteral("txtCodFisc"), code);
        QString opened;
        // The first lambda clicks the button, and the second receives the modal widget and records
        // its objectName.
        QVERIFY(whileModal([&] { f.click(QStringLiteral("btnCodFisc")); },
                           [&](QWidget* modal) { opened = modal->objectName(); }));
        QCOMPARE(opened, window);
        // The field keeps the code it held before the check window opened.
        QCOMPARE(f.text(QStringLiteral("txtCodFisc")), code);
    }

    void helpTextHasElevenParagraphs() {
        // Paragraphs are separated by a blank CRLF line.
        const QStringList paragraphs =
            help::topic(help::TopicId::Ricette).text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(paragraphs.size(), 11);
        for (const QString& p : paragraphs) {
            QVERIFY(!p.trimmed().isEmpty());
            // No paragraph may be blank or hold a line break of its own.
            QVERIFY2(!p.contains(QLatin1Char('\n')) && !p.contains(QLatin1Char('\r')),
                     qPrintable(p));
        }
        // These three checks pin which paragraphs cover saving, duplicating and the Excel export.
        QVERIFY(paragraphs[2].contains(QStringLiteral("Salva")));
        QVERIFY(paragraphs[7].contains(QStringLiteral("Duplica")));
        QVERIFY(paragraphs[10].contains(QStringLiteral("Excel")));
    }
};

QTEST_MAIN(TestTfrmRicette)
#include "tst_tfrmricette.moc"
