// The national drug list window through its openers: the drug editor's "Elenco AIFA", the
// drug search's, and the prescription lines they fill; the search as you type, the
// equivalents with the reference price, the window without a list and the import of AIFA's
// files through it.

#include "farmaci/aifacard.h"
#include "farmaci/aifalist.h"
#include "farmaci/tfrmelencofarmaci.h"
#include "farmacifixture.h"
#include "prescrizioni/tfrmprescrizioni.h"
#include "ricette/ricettefixture.h"

#include <QAbstractItemModel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

using namespace tarvola;
using namespace tarvola::testing;

namespace {

// AIFA's files as AIFA published them (the registry a sample in its exact format).
QString aifaFolder() {
    // The path is fixed at build time by concatenating the TARVOLA_SOURCE_DIR string literal with
    // the folder's relative path, so that macro must expand to a string literal.
    return QStringLiteral(TARVOLA_SOURCE_DIR "/../shared/data/aifa");
}

// Used as the QTRY timeout in importThroughTheWindow. It is far above the expected time so a slow
// machine does not fail the test.
constexpr int importBound = 120000; // ms: the import of the sample files takes a second

const QString firma = QStringLiteral("041399015");     // ATORVASTATINA F.I.R.M.A. 10 mg, class A
const QString myfortic = QStringLiteral("036511032");  // group F6C, reference price 83,48
const QString quietalin = QStringLiteral("099900011"); // only in the registry: class C

QTableView* grid(QWidget* w, const char* name) {
    // Finds the window's QTableView child with that object name through the fixture's control
    // helper.
    return control<QTableView>(w, QString::fromLatin1(name));
}

// The texts of a grid's column, top to bottom.
QStringList column(QTableView* view, int col) {
    // Reads each row's display text through the model, not the view. Rows scrolled out of sight
    // are included.
    QStringList texts;
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        texts << m->index(r, col).data().toString();
    return texts;
}

QStringList headings(QTableView* view) {
    // Display texts of the horizontal header, left to right, as the user sees them above the
    // columns.
    QStringList texts;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        texts << view->model()->headerData(c, Qt::Horizontal).toString();
    return texts;
}

// Waits until the list shows what txtCerca holds (the search runs at every key).
bool searched(QWidget* w, const QString& typed, const aifa::DrugList& list) {
    // The expected count comes from running the same search on the list the test loaded itself.
    // The check therefore follows the list's own matching rules instead of fixed numbers.
    const int expected = int(list.search(typed).size());
    // Exactly one gives the singular label. Any other count, zero included, is written with
    // Italian digit grouping and "confezioni", so 1234 packs read "1.234 confezioni".
    const QString count = expected == 1 ? QStringLiteral("1 confezione")
                                        : QLocale(QLocale::Italian).toString(expected) +
                                              QStringLiteral(" confezioni");
    auto* found = control<QLabel>(w, QStringLiteral("lblTrovate"));
    return QTest::qWaitFor(
        [&] {
            // Both the label and the grid's row count must match. Passing on the label alone could
            // let a check run against a grid the search had not yet filled.
            return found->text() == count && grid(w, "grdElenco")->model()->rowCount() == expected;
        },
        5000);
}

// Selects the row of grdElenco holding the pack with that AIC.
bool selectPack(QWidget* w, const QString& aic) {
    QTableView* view = grid(w, "grdElenco");
    // Column 6 is the AIC column, as the headings checked in drugEditorFillsTheCardFromThePack
    // show.
    const int row = int(column(view, 6).indexOf(aic));
    if (row < 0)
        return false;
    // Setting the current index on column 0 selects the row. This is what later "Usa" and the
    // equivalents grid react to.
    view->setCurrentIndex(view->model()->index(row, 0));
    return true;
}

void search(QWidget* w, const QString& typed) {
    auto* edit = control<QLineEdit>(w, QStringLiteral("txtCerca"));
    // Clearing first means the typed text is the whole search rather than an addition to what the
    // field held.
    edit->clear();
    // Typed key by key, so the search that runs at each key is exercised instead of a single text
    // change.
    typeText(edit, typed);
}

void press(QWidget* w, const char* name) {
    // click() emits clicked before returning, so whatever the button does has started when press
    // returns.
    control<QPushButton>(w, QString::fromLatin1(name))->click();
}

} // namespace

// The list is built once from AIFA's files into m_built and loaded into m_list. Each test copies
// that file into a program folder of its own and uses m_list to know what the window should show.
class TestElencoFarmaci : public QObject {
    Q_OBJECT

    QTemporaryDir m_built;
    aifa::DrugList m_list;

    // Gives a program folder the list built from AIFA's files.
    void installList(const QTemporaryDir& dir) {
        // QFile::copy does not overwrite an existing file, so each program folder must not hold a
        // list already.
        const QString name = QString::fromLatin1(aifa::listFileName);
        QVERIFY(QFile::copy(m_built.filePath(name), dir.filePath(name)));
    }

private slots:
    // Runs once before every other slot. If the import fails, every test would open windows
    // without a list, so it stops here with the import's own message.
    void initTestCase() {
        const aifa::ImportOutcome built = aifa::importFolder(
            aifaFolder(), m_built.filePath(QString::fromLatin1(aifa::listFileName)));
        QVERIFY2(built.ok, qPrintable(built.message));
        m_list = aifa::DrugList::load(m_built.filePath(QString::fromLatin1(aifa::listFileName)));
        QVERIFY(!m_list.isEmpty());
    }

    void drugEditorFillsTheCardFromThePack() {
        FarmaciFixture f;
        installList(f.dir);
        QVERIFY(f.open());
        // Typed in lower case. The window starts its search from this text, and after "Usa" the
        // name is replaced by the list's upper-case form.
        f.setText(QStringLiteral("txtFarmaco"), QStringLiteral("atorvastatina f.i.r.m.a."));
        // What the list has nothing for stays as typed; the AIFA note is in none of the lists.
        f.setText(QStringLiteral("txtRegime"), QStringLiteral("REGIME MIO"));
        f.setText(QStringLiteral("txtNotaAifa"), QStringLiteral("13"));
        f.setText(QStringLiteral("txtIndicazioni"), QStringLiteral("IPERCOLESTEROLEMIA"));
        QString tag, typed;
        QStringList grdHeadings;
        QCOMPARE(
            openedBy([&] { f.click(QStringLiteral("cmdElenco")); },
                     [&](QWidget* w) {
                         QCOMPARE(w->windowTitle(),
                                  QStringLiteral(" Tarvola 3.0 - Elenco nazionale dei farmaci"));
                         // lblMemory holds the opener's tag: "farmaci" here, a line's name when a
                         // prescription opens the list. It stays hidden from the user.
                         tag = control<QLabel>(w, QStringLiteral("lblMemory"))->text();
                         QVERIFY(!control<QLabel>(w, QStringLiteral("lblMemory"))->isVisible());
                         auto* cerca = control<QLineEdit>(w, QStringLiteral("txtCerca"));
                         typed = cerca->text();
                         // What the card holds is a start: typing goes on after it.
                         QCOMPARE(w->focusWidget(), cerca);
                         // No selection and the cursor at the end, so the next key adds to the
                         // card's text instead of replacing it.
                         QVERIFY(!cerca->hasSelectedText());
                         QCOMPARE(cerca->cursorPosition(), int(typed.size()));
                         // The window searches at once for what it was opened with, before any key
                         // is pressed.
                         QVERIFY(searched(w, typed, m_list));
                         grdHeadings = headings(grid(w, "grdElenco"));
                         QVERIFY(selectPack(w, firma));
                         press(w, "cmdUsa");
                         // "Usa" closes the list window after handing the pack to the card.
                         QVERIFY(!w->isVisible());
                     }),
            QStringLiteral("TfrmElencoFarmaci"));
        QCOMPARE(tag, QStringLiteral("farmaci"));
        QCOMPARE(typed, QStringLiteral("atorvastatina f.i.r.m.a."));
        QCOMPARE(grdHeadings, (QStringList{QStringLiteral("Farmaco"), QStringLiteral("Confezione"),
                                           QStringLiteral("Principio attivo"),
                                           QStringLiteral("Classe"), QStringLiteral("Prezzo €"),
                                           QStringLiteral("Titolare"), QStringLiteral("AIC")}));
        // The registry's texts, the class list's class and the later list's price.
        const QString description = QStringLiteral(
            "10 MG COMPRESSE RIVESTITE CON FILM 10 COMPRESSE IN BLISTER PA/AL/PVC-AL");
        QCOMPARE(f.text(QStringLiteral("txtFarmaco")), QStringLiteral("ATORVASTATINA F.I.R.M.A."));
        QCOMPARE(f.text(QStringLiteral("txtConfezione")), description.left(50).trimmed());
        QCOMPARE(f.text(QStringLiteral("txtProduttore")), QStringLiteral("F.I.R.M.A. S.P.A."));
        QCOMPARE(f.text(QStringLiteral("txtPrincipio")),
                 QStringLiteral("ATORVASTATINA CALCIO TRIIDRATO"));
        QCOMPARE(f.text(QStringLiteral("txtCodMin")), firma);
        QCOMPARE(f.text(QStringLiteral("txtClasse")), QStringLiteral("A"));
        QCOMPARE(f.text(QStringLiteral("txtAtc")), QStringLiteral("C10AA05"));
        QCOMPARE(f.text(QStringLiteral("txtForma")),
                 QStringLiteral("COMPRESSA RIVESTITA CON FILM"));
        // The price comes from a different list than the texts above it, so the card merges what
        // the lists say about one AIC.
        QCOMPARE(f.text(QStringLiteral("txtPrezzo")), QStringLiteral("2,14"));
        QCOMPARE(f.text(QStringLiteral("txtTipoRic")), QStringLiteral("RR"));
        QCOMPARE(f.text(QStringLiteral("txtRegime")), QStringLiteral("REGIME MIO"));
        QCOMPARE(f.text(QStringLiteral("txtNotaAifa")), QStringLiteral("13"));
        QCOMPARE(f.text(QStringLiteral("txtIndicazioni")), QStringLiteral("IPERCOLESTEROLEMIA"));
        // Only "Salva" stores the card.
        QCOMPARE(f.position(), QString());
        QCOMPARE(f.stored(), QByteArray());
        QVERIFY(f.fake.messages.shown.isEmpty());
    }

    void packsFromOneListKeepTheCardsOtherTexts_data() {
        QTest::addColumn<QString>("aic");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("price");  // txtPrezzo after "Usa", "9,99" before
        QTest::addColumn<QString>("regime"); // txtRegime after, "REGIME MIO" before
        QTest::addColumn<QString>("drugClass");
        // The registry pack has no price and no note, so the card keeps the 9,99 and the regime
        // typed before. The class C comes from the list.
        QTest::newRow("registry only: no price, class C") << quietalin << "quietalin"
                                                          << "9,99"
                                                          << "REGIME MIO"
                                                          << "C";
        // This pack's price 157,49 and its note replace the card's texts. This is the same note
        // transparencyNote counts in the reader's test.
        QTest::newRow("transparency list: its note")
            << myfortic << "myfortic 180"
            << "157,49"
            << "In distribuzione diretta da parte delle Regioni"
            << "A";
    }
    void packsFromOneListKeepTheCardsOtherTexts() {
        QFETCH(QString, aic);
        QFETCH(QString, typed);
        QFETCH(QString, price);
        QFETCH(QString, regime);
        QFETCH(QString, drugClass);
        FarmaciFixture f;
        installList(f.dir);
        QVERIFY(f.open());
        f.setText(QStringLiteral("txtFarmaco"), typed);
        f.setText(QStringLiteral("txtPrezzo"), QStringLiteral("9,99"));
        f.setText(QStringLiteral("txtRegime"), QStringLiteral("REGIME MIO"));
        openedBy([&] { f.click(QStringLiteral("cmdElenco")); },
                 [&](QWidget* w) {
                     QVERIFY(searched(w, typed, m_list));
                     QVERIFY(selectPack(w, aic));
                     // A double click is "Usa".
                     QTableView* view = grid(w, "grdElenco");
                     // The single click first gives the grid focus on that cell, so the double
                     // click that follows lands on a focused, selected row.
                     const QRect cell = view->visualRect(view->currentIndex());
                     QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                     // No "Usa" press here: the double click alone must hand the pack over and
                     // close the window, or the checks after openedBy would see the old card.
                     QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                 });
        QCOMPARE(f.text(QStringLiteral("txtCodMin")), aic);
        QCOMPARE(f.text(QStringLiteral("txtPrezzo")), price);
        QCOMPARE(f.text(QStringLiteral("txtRegime")), regime);
        QCOMPARE(f.text(QStringLiteral("txtClasse")), drugClass);
    }

    void equivalentsShowTheGroupCheapestFirst() {
        QTemporaryDir dir;
        FakeServices fake(dir.path());
        installList(dir);
        // The window is built directly, not opened from an editor. setCardTarget stands in for the
        // card and records the AIC and name it receives.
        TfrmElencoFarmaci w(fake.services);
        QStringList used;
        w.setTag(QStringLiteral("farmaci"));
        w.setCardTarget([&](const aifa::Pack& pack) { used << pack.aic << pack.name; });
        QVERIFY(showActive(&w));
        search(&w, QStringLiteral("micofenolico 180"));
        QVERIFY(searched(&w, QStringLiteral("micofenolico 180"), m_list));
        QVERIFY(selectPack(&w, myfortic));
        QTableView* equivalents = grid(&w, "grdEquivalenti");
        QCOMPARE(headings(equivalents),
                 (QStringList{QStringLiteral("Farmaco"), QStringLiteral("Confezione"),
                              QStringLiteral("Titolare"), QStringLiteral("Prezzo €"),
                              QStringLiteral("Differenza €")}));
        // The label shows the reference price of the selected pack's group, which is a different
        // figure from the pack's own price.
        QCOMPARE(control<QLabel>(&w, QStringLiteral("lblRiferimento"))->text(),
                 QStringLiteral("Prezzo di riferimento SSN: 83,48 €"));
        const QStringList names = column(equivalents, 0);
        const QStringList prices = column(equivalents, 3);
        const QStringList differences = column(equivalents, 4);
        QVERIFY(names.size() >= 2);
        QVERIFY(names.contains(QStringLiteral("MYFORTIC")));
        QVERIFY(names.contains(QStringLiteral("ACIDO MICOFENOLICO ACCORD")));
        // An empty price passes in any position past the first. Prices are normalized without
        // thousands separators, so swapping ',' for '.' gives a number the C locale reads.
        for (qsizetype i = 1; i < prices.size(); ++i) {
            const auto amount = [](const QString& p) {
                return QLocale::c().toDouble(QString(p).replace(u',', u'.'));
            };
            QVERIFY2(prices[i].isEmpty() || amount(prices[i - 1]) <= amount(prices[i]),
                     qPrintable(prices.join(u' ')));
        }
        // The cheapest equivalent is priced at the reference itself.
        QCOMPARE(prices.front(), QStringLiteral("83,48"));
        // MYFORTIC costs 157,49 and the reference is 83,48, so the difference column shows 157,49
        // − 83,48 = 74,01.
        QCOMPARE(differences[names.indexOf(QStringLiteral("MYFORTIC"))], QStringLiteral("74,01"));
        QCOMPARE(differences[names.indexOf(QStringLiteral("ACIDO MICOFENOLICO ACCORD"))],
                 QStringLiteral("0,00"));

        // "Usa" takes the pack last selected, here in the equivalents.
        const int accord = int(names.indexOf(QStringLiteral("ACIDO MICOFENOLICO ACCORD")));
        // Selecting in the equivalents after the main grid makes that the last selection, and
        // "Usa" hands over that pack instead of the one chosen in grdElenco.
        equivalents->setCurrentIndex(equivalents->model()->index(accord, 0));
        press(&w, "cmdUsa");
        QCOMPARE(used, (QStringList{QStringLiteral("043305034"),
                                    QStringLiteral("ACIDO MICOFENOLICO ACCORD")}));
        QVERIFY(!w.isVisible());
    }

    void packWithoutGroupHasNoEquivalents() {
        QTemporaryDir dir;
        FakeServices fake(dir.path());
        installList(dir);
        TfrmElencoFarmaci w(fake.services);
        // The search text is set before showing, so the window opens already searched, without
        // typing.
        w.setSearchText(QStringLiteral("quietalin"));
        QVERIFY(showActive(&w));
        QVERIFY(searched(&w, QStringLiteral("quietalin"), m_list));
        QVERIFY(selectPack(&w, quietalin));
        QCOMPARE(grid(&w, "grdEquivalenti")->model()->rowCount(), 0);
        // Without a group, the label stays empty rather than showing a price of zero.
        QCOMPARE(control<QLabel>(&w, QStringLiteral("lblRiferimento"))->text(), QString());
    }

    void countAndKeys_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("count");
        // An empty search lists nothing rather than the whole list.
        QTest::newRow("nothing typed") << ""
                                       << "0 confezioni";
        // A complete nine-digit AIC finds exactly its one pack, written with the singular label.
        QTest::newRow("a whole AIC") << "041399015"
                                     << "1 confezione";
        QTest::newRow("nothing found") << "zzzyyyxxx"
                                       << "0 confezioni";
    }
    void countAndKeys() {
        QFETCH(QString, typed);
        QFETCH(QString, count);
        QTemporaryDir dir;
        FakeServices fake(dir.path());
        installList(dir);
        TfrmElencoFarmaci w(fake.services);
        QVERIFY(showActive(&w));
        // The search field has focus as soon as the window is shown, so typing can start at once.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtCerca"));
        search(&w, typed);
        QVERIFY(searched(&w, typed, m_list));
        QCOMPARE(control<QLabel>(&w, QStringLiteral("lblTrovate"))->text(), count);
        // "Usa" is enabled only while at least one pack is listed.
        QCOMPARE(control<QPushButton>(&w, QStringLiteral("cmdUsa"))->isEnabled(),
                 count != QStringLiteral("0 confezioni"));
        // Enter moves on and never uses a pack; Esc closes the window.
        pressEnter(QApplication::focusWidget());
        // Enter in the search field only moves focus to the grid. The window stays open and no
        // pack is used.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("grdElenco"));
        QVERIFY(w.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // Esc closes the window as rejected, so the opener takes no pack.
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void prescriptionLineTakesThePackThroughTheDrugSearch_data() {
        QTest::addColumn<bool>("red");
        QTest::addColumn<int>("line");
        // The red form has nine lines; the other editor has seven. Each row picks a line number
        // inside its form's range.
        QTest::newRow("red prescription, line 3") << true << 3;
        QTest::newRow("prescription, line 5") << false << 5;
    }
    void prescriptionLineTakesThePackThroughTheDrugSearch() {
        QFETCH(bool, red);
        QFETCH(int, line);
        // Each editor over a program folder of its own holding the list.
        std::unique_ptr<RicetteFixture> r;
        QTemporaryDir prescDir;
        FakeServices prescFake(prescDir.path());
        std::unique_ptr<TfrmPrescrizioni> prescriptions;
        std::unique_ptr<FormAccess> form;
        // Points at the program folder of whichever editor runs, so the list is installed where
        // that editor looks for it.
        const QTemporaryDir* dir = &prescDir;
        if (red) {
            r = std::make_unique<RicetteFixture>();
            QVERIFY(r->open());
            dir = &r->dir;
            form = std::make_unique<FormAccess>(&r->window);
        } else {
            prescriptions = std::make_unique<TfrmPrescrizioni>(prescFake.services);
            // The prescriptions editor is opened on a year file in its own folder before its line
            // buttons can be clicked.
            prescriptions->openYear(prescDir.filePath(QStringLiteral("2024.med")),
                                    QStringLiteral("2024"));
            QVERIFY(showActive(prescriptions.get()));
            form = std::make_unique<FormAccess>(prescriptions.get());
        }
        installList(*dir);
        const int lines = red ? 9 : 7;
        // Every line gets a distinct text, so the final check can show that only the chosen line
        // changed.
        for (int n = 1; n <= lines; ++n)
            form->setText(runName(QStringLiteral("txtPresc"), n), QStringLiteral("RIGO %1").arg(n));
        // Each form opens the drug search through a differently named button per line, and the tag
        // the list receives differs the same way.
        const QString opener = red ? runName(QStringLiteral("impPresc"), line)
                                   : runName(QStringLiteral("impFarmaci"), line);
        QString tag;
        bool searchClosed = false;
        QCOMPARE(
            openedBy([&] { form->click(opener); },
                     [&](QWidget* search) {
                         typeText(control<QLineEdit>(search, QStringLiteral("txtFarmaco")),
                                  QStringLiteral("atorvastatina f.i.r.m.a."));
                         QCOMPARE(
                             openedBy(
                                 [&] {
                                     press(search, "cmdElenco");
                                     // Records whether the drug search window is already hidden
                                     // once pressing its "Elenco" button returns.
                                     searchClosed = !search->isVisible();
                                 },
                                 [&](QWidget* w) {
                                     tag = control<QLabel>(w, QStringLiteral("lblMemory"))->text();
                                     QVERIFY(searched(w, QStringLiteral("atorvastatina f.i.r.m.a."),
                                                      m_list));
                                     QVERIFY(selectPack(w, firma));
                                     press(w, "cmdUsa");
                                 }),
                             QStringLiteral("TfrmElencoFarmaci"));
                     }),
            QStringLiteral("TfrmTrovaFarmaci"));
        // The tag names the prescription line, not "farmaci", so the chosen pack goes back to that
        // line.
        QCOMPARE(tag, red ? runName(QStringLiteral("presc_"), line)
                          : runName(QStringLiteral("presc"), line));
        QVERIFY(searchClosed);
        // The line gets the name, a blank and the full description as one text.
        const QString whole = QStringLiteral("ATORVASTATINA F.I.R.M.A. 10 MG COMPRESSE RIVESTITE "
                                             "CON FILM 10 COMPRESSE IN BLISTER PA/AL/PVC-AL");
        const int room = form->edit(runName(QStringLiteral("txtPresc"), line))->maxLength();
        // The line keeps only as many characters as its field allows. On the red form that is
        // fewer than the whole text, so the text is cut at maxLength.
        if (red)
            QVERIFY(room < whole.size()); // the red form's line takes only the beginning
        for (int n = 1; n <= lines; ++n)
            QCOMPARE(form->text(runName(QStringLiteral("txtPresc"), n)),
                     n == line ? whole.left(room) : QStringLiteral("RIGO %1").arg(n));
    }

    void drugSearchFillsTheCardWithItsTag() {
        FarmaciFixture f;
        installList(f.dir);
        QVERIFY(f.open());
        QString tag;
        // "Trova" on the drug editor opens the search window, and its "Elenco" opens the list. The
        // tag is still "farmaci" because the card is the target.
        openedBy([&] { f.click(QStringLiteral("cmdTrova")); },
                 [&](QWidget* search) {
                     typeText(control<QLineEdit>(search, QStringLiteral("txtFarmaco")),
                              QStringLiteral("quietalin"));
                     openedBy([&] { press(search, "cmdElenco"); },
                              [&](QWidget* w) {
                                  tag = control<QLabel>(w, QStringLiteral("lblMemory"))->text();
                                  QVERIFY(searched(w, QStringLiteral("quietalin"), m_list));
                                  QVERIFY(selectPack(w, quietalin));
                                  press(w, "cmdUsa");
                              });
                     // Once the pack is used, the search window is closed too, not left behind the
                     // card.
                     QVERIFY(!search->isVisible());
                 });
        QCOMPARE(tag, QStringLiteral("farmaci"));
        QCOMPARE(f.text(QStringLiteral("txtFarmaco")), QStringLiteral("QUIETALIN"));
        QCOMPARE(f.text(QStringLiteral("txtConfezione")),
                 QStringLiteral("1 MG COMPRESSE 20 COMPRESSE"));
        QCOMPARE(f.text(QStringLiteral("txtCodMin")), quietalin);
        // As with "Elenco" on the card, taking a pack through the search stores nothing.
        QCOMPARE(f.position(), QString());
    }

    void withoutAListTheWindowSaysWhereTheFilesAre_data() {
        QTest::addColumn<QByteArray>("listFile"); // empty: none
        QTest::addColumn<bool>("problem");
        // With no list file, load reports no problem; with a file that is not a list, it reports
        // one. The window's hint must show that problem text.
        QTest::newRow("no list yet") << QByteArray() << false;
        QTest::newRow("a damaged list") << QByteArray("not a list of packs\n") << true;
    }
    void withoutAListTheWindowSaysWhereTheFilesAre() {
        QFETCH(QByteArray, listFile);
        QFETCH(bool, problem);
        QTemporaryDir dir;
        FakeServices fake(dir.path());
        if (!listFile.isEmpty()) {
            // The file is written only for the damaged case. The other case leaves the program
            // folder without any list.
            QFile file(dir.filePath(QString::fromLatin1(aifa::listFileName)));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(listFile) == listFile.size());
        }
        TfrmElencoFarmaci w(fake.services);
        QVERIFY(showActive(&w));
        auto* how = control<QLabel>(&w, QStringLiteral("lblSenzaElenco"));
        QVERIFY(how->isVisible());
        // The hint must name each place and file the user needs to build a list, and the button
        // that starts the import.
        for (const char* piece : {"www.aifa.gov.it", "Liste dei farmaci", "classe A", "classe H",
                                  "lista di trasparenza", "Dati aperti", "confezioni_fornitura.csv",
                                  "Aggiorna elenco..."})
            QVERIFY2(how->text().contains(QString::fromUtf8(piece)), piece);
        const QString why =
            aifa::DrugList::load(dir.filePath(QString::fromLatin1(aifa::listFileName))).problem();
        QCOMPARE(!why.isEmpty(), problem);
        if (problem)
            QVERIFY(how->text().contains(why.toHtmlEscaped()));
        // Without a list, the grid is hidden, "Usa" is disabled and no message box appears. Only
        // the hint and the update button stay usable.
        QVERIFY(!grid(&w, "grdElenco")->isVisible());
        QVERIFY(control<QPushButton>(&w, QStringLiteral("cmdAggiorna"))->isEnabled());
        QCOMPARE(control<QPushButton>(&w, QStringLiteral("cmdAggiorna"))->text(),
                 QStringLiteral("Aggiorna elenco..."));
        QVERIFY(!control<QPushButton>(&w, QStringLiteral("cmdUsa"))->isEnabled());
        QCOMPARE(control<QLabel>(&w, QStringLiteral("lblFonte"))->text(),
                 QStringLiteral("Fonte: AIFA, dati aperti (CC BY 4.0)"));
        QVERIFY(fake.messages.shown.isEmpty());
    }

    void importThroughTheWindow_data() {
        QTest::addColumn<bool>("aifaFiles"); // the folder chosen holds AIFA's files
        QTest::newRow("AIFA's files") << true;
        QTest::newRow("a folder without them") << false;
    }
    void importThroughTheWindow() {
        QFETCH(bool, aifaFiles);
        QTemporaryDir dir, empty;
        FakeServices fake(dir.path());
        // The fake folder dialog answers the first start with this folder: AIFA's files or an
        // empty one.
        fake.fileDialog.results = {aifaFiles ? aifaFolder() : empty.path()};
        TfrmElencoFarmaci w(fake.services);
        QVERIFY(showActive(&w));
        press(&w, "cmdAggiorna");
        QCOMPARE(fake.fileDialog.starts.size(), 1);
        // The import runs on its own thread: the window shows its progress and waits for it.
        QVERIFY(w.importing());
        QVERIFY(control<QProgressBar>(&w, QStringLiteral("barAggiorna"))->isVisible());
        QVERIFY(!control<QPushButton>(&w, QStringLiteral("cmdChiudi"))->isEnabled());
        // Esc must not close the window while the import is running.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        // The single message box closes the import, so waiting for it waits for the thread's end.
        QTRY_VERIFY_WITH_TIMEOUT(!fake.messages.shown.isEmpty(), importBound);
        QVERIFY(!w.importing());
        QCOMPARE(fake.messages.shown.size(), 1);
        const RecordingMessages::Shown shown = fake.messages.shown.front();
        QVERIFY(!control<QProgressBar>(&w, QStringLiteral("barAggiorna"))->isVisible());
        QVERIFY(control<QPushButton>(&w, QStringLiteral("cmdChiudi"))->isEnabled());
        const QString listPath = dir.filePath(QString::fromLatin1(aifa::listFileName));
        auto* source = control<QLabel>(&w, QStringLiteral("lblFonte"));
        if (!aifaFiles) {
            QCOMPARE(shown.kind, MessageKind::Warning);
            // A failed import writes no list file and leaves the window showing the hint and the
            // bare source label.
            QVERIFY(!QFile::exists(listPath));
            QVERIFY(control<QLabel>(&w, QStringLiteral("lblSenzaElenco"))->isVisible());
            QCOMPARE(source->text(), QStringLiteral("Fonte: AIFA, dati aperti (CC BY 4.0)"));
            return;
        }
        QCOMPARE(shown.kind, MessageKind::Information);
        // The success message names each file the import read.
        for (const char* file :
             {"Classe_A_per_principio_attivo_15-12-2020.csv",
              "Lista_farmaci_equivalenti_2021-11-15.csv", "confezioni_fornitura_campione.csv"})
            QVERIFY2(shown.text.contains(QString::fromLatin1(file)), qPrintable(shown.text));
        // Built from the same folder as initTestCase, the installed list must hold as many packs
        // as m_list.
        QCOMPARE(aifa::DrugList::load(listPath).size(), m_list.size());
        QVERIFY(source->text().startsWith(QStringLiteral("Fonte: AIFA, dati aperti (CC BY 4.0)")));
        // The source label adds each list's date from its file, written day/month/year: 15/12/2020
        // for class A and 15/11/2021 for the transparency list.
        QVERIFY2(source->text().contains(QStringLiteral("Classe A del 15/12/2020")),
                 qPrintable(source->text()));
        QVERIFY(source->text().contains(QStringLiteral("Lista di trasparenza del 15/11/2021")));
        // The list is there at once.
        QVERIFY(grid(&w, "grdElenco")->isVisible());
        // The freshly built list can be searched without reopening the window.
        search(&w, QStringLiteral("quietalin"));
        QVERIFY(searched(&w, QStringLiteral("quietalin"), m_list));
        QVERIFY(selectPack(&w, quietalin));
    }

    void cancelledFolderChoiceChangesNothing() {
        QTemporaryDir dir;
        FakeServices fake(dir.path());
        TfrmElencoFarmaci w(fake.services);
        QVERIFY(showActive(&w));
        // No folder is queued in the fake dialog, so its choice comes back empty, as if cancelled.
        // The window must start no import and show no message.
        press(&w, "cmdAggiorna");
        QCOMPARE(fake.fileDialog.starts.size(), 1);
        QVERIFY(!w.importing());
        QVERIFY(!control<QProgressBar>(&w, QStringLiteral("barAggiorna"))->isVisible());
        QVERIFY(fake.messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestElencoFarmaci)
#include "tst_elencofarmaci.moc"
