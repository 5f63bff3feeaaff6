// The prescription export: the columns of the open year's archive in the grid, the sheet
// it writes under one file name for every year, and that sheet opened by LibreOffice Calc.

#include "prescrizioni/tfrmexpprescrizioni.h"
#include "prescrizionifixture.h"
#include "support/calc.h"
#include "support/sheetcolumns.h"

#include <QTableView>
#include <QToolButton>

using namespace tarvola;
using namespace tarvola::testing;

namespace {

// The sheet's columns in order, as the spreadsheet users know them.
constexpr SheetColumn columns[] = {
    {"colNumFatt", "Prescrizione n.", 200},
    {"colData", "Data emissione", 180},
    {"colLuogo", "Luogo", 250},
    {"colMedico", "Cognome e nome Medico", 250},
    {"colCodFiscMed", "Codice fiscale Medico", 250},
    {"colTipologia", "Tipologia prescrizione", 300},
    {"colPriorita", "Priorità", 250},
    {"colQuesito", "Quesito diagnostico", 300},
    {"colPaziente", "Cognome e nome Paziente", 250},
    {"colSesso", "Sesso", 100},
    {"colDataNasc", "Data di nascita", 180},
    {"colCodFisc", "Codice fiscale", 200},
    {"colRecapito", "Recapito preferenziale", 250},
    {"colTessera", "Tessera sanitaria n.", 250},
    {"colAsl", "ASL di provenienza", 250},
    {"colIndirizzo", "Indirizzo di residenza", 300},
    {"colEsenzione", "Esenzione", 250},
    {"colPresc01", "Prescrizione 1", 300},
    {"colPresc02", "Prescrizione 2", 300},
    {"colPresc03", "Prescrizione 3", 300},
    {"colPresc04", "Prescrizione 4", 300},
    {"colPresc05", "Prescrizione 5", 300},
    {"colPresc06", "Prescrizione 6", 300},
    {"colPresc07", "Prescrizione 7", 300},
};

// A prescription with every exported field, and a header, quantities and notes that stay out.
Prescription full() {
    // listed takes the number, the date, the kind, the patient, the patient's codice fiscale and
    // the contact, which fullCells puts in columns 1, 2, 6, 9, 12 and 13. The ampersand here and
    // the angle brackets of the Quesito must come out escaped in the sheet.
    Prescription p = Prescription::listed("12/2026", "01/03/2026", "Visita & ECG", "ROSSI MARIO",
                                          "RSSMRA80A01H501U", "333 1234567");
    // The practice's name and the second header line belong to no column, and the sheet test
    // checks that Studio Bianchi stays out.
    p.put("StudioMedico", "Studio Bianchi").put("IntRigo02", "Via Roma 1");
    p.put("Luogo", "Milano").put("Medico", "Dott. Bianchi").put("CodFiscMed", "BNCLGU60A01F205X");
    // cp1252 stores the accented texts as single-byte Windows text, while the grid must show them
    // back as Unicode, such as Priorità B.
    p.put("Priorita", cp1252("Priorità B")).put("Quesito", "Dolore <toracico>");
    p.put("Sesso", "M").put("DataNasc", "01/01/1980").put("Tessera", "80380001");
    p.put("Asl", "ASL Lodi").put("Indirizzo", cp1252("Via Verdi 2, Città")).put("Esenzione", "E01");
    p.put("Presc01", "ASPIRINA").put("Presc07", "ECG").put("Quant01", "2").put("Nota01", "dopo");
    // The attachment's file and its description both contain referto, so one absent check in the
    // sheet test covers both.
    p.put("File01", "referto.pdf").put("Desc01", "referto");
    return p;
}

// The cells of full() as the grid shows them.
QStringList fullCells() {
    // The first eighteen cells in column order, from Prescrizione n. to Prescrizione 1. They are
    // decoded as UTF-8 because the literals with accents are written that way.
    const char* texts[] = {"12/2026",
                           "01/03/2026",
                           "Milano",
                           "Dott. Bianchi",
                           "BNCLGU60A01F205X",
                           "Visita & ECG",
                           "Priorità B",
                           "Dolore <toracico>",
                           "ROSSI MARIO",
                           "M",
                           "01/01/1980",
                           "RSSMRA80A01H501U",
                           "333 1234567",
                           "80380001",
                           "ASL Lodi",
                           "Via Verdi 2, Città",
                           "E01",
                           "ASPIRINA"};
    QStringList cells;
    for (const char* t : texts)
        cells << QString::fromUtf8(t);
    // Prescrizione 2 to 6 are empty and Prescrizione 7 holds ECG. That brings the list to the 24
    // columns: 18 + 5 + 1.
    cells << QString() << QString() << QString() << QString() << QString() << QStringLiteral("ECG");
    return cells;
}

// One export window over a year's archive, built from the fixture's services and parented to the
// fixture's editor. Each instance holds its own window, so a test can keep two years open at once.
struct Export {
    // The year defaults to 2024, the archive that the fixture's store fills when no year is given.
    explicit Export(PrescrizioniFixture& f, const QString& year = QStringLiteral("2024"))
        : window(f.fake.services, &f.window) {
        window.setArchive(f.archive(year));
        window.show();
    }
    // Clicks Esporta. The message answers that a test sets before the click are consumed by the
    // questions the export asks.
    void run() {
        QTest::mouseClick(control<QToolButton>(&window, QStringLiteral("cmdEsporta")),
                          Qt::LeftButton);
    }
    TfrmExpPrescrizioni window;
};

} // namespace

class TestExpPrescrizioni : public QObject {
    Q_OBJECT
private slots:
    void gridHasThePrescriptionColumns() {
        PrescrizioniFixture f;
        Export x(f);
        // The title starts with a space, as the editor's own title does.
        QCOMPARE(x.window.windowTitle(),
                 QStringLiteral(" Esporta archivio prescrizioni in Microsoft Excel"));
        compareGridColumns(&x.window, columns);
        QCOMPARE(x.window.rowCount(), 10);   // an empty archive: the designed rows
        QVERIFY(QFile::exists(f.archive())); // created empty by the loading
    }

    void gridShowsTheOpenYearOnly() {
        PrescrizioniFixture f;
        // Two records go in the default archive and one in 2023's. Each window must list only the
        // records of the year it was given.
        f.store({full(), Prescription::listed("13/2026")});
        f.store({Prescription::listed("1/2023")}, QStringLiteral("2023"));
        Export x(f);
        const QList<QStringList> rows = x.window.rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], fullCells());
        QCOMPARE(rows[1][0], QStringLiteral("13/2026"));
        Export other(f, QStringLiteral("2023"));
        QCOMPARE(other.window.rows().size(), 1);
        QCOMPARE(other.window.rows()[0][0], QStringLiteral("1/2023"));
    }

    void sheetHoldsEveryColumnInOrder() {
        PrescrizioniFixture f;
        f.store({full()});
        Export x(f);
        // Two questions come. With both answered Yes, the shell gets the sheet's path wrapped in
        // double quotes, which the next check expects.
        f.fake.messages.answers = {Answer::Yes, Answer::Yes};
        x.run();
        // The sheet's name carries no year, so every year's export writes this one file in the
        // fixture's folder.
        const QString path = f.dir.filePath(QStringLiteral("Archivio_Prescrizioni.xls"));
        QCOMPARE(f.fake.shell.targets, QStringList{u'"' + path + u'"'});
        const QByteArray sheet = readFile(path);
        QVERIFY(sheet.contains("<x:Name>Archivio Prescrizioni</x:Name>"));
        QVERIFY2(sheet.contains(sheetHeader(columns)), sheet.constData());
        // The expected row writes each cell as a left-aligned text cell, with &, < and > turned
        // into entities and the text in Latin-1 bytes. So the à of Priorità B must appear in the
        // sheet as one byte.
        QByteArray row = "<tr>";
        for (const QString& cell : fullCells()) {
            QString escaped = cell;
            // The ampersand is replaced first: done after <, the & of &lt; would turn into
            // &amp;lt;.
            escaped.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
            escaped.replace(u'>', QStringLiteral("&gt;"));
            row += "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + escaped.toLatin1() +
                   "</td>";
        }
        row += "</tr>";
        QVERIFY2(sheet.contains(row), sheet.constData());
        QVERIFY(!sheet.contains("Studio Bianchi"));
        QVERIFY(!sheet.contains("referto"));
        QVERIFY(!sheet.contains("dopo"));

        // Another year replaces the same file.
        f.store({Prescription::listed("1/2023")}, QStringLiteral("2023"));
        Export other(f, QStringLiteral("2023"));
        f.fake.messages.answers = {Answer::Yes, Answer::No};
        other.run();
        // The second run writes over the first run's file, so the file holds 2023's number and no
        // longer 12/2026.
        const QByteArray replaced = readFile(path);
        QVERIFY(replaced.contains("1/2023"));
        QVERIFY(!replaced.contains("12/2026"));
    }

    void libreOfficeReadsTheCellsAsTheGridShowsThem() {
        PrescrizioniFixture f;
        f.store({full(), Prescription::listed("13/2026")});
        Export x(f);
        f.fake.messages.answers = {Answer::Yes, Answer::No};
        x.run();
        const QString sheet = f.dir.filePath(QStringLiteral("Archivio_Prescrizioni.xls"));
        QVERIFY(QFile::exists(sheet));
        // readWithCalc has LibreOffice read the sheet. When soffice is absent the test is skipped
        // instead of failed, and any other trouble comes back in error.
        const CalcSheet calc = readWithCalc(sheet);
        if (calc.missing)
            QSKIP("LibreOffice (soffice) is not installed: scripts/setup installs it");
        QVERIFY2(calc.error.isEmpty(), qPrintable(calc.error));
        const QList<QStringList>& rows = calc.rows;
        // Three rows: the header row, then the two records. The second record's mostly empty cells
        // must read back exactly as the grid's own row.
        QCOMPARE(rows.size(), 3);
        QStringList headers;
        for (const SheetColumn& c : columns)
            headers << QString::fromUtf8(c.header);
        QCOMPARE(rows[0], headers);
        // The cells are compared as strings. A date, a number such as 80380001, or an accent that
        // Calc read in some other way would therefore show up as a mismatch.
        QCOMPARE(rows[1], fullCells());
        QCOMPARE(rows[2], x.window.rows()[1]);
    }
};

QTEST_MAIN(TestExpPrescrizioni)
#include "tst_expprescrizioni.moc"
