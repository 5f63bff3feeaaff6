// The drug editor: its form, the keyboard, the price field, clearing, loading, saving and
// duplicating cards of Farmaci.pro and the status line. The windows of its tool bar, help,
// attachments and exit are those of every editor (tests/app/tst_editorframe.cpp).

#include "archive/appwindow.h"
#include "farmacifixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>

using namespace tarvola;
using namespace tarvola::testing;

namespace {

const QString missingName =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del farmaco.");
const QString inserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString changed =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString duplicated =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                   "Al termine premere Salva per inserire la scheda in archivio.");
const QString duplicateRefused =
    QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                   "questa è stata inserita in archivio.");

const QStringList attachmentLabels{QStringLiteral("lblFile01"), QStringLiteral("lblFile02"),
                                   QStringLiteral("lblFile03"), QStringLiteral("lblDesc01"),
                                   QStringLiteral("lblDesc02"), QStringLiteral("lblDesc03")};

// Each edit is named by putting "txt" before the field's name in storedFields, so "Prezzo" gives
// "txtPrezzo". The focus frame of the same field is "eff" followed by the same name, as the tests
// below build it.
QString editName(const QString& field) {
    return QStringLiteral("txt") + field;
}

// A text for each field that tells the fields apart, as long as the field allows.
QString sample(const QString& field, int capacity) {
    // Uppercasing the field's own name keeps the samples of different fields apart, and the
    // accented letters test the round trip through single bytes. Example: field "Prezzo" with
    // capacity 8 gives "PREZZO di prova àè" cut to "PREZZO d".
    return (field.toUpper() + QStringLiteral(" di prova àè")).left(capacity);
}

// The caption shown for an edit: the label whose buddy it is.
QString captionOf(QWidget* window, QWidget* edit) {
    // Returns the empty string when no label has this edit as its buddy, so a missing caption
    // fails the comparison instead of crashing.
    for (auto* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == edit)
            return label->text();
    }
    return QString();
}

} // namespace

// Each test builds its own FarmaciFixture and so starts from a fresh window, an empty record of
// shown messages and only the cards it stores itself. Nothing carries over from one test to the
// next.
class TestTfrmFarmaci : public QObject {
    Q_OBJECT
private slots:
    // Rows pair the first 25 stored fields with the captions by index. The caption list must
    // therefore follow the order of storedFields, or every later row compares the wrong caption.
    void formHasItsEditsCaptionsAndLengths_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("length");
        // Captions are compared exactly, so "Regime S.S.N." stays without a colon and "Prezzo: €"
        // keeps its currency sign.
        const char* captions[] = {"Nome farmaco:",       "Produttore:",
                                  "Principio attivo:",   "Composizione:",
                                  "Categoria:",          "Tipo ricetta:",
                                  "Codice Minsan:",      "Classe:",
                                  "Nota AIFA:",          "ATC:",
                                  "Forma farmaceutica:", "Regime S.S.N.",
                                  "Durata trattamento:", "Periodo validità:",
                                  "Dosaggio bambini:",   "Dosaggio adulti:",
                                  "Dosaggio anziani:",   "Conservazione:",
                                  "Confezione:",         "Prezzo: €",
                                  "Indicazioni:",        "Controindicazioni:",
                                  "Interazioni:",        "Avvertenze speciali:",
                                  "Annotazioni:"};
        // Only the first 25 entries of storedFields get a row, because the later entries are not
        // edits: the tick and the attachment labels.
        for (int i = 0; i < 25; ++i)
            QTest::newRow(storedFields[i].field)
                << QString::fromLatin1(storedFields[i].field) << QString::fromUtf8(captions[i])
                << storedFields[i].capacity;
    }
    // Runs on a window that was never opened. Each edit's maxLength must equal the stored
    // capacity, so typed text always fits its slot in the record. Its focus frame must start
    // hidden.
    void formHasItsEditsCaptionsAndLengths() {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(int, length);
        FarmaciFixture f;
        QLineEdit* edit = f.edit(editName(field));
        QVERIFY(edit);
        QCOMPARE(edit->maxLength(), length);
        QCOMPARE(captionOf(&f.window, edit), caption);
        QFrame* frame = control<QFrame>(&f.window, QStringLiteral("eff") + field);
        QVERIFY(frame && frame->isHidden());
    }

    // Checks only what exists before the window is opened: title, buttons, tick caption, hidden
    // attachment labels and the initial status text.
    void windowHasItsControls() {
        FarmaciFixture f;
        // The title begins with a blank, and the comparison is exact.
        QCOMPARE(f.window.windowTitle(), QStringLiteral(" Tarvola 3.0 - Archivio Farmaci"));
        QVERIFY(qobject_cast<AppWindow*>(&f.window));
        for (const char* name : {"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdTrova", "cmdStampa",
                                 "cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdEsporta",
                                 "cmdDisponibili", "cmdGuida", "cmdEsci", "cmdFile"})
            QVERIFY2(control<QAbstractButton>(&f.window, QString::fromLatin1(name)), name);
        QCOMPARE(f.toOrder()->text(), QStringLiteral("Da ordinare"));
        // The attachment labels stay hidden and only their text is used for the card.
        for (const QString& name : attachmentLabels)
            QVERIFY2(f.label(name)->isHidden(), qPrintable(name));
        QCOMPARE(f.label(QStringLiteral("panInfo"))->text(),
                 QStringLiteral("Pronto per archiviare una nuova scheda..."));
    }

    // Each Enter must move focus to the next edit in editedFields order. The 25th press, from the
    // last edit, must wrap back to txtFarmaco.
    void enterGoesThroughTheEditsInRecordOrder() {
        FarmaciFixture f;
        QVERIFY(f.open());
        QCOMPARE(f.focused(), QStringLiteral("txtFarmaco"));
        QStringList visited;
        for (int i = 0; i < 25; ++i) {
            visited << f.focused();
            // The edit in focus shows its frame, and only it.
            const QString frame = QStringLiteral("eff") + f.focused().mid(3);
            QVERIFY2(control<QFrame>(&f.window, frame)->isVisible(), qPrintable(frame));
            // Every other field's frame must be hidden, so at most one frame shows at a time.
            for (const QString& other : editedFields()) {
                if (QStringLiteral("eff") + other != frame)
                    QVERIFY(control<QFrame>(&f.window, QStringLiteral("eff") + other)->isHidden());
            }
            // Enter goes to whichever widget has focus, not to a fixed edit, so the test follows
            // the editor's own focus moves.
            pressEnter(QApplication::focusWidget());
        }
        QStringList expected;
        for (const QString& field : editedFields())
            expected << editName(field);
        QCOMPARE(visited, expected);
        QCOMPARE(f.focused(), QStringLiteral("txtFarmaco"));
    }

    // Every control is filled before opening, so the test proves that opening clears them. The
    // price is the one edit that does not go empty: it resets to "0,00".
    void showingClearsTheForm() {
        FarmaciFixture f;
        for (const QString& field : editedFields())
            f.setText(editName(field), QStringLiteral("x"));
        f.toOrder()->setChecked(true);
        // lblPosizione is filled and then cleared as well. An empty position is what marks the
        // form as holding a card not yet in the archive.
        for (const QString& name : attachmentLabels + QStringList{QStringLiteral("lblPosizione")})
            f.label(name)->setText(QStringLiteral("3"));
        QVERIFY(f.open());
        for (const QString& field : editedFields())
            QCOMPARE(f.text(editName(field)),
                     field == QStringLiteral("Prezzo") ? QStringLiteral("0,00") : QString());
        QVERIFY(!f.toOrder()->isChecked());
        for (const QString& name : attachmentLabels + QStringList{QStringLiteral("lblPosizione")})
            QCOMPARE(f.label(name)->text(), QString());
        QCOMPARE(f.focused(), QStringLiteral("txtFarmaco"));
    }

    // Focus is first moved to txtAtc so the test can show that cmdNuovo returns it to txtFarmaco.
    // Clearing must also empty the position and show no message.
    void newCardClearsTheFormToo() {
        FarmaciFixture f;
        f.store({DrugCard()
                     .put("Farmaco", "OKI")
                     .put("Prezzo", "4,50")
                     .ticked()
                     .put("File01", "a.pdf")});
        QVERIFY(f.open());
        f.click(QStringLiteral("cmdPrimo"));
        // The position label counts cards from 1.
        QCOMPARE(f.position(), QStringLiteral("1"));
        f.edit(QStringLiteral("txtAtc"))->setFocus();
        f.click(QStringLiteral("cmdNuovo"));
        QCOMPARE(f.text(QStringLiteral("txtFarmaco")), QString());
        QCOMPARE(f.text(QStringLiteral("txtPrezzo")), QStringLiteral("0,00"));
        QVERIFY(!f.toOrder()->isChecked());
        QCOMPARE(f.label(QStringLiteral("lblFile01"))->text(), QString());
        QCOMPARE(f.position(), QString());
        QCOMPARE(f.focused(), QStringLiteral("txtFarmaco"));
        QVERIFY(f.fake.messages.shown.isEmpty());
    }

    // Every field except the tick gets its sample with padding: one blank on each side in an edit,
    // two leading blanks in an attachment label. The stored bytes must hold the trimmed text, so
    // saving trims.
    void savedCardIsTheStoredLayout() {
        FarmaciFixture f;
        QVERIFY(f.open());
        DrugCard expected;
        for (const StoredField& s : storedFields) {
            const QString field = QString::fromLatin1(s.field);
            if (field == QStringLiteral("DaOrdinare"))
                continue;
            const QString text = sample(field, s.capacity);
            if (field.startsWith(QStringLiteral("File")) ||
                field.startsWith(QStringLiteral("Desc")))
                f.label(QStringLiteral("lbl") + field)->setText(QStringLiteral("  ") + text);
            else
                f.setText(editName(field), QStringLiteral(" ") + text + QStringLiteral(" "));
            expected.put(s.field, text.toLatin1()); // the samples are Latin-1 = Windows-1252
        }
        // The price sample is letters, so it is replaced by a valid price already written in
        // stored form. The expected bytes are overwritten to match.
        f.setText(QStringLiteral("txtPrezzo"), QStringLiteral("12,50"));
        expected.put("Prezzo", "12,50");
        f.toOrder()->setChecked(true);
        expected.ticked();
        f.click(QStringLiteral("cmdSalva"));
        // A card without a position is inserted, and only the insert message is shown.
        QCOMPARE(f.fake.messages.texts(), QStringList{inserted});
        QCOMPARE(f.position(), QStringLiteral("1"));
        const QByteArray stored = f.stored();
        // The archive holds just this card, so the whole stored content is one card long.
        QCOMPARE(stored.size(), cardSize);
        // Field by field first, so a difference names its field.
        for (const StoredField& s : storedFields) {
            // Each field is a length byte followed by its text. "OKI" is stored as 3 and then O,
            // K, I. Comparing 1+length bytes per field names the first field that differs.
            const int length = static_cast<unsigned char>(stored[s.offset]);
            QCOMPARE(stored.mid(s.offset, 1 + length), expected.bytes.mid(s.offset, 1 + length));
        }
        // The whole comparison also covers the unused bytes of each slot and any bytes between
        // fields, which the loop above skips.
        QCOMPARE(stored, expected.bytes);
    }

    // This is the reverse of the save test: a card built byte by byte must load into the right
    // controls. A first card "PRIMA" puts the tested card at position 2, reached with cmdUltimo.
    void handWrittenCardLoadsIntoItsControls() {
        FarmaciFixture f;
        DrugCard card;
        for (const StoredField& s : storedFields) {
            if (QLatin1String(s.field) != QLatin1String("DaOrdinare"))
                card.put(s.field, sample(QString::fromLatin1(s.field), s.capacity).toLatin1());
        }
        card.ticked();
        f.store({DrugCard().put("Farmaco", "PRIMA"), card});
        QVERIFY(f.open());
        f.click(QStringLiteral("cmdUltimo"));
        QCOMPARE(f.position(), QStringLiteral("2"));
        for (const StoredField& s : storedFields) {
            const QString field = QString::fromLatin1(s.field);
            const QString expected = sample(field, s.capacity);
            if (field == QStringLiteral("DaOrdinare"))
                QVERIFY(f.toOrder()->isChecked());
            else if (field.startsWith(QStringLiteral("File")) ||
                     field.startsWith(QStringLiteral("Desc")))
                QCOMPARE(f.label(QStringLiteral("lbl") + field)->text(), expected);
            else
                QCOMPARE(f.text(editName(field)), expected);
        }
    }

    // Each row sets the tick to "before", loads a card holding "flag" in DaOrdinare, and expects
    // "after".
    void flagSetsTheTickOnlyWhenItReadsYesOrNo_data() {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        // Only the two flag texts of the first two rows change the tick. Any other text, in lower
        // case or empty, leaves the tick as it was before loading.
        QTest::newRow("Sì ticks") << QByteArray("S\xec") << false << true;
        QTest::newRow("No unticks") << QByteArray("No") << true << false;
        QTest::newRow("other text leaves it ticked") << QByteArray("si") << true << true;
        QTest::newRow("other text leaves it unticked") << QByteArray("") << false << false;
    }
    void flagSetsTheTickOnlyWhenItReadsYesOrNo() {
        QFETCH(QByteArray, flag);
        QFETCH(bool, before);
        QFETCH(bool, after);
        FarmaciFixture f;
        f.store({DrugCard().put("Farmaco", "OKI").put("DaOrdinare", flag)});
        QVERIFY(f.open());
        // The tick is set before loading, so "left as it was" can be told apart from "set".
        f.toOrder()->setChecked(before);
        f.click(QStringLiteral("cmdPrimo"));
        QCOMPARE(f.toOrder()->isChecked(), after);
    }

    // A name of blanks only must be refused like an empty one, so the check trims the name before
    // testing it.
    void saveNeedsTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks only") << QStringLiteral("    ");
    }
    // Focus is placed on txtProduttore first to show that the refusal moves it to txtFarmaco.
    // Nothing may be stored and no position may be given.
    void saveNeedsTheName() {
        QFETCH(QString, name);
        FarmaciFixture f;
        QVERIFY(f.open());
        f.setText(QStringLiteral("txtProduttore"), QStringLiteral("BAYER"));
        f.setText(QStringLiteral("txtFarmaco"), name);
        f.edit(QStringLiteral("txtProduttore"))->setFocus();
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(f.fake.messages.texts(), QStringList{missingName});
        QCOMPARE(f.fake.messages.shown.front().kind, MessageKind::Warning);
        QCOMPARE(f.focused(), QStringLiteral("txtFarmaco"));
        QCOMPARE(f.stored(), QByteArray());
        QCOMPARE(f.position(), QString());
    }

    // The 51st typed character is dropped by maxLength. The name fills the slot exactly: length
    // byte 50 and then 50 bytes, the first 51 bytes of the card.
    void nameOfFiftyCharactersIsStoredWhole() {
        FarmaciFixture f;
        QVERIFY(f.open());
        const QString fifty = QStringLiteral("ACIDO ACETILSALICILICO E ACIDO ASCORBICO 400+240MG");
        QCOMPARE(fifty.size(), 50);
        typeText(f.edit(QStringLiteral("txtFarmaco")), fifty + QStringLiteral("X"));
        QCOMPARE(f.text(QStringLiteral("txtFarmaco")), fifty);
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(f.stored().mid(0, 51), QByteArray(1, 50) + fifty.toLatin1());
    }

    // With an empty archive, saves without a position append, and each new card's position is the
    // count of cards.
    void newCardsAreAppendedAndStoredCardsRewritten() {
        FarmaciFixture f;
        QVERIFY(f.open());
        f.setText(QStringLiteral("txtFarmaco"), QStringLiteral("PRIMO"));
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(f.position(), QStringLiteral("1"));
        f.click(QStringLiteral("cmdNuovo"));
        f.setText(QStringLiteral("txtFarmaco"), QStringLiteral("SECONDO"));
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(f.position(), QStringLiteral("2"));
        QCOMPARE(f.fake.messages.texts(), (QStringList{inserted, inserted}));

        // A card loaded from position 7 is rewritten there.
        QList<DrugCard> cards;
        for (int i = 1; i <= 9; ++i)
            cards << DrugCard().put("Farmaco", "CARD " + QByteArray::number(i));
        f.store(cards);
        f.label(QStringLiteral("lblPosizione"))->setText(QStringLiteral("6"));
        f.click(QStringLiteral("cmdAvanti"));
        QCOMPARE(f.text(QStringLiteral("txtFarmaco")), QStringLiteral("CARD 7"));
        f.setText(QStringLiteral("txtConfezione"), QStringLiteral("20 COMPRESSE"));
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(f.fake.messages.last(), changed);
        QCOMPARE(f.position(), QStringLiteral("7"));
        QCOMPARE(f.stored().size(), 9 * cardSize);
        // Card 7 was stored without a price. Saving writes the price in its formatted form, so
        // "0,00" appears in the rewritten card.
        QCOMPARE(f.storedCard(7), DrugCard()
                                      .put("Farmaco", "CARD 7")
                                      .put("Confezione", "20 COMPRESSE")
                                      .put("Prezzo", "0,00")
                                      .bytes);
        // The neighbours on both sides must be untouched, and the size must stay nine cards. This
        // proves a rewrite in place, not an append.
        QCOMPARE(f.storedCard(6), cards[5].bytes);
        QCOMPARE(f.storedCard(8), cards[7].bytes);
    }

    // Duplicating keeps the field texts but drops the tick, the attachments and the position. The
    // next save therefore appends at position 2 and leaves the original card byte for byte as it
    // was.
    void duplicateDropsTickAndAttachments() {
        FarmaciFixture f;
        const DrugCard original = DrugCard()
                                      .put("Farmaco", "OKI 80 MG")
                                      .put("Confezione", "12 BUSTINE")
                                      .put("Prezzo", "6,20")
                                      .ticked()
                                      .put("File01", "oki.pdf")
                                      .put("Desc01", "Foglietto");
        f.store({original});
        QVERIFY(f.open());
        f.click(QStringLiteral("cmdPrimo"));
        // Focus is moved to the price first, so the test shows that duplicating returns it to
        // txtFarmaco.
        f.edit(QStringLiteral("txtPrezzo"))->setFocus();
        f.click(QStringLiteral("cmdDuplica"));
        QCOMPARE(f.fake.messages.texts(), QStringList{duplicated});
        QCOMPARE(f.fake.messages.shown.front().kind, MessageKind::Information);
        QCOMPARE(f.position(), QString());
        QVERIFY(!f.toOrder()->isChecked());
        for (const QString& name : attachmentLabels)
            QCOMPARE(f.label(name)->text(), QString());
        QCOMPARE(f.text(QStringLiteral("txtConfezione")), QStringLiteral("12 BUSTINE"));
        QCOMPARE(f.focused(), QStringLiteral("txtFarmaco"));

        f.setText(QStringLiteral("txtConfezione"), QStringLiteral("30 BUSTINE"));
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(f.position(), QStringLiteral("2"));
        QCOMPARE(f.storedCard(1), original.bytes);
        // The copy carries no tick and no File01 or Desc01, matching what duplicating cleared.
        QCOMPARE(f.storedCard(2), DrugCard()
                                      .put("Farmaco", "OKI 80 MG")
                                      .put("Confezione", "30 BUSTINE")
                                      .put("Prezzo", "6,20")
                                      .bytes);
    }

    // Without a position the card is not in the archive, so duplicating is refused with a warning.
    // The form stays as it was, with its tick and name.
    void duplicateNeedsAStoredCard() {
        FarmaciFixture f;
        QVERIFY(f.open());
        f.setText(QStringLiteral("txtFarmaco"), QStringLiteral("OKI"));
        f.toOrder()->setChecked(true);
        f.click(QStringLiteral("cmdDuplica"));
        QCOMPARE(f.fake.messages.texts(), QStringList{duplicateRefused});
        QCOMPARE(f.fake.messages.shown.front().kind, MessageKind::Warning);
        QVERIFY(f.toOrder()->isChecked());
        QCOMPARE(f.text(QStringLiteral("txtFarmaco")), QStringLiteral("OKI"));
    }

    // Typed keys are filtered. From "a1b2.,5 x€-" only "12,5" remains. Left puts the cursor after
    // the comma, and Backspace gives "125". Delete then removes the 5, giving "12". Home and "3"
    // give "312". The filter must therefore let editing keys through.
    void priceTakesDigitsAndTheCommaOnly() {
        FarmaciFixture f;
        QVERIFY(f.open());
        QLineEdit* price = f.edit(QStringLiteral("txtPrezzo"));
        price->setFocus();
        price->clear();
        typeText(price, QStringLiteral("a1b2.,5 x€-"));
        QCOMPARE(price->text(), QStringLiteral("12,5"));
        QTest::keyClick(price, Qt::Key_Left);
        QTest::keyClick(price, Qt::Key_Backspace);
        QCOMPARE(price->text(), QStringLiteral("125"));
        QTest::keyClick(price, Qt::Key_Delete);
        QCOMPARE(price->text(), QStringLiteral("12"));
        QTest::keyClick(price, Qt::Key_Right);
        QTest::keyClick(price, Qt::Key_Home);
        typeText(price, QStringLiteral("3"));
        QCOMPARE(price->text(), QStringLiteral("312"));
    }

    // Leaving the price rewrites it as it is stored. A whole number or one decimal gets two
    // decimals. "3,14159" becomes "3,1416". An empty field or a lone comma becomes "0,00".
    void leavingThePriceWritesItAsStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "5"
                               << "5,00";
        QTest::newRow("one decimal") << "7,5"
                                     << "7,50";
        QTest::newRow("many decimals") << "3,14159"
                                       << "3,1416";
        QTest::newRow("lone comma") << ","
                                    << "0,00";
        QTest::newRow("empty") << ""
                               << "0,00";
    }
    // Enter both moves focus on to txtIndicazioni, the next field in the order, and applies the
    // formatting of the left price.
    void leavingThePriceWritesItAsStored() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FarmaciFixture f;
        QVERIFY(f.open());
        QLineEdit* price = f.edit(QStringLiteral("txtPrezzo"));
        price->setFocus();
        price->clear();
        typeText(price, typed);
        pressEnter(price);
        QCOMPARE(f.focused(), QStringLiteral("txtIndicazioni"));
        QCOMPARE(price->text(), shown);
    }

    // Pasting skips the key filter, so the letters do reach the edit. Leaving the field turns text
    // that is not a number into "0,00".
    void pastedLettersBecomeZero() {
        FarmaciFixture f;
        QVERIFY(f.open());
        QLineEdit* price = f.edit(QStringLiteral("txtPrezzo"));
        price->setFocus();
        price->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("dieci euro"));
        price->paste();
        QCOMPARE(price->text(), QStringLiteral("dieci euro"));
        f.edit(QStringLiteral("txtFarmaco"))->setFocus();
        QCOMPARE(price->text(), QStringLiteral("0,00"));
    }

    // Saving must format the price just as leaving the field would. It must also write the
    // formatted "7,50" back into the edit, not only into the stored card.
    void savingStoresThePriceAsItWouldBeLeft() {
        // The buttons take no focus: a price typed just before saving is still in its edit.
        FarmaciFixture f;
        QVERIFY(f.open());
        f.setText(QStringLiteral("txtFarmaco"), QStringLiteral("OKI"));
        QLineEdit* price = f.edit(QStringLiteral("txtPrezzo"));
        price->setFocus();
        price->clear();
        typeText(price, QStringLiteral("7,5"));
        f.click(QStringLiteral("cmdSalva"));
        QCOMPARE(f.storedCard(1), DrugCard().put("Farmaco", "OKI").put("Prezzo", "7,50").bytes);
        QCOMPARE(price->text(), QStringLiteral("7,50"));
    }

    // A tooltip is the status hint followed by " (key)" when the control has a shortcut. Otherwise
    // it is the hint alone.
    void statusLineHints_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("key"); // named at the end of the tooltip
        QTest::newRow("new") << "cmdNuovo"
                             << "Predispone la schermata per l'inserimento di una nuova scheda."
                             << QStringLiteral("Ctrl+N");
        QTest::newRow("duplicate") << "cmdDuplica"
                                   << "Prepara la schermata per la registrazione di una nuova "
                                      "scheda duplicando i dati correnti."
                                   << QStringLiteral("Ctrl+D");
        QTest::newRow("save") << "cmdSalva"
                              << "Salva la scheda corrente in archivio."
                              << QStringLiteral("Ctrl+S");
        QTest::newRow("find") << "cmdTrova"
                              << "Trova una scheda in archivio." << QStringLiteral("Ctrl+F");
        QTest::newRow("print") << "cmdStampa"
                               << "Stampa la scheda corrente." << QStringLiteral("Ctrl+P");
        QTest::newRow("first") << "cmdPrimo"
                               << "Visualizza la prima scheda in archivio."
                               << QStringLiteral("Alt+Home");
        QTest::newRow("previous") << "cmdIndietro"
                                  << "Visualizza la scheda precedente in archivio."
                                  << QStringLiteral("Alt+PgUp");
        QTest::newRow("next") << "cmdAvanti"
                              << "Visualizza la scheda successiva in archivio."
                              << QStringLiteral("Alt+PgDn");
        QTest::newRow("last") << "cmdUltimo"
                              << "Visualizza l'ultima scheda in archivio."
                              << QStringLiteral("Alt+End");
        QTest::newRow("export") << "cmdEsporta"
                                << "Esporta le schede in archivio in un file di Microsoft Excel."
                                << QStringLiteral("Ctrl+E");
        QTest::newRow("to order") << "cmdDisponibili"
                                  << "Visualizza il riepilogo dei farmaci da ordinare."
                                  << QString();
        QTest::newRow("help") << "cmdGuida"
                              << "Visualizza la pagina della guida sensibile al contesto."
                              << QStringLiteral("F1");
        QTest::newRow("exit") << "cmdEsci"
                              << "Esci da questa schermata di lavoro." << QString();
        QTest::newRow("attach") << "cmdFile"
                                << "Allega file alla scheda corrente." << QString();
        QTest::newRow("tick") << "chkDaOrdinare"
                              << "Spunta questa casella per indicare che il farmaco va ordinato."
                              << QString();
    }
    // The pointer is moved over each control in turn. QTRY_COMPARE waits because the status line
    // changes only once the hover events have gone through the event loop.
    void statusLineHints() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QFETCH(QString, key);
        FarmaciFixture f;
        QVERIFY(f.open());
        auto* line = f.label(QStringLiteral("panInfo"));
        auto* target = control<QWidget>(&f.window, name);
        // The control may lie outside the visible part of a scroll area. Scrolling it into view
        // puts it under the moved pointer.
        for (auto* area : f.window.findChildren<QScrollArea*>())
            area->ensureWidgetVisible(target);
        QTest::mouseMove(target);
        QTRY_COMPARE(line->text(), hint);
        QCOMPARE(target->toolTip(), key.isEmpty() ? hint : hint + QStringLiteral(" (%1)").arg(key));
        // The form's background empties the line.
        for (auto* area : f.window.findChildren<QScrollArea*>())
            area->ensureVisible(0, 0);
        // The scroll areas were just moved back to their origin, so the point (4, 4) near the
        // corner of panScheda is on screen and lies on the form's background.
        QTest::mouseMove(control<QWidget>(&f.window, QStringLiteral("panScheda")), QPoint(4, 4));
        QTRY_COMPARE(line->text(), QString());
    }
};

// QTEST_MAIN creates the application object that the widgets and the clipboard need. The moc
// include is required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTfrmFarmaci)
#include "tst_tfrmfarmaci.moc"
