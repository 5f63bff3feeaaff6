// The drug export: its grid columns, the joined Minsan code and class, and the sheet it writes.

#include "farmaci/tfrmexpfarmaci.h"
#include "farmacifixture.h"
#include "support/calc.h"
#include "support/sheetcolumns.h"

#include <QTableView>
#include <QToolButton>

using namespace tarvola;
using namespace tarvola::testing;

namespace {

// The sheet's columns in order, as the spreadsheet users know them.
constexpr SheetColumn columns[] = {
    {"colFarmaco", "Nome farmaco", 250},
    {"colProduttore", "Produttore", 250},
    {"colPrincipio", "Principio attivo", 250},
    {"colComposizione", "Composizione", 250},
    {"colCategoria", "Categoria", 250},
    {"colTipoRic", "Tipo ricetta", 250},
    {"colCodMin", "Codice Minsan", 250},
    {"colNotaAifa", "Nota AIFA", 200},
    {"colAtc", "ATC", 200},
    {"colForma", "Forma farmaceutica", 250},
    {"colRegime", "Regime S.S.N.", 250},
    {"colDurata", "Durata trattamento", 250},
    {"colPeriodo", "Periodo validità", 250},
    {"colDosaggioBam", "Dosaggio bambini", 250},
    {"colDosaggioAdu", "Dosaggio adulti", 250},
    {"colDosaggioAnz", "Dosaggio anziani", 250},
    {"colConservazione", "Conservazione", 250},
    {"colConfezione", "Confezione", 250},
    {"colPrezzo", "Prezzo in euro", 200},
    {"colIndicazioni", "Indicazioni", 300},
    {"colControindicazioni", "Controindicazioni", 300},
    {"colInterazioni", "Interazioni", 300},
    {"colAvvertenze", "Avvertenze speciali", 300},
    {"colAnnotazioni", "Annotazioni", 300},
    {"colDaOrdinare", "Da ordinare", 120},
};
// Index of "colCodMin" in columns, counting from 0 (colFarmaco is 0, colTipoRic 5), so it must
// move with any change to the table's order; the Calc test also reads codMinColumn + 1 as the
// "Nota AIFA" cell.
constexpr int codMinColumn = 6;

} // namespace

// Each slot builds its own FarmaciFixture and window, so no archive, directory or queued answer
// passes from one test to the next.
class TestExpFarmaci : public QObject {
    Q_OBJECT
private slots:
    void gridHasTheDrugColumns() {
        FarmaciFixture f;
        TfrmExpFarmaci w(f.fake.services);
        QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio farmaci in Microsoft Excel"));
        // The grid's columns are compared only after show().
        w.show();
        compareGridColumns(&w, columns);
        // An empty archive shows the ten designed rows.
        QCOMPARE(w.rowCount(), 10);
    }

    // Each row gives a card's CodMin and Classe fields and the Minsan grid cell expected from
    // them: "012745093" and "A" give "012745093 - Classe: A", an empty code leaves no leading
    // space, and an empty class no trailing one.
    void minsanCellJoinsCodeAndClass_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("classe");
        QTest::addColumn<QString>("cell");
        QTest::newRow("both") << QByteArray("012745093") << QByteArray("A")
                              << QStringLiteral("012745093 - Classe: A");
        QTest::newRow("neither") << QByteArray() << QByteArray() << QStringLiteral("- Classe:");
        QTest::newRow("code only")
            << QByteArray("012745093") << QByteArray() << QStringLiteral("012745093 - Classe:");
        QTest::newRow("class only")
            << QByteArray() << QByteArray("C") << QStringLiteral("- Classe: C");
    }
    void minsanCellJoinsCodeAndClass() {
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, classe);
        QFETCH(QString, cell);
        FarmaciFixture f;
        // A single card whose only values besides the name are the two fields under test, so the
        // grid holds exactly one row.
        f.store({DrugCard::listed("OKI").put("CodMin", code).put("Classe", classe)});
        TfrmExpFarmaci w(f.fake.services);
        w.show();
        QCOMPARE(w.rows().size(), 1);
        QCOMPARE(w.rows()[0][codMinColumn], cell);
    }

    void sheetHoldsEveryColumnInOrder() {
        FarmaciFixture f;
        f.store({DrugCard::listed("TACHIPIRINA & C.", "COMPRESSE", "5,90")
                     .put("CodMin", "012745093")
                     .put("Classe", "A")
                     .put("Periodo", cp1252("24 mesi, più"))
                     .ticked(),
                 DrugCard::listed("OKI")});
        TfrmExpFarmaci w(f.fake.services);
        w.show();
        // The fake message boxes use these answers in order; once both are used, the shell is
        // expected to have been asked to open nothing.
        f.fake.messages.answers = {Answer::Yes, Answer::No};
        QTest::mouseClick(control<QToolButton>(&w, QStringLiteral("cmdEsporta")), Qt::LeftButton);
        QVERIFY(f.fake.shell.targets.isEmpty());
        QFile file(f.dir.filePath(QStringLiteral("Archivio_Farmaci.xls")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray sheet = file.readAll();
        // The export is written as "Archivio_Farmaci.xls" in the fixture's directory, with a sheet
        // named "Archivio Farmaci".
        QVERIFY(sheet.contains("<x:Name>Archivio Farmaci</x:Name>"));

        QVERIFY2(sheet.contains(sheetHeader(columns)), sheet.constData());

        // Every cell carries the same left alignment and sdnum attribute, so the expected rows are
        // built from this one pattern.
        const auto cell = [](const QByteArray& text) {
            return "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + text + "</td>";
        };
        // 25 cells in column order: the name with "&" escaped, CodMin at 6, "COMPRESSE" at 9 as
        // the second argument of listed(), Periodo at 12 kept in its cp1252 bytes, the price at 18
        // and the ticked box at 24 as "S\xec".
        const QByteArray first = "<tr>" + cell("TACHIPIRINA &amp; C.") + cell({}).repeated(5) +
                                 cell("012745093 - Classe: A") + cell({}).repeated(2) +
                                 cell("COMPRESSE") + cell({}).repeated(2) +
                                 cell(cp1252("24 mesi, più")) + cell({}).repeated(5) +
                                 cell("5,90") + cell({}).repeated(5) + cell("S\xec") + "</tr>";
        QVERIFY2(sheet.contains(first), sheet.constData());
        // A card with no price and no tick: the price cell reads "0,00" and the last cell "No",
        // and the Minsan cell keeps only its fixed text.
        const QByteArray second = "<tr>" + cell("OKI") + cell({}).repeated(5) + cell("- Classe:") +
                                  cell({}).repeated(11) + cell("0,00") + cell({}).repeated(5) +
                                  cell("No") + "</tr>";
        QVERIFY2(sheet.contains(second), sheet.constData());
    }

    // Calc takes a cell of digits as a number unless the cell says it is text: an AIFA note
    // "01" would become 1, and a price with a thousands point another number.
    void libreOfficeReadsTheCellsAsTheGridShowsThem() {
        FarmaciFixture f;
        // The values Calc could turn into numbers: a Minsan code with a leading zero, the AIFA
        // note "01", the package "0020", and on the second card the price "1.250" with a thousands
        // point.
        f.store({DrugCard::listed("TACHIPIRINA", "COMPRESSE", "12,50")
                     .put("CodMin", "012345678")
                     .put("Classe", "A")
                     .put("NotaAifa", "01")
                     .put("Confezione", "0020"),
                 DrugCard::listed("OKI", {}, "1.250").put("CodMin", "012345678")});
        TfrmExpFarmaci w(f.fake.services);
        w.show();
        f.fake.messages.answers = {Answer::Yes, Answer::No};
        QTest::mouseClick(control<QToolButton>(&w, QStringLiteral("cmdEsporta")), Qt::LeftButton);
        // readWithCalc opens the written file in LibreOffice and returns its rows as text, or
        // reports that the program is missing or an error.
        const CalcSheet calc = readWithCalc(f.dir.filePath(QStringLiteral("Archivio_Farmaci.xls")));
        if (calc.missing)
            QSKIP("LibreOffice (soffice) is not installed: scripts/setup installs it");
        QVERIFY2(calc.error.isEmpty(), qPrintable(calc.error));
        // One header row and one row per card.
        QCOMPARE(calc.rows.size(), 3);
        QCOMPARE(calc.rows[1][codMinColumn], QStringLiteral("012345678 - Classe: A"));
        QCOMPARE(calc.rows[2][codMinColumn], QStringLiteral("012345678 - Classe:"));
        QCOMPARE(calc.rows[1][codMinColumn + 1], QStringLiteral("01"));
        // Calc's rows are offset by one from the grid's because of the header, so calc row 1 must
        // equal grid row 0 cell for cell.
        QCOMPARE(calc.rows[1], w.rows()[0]);
        QCOMPARE(calc.rows[2], w.rows()[1]);
    }
};

// QTEST_MAIN supplies main() and runs every private slot of TestExpFarmaci.
QTEST_MAIN(TestExpFarmaci)
#include "tst_expfarmaci.moc"
