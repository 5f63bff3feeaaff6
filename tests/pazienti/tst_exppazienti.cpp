// The patient archive export (25 columns, Pazienti.xls) and the services export of the card
// on screen (96 rows, Prestazioni.xls), each also read back by LibreOffice Calc.

#include "pazienti/tfrmexppazienti.h"
#include "pazienti/tfrmexpprestazioni.h"
#include "pazientifixture.h"
#include "support/calc.h"
#include "support/sheetcolumns.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace tarvola;
using namespace tarvola::testing;
using namespace Qt::StringLiterals;

namespace {

// The 25 columns of the patients sheet in order: grid column name, header text and width.
// compareGridColumns checks the grid against them and sheetHeader builds the header row the file
// must hold. Position matters to the checks below: index 9 is the residence town, 17 the card
// number, 23 and 24 the last two columns.
constexpr SheetColumn columns[] = {
    {"colCognome", "Cognome Paziente", 250},
    {"colNome", "Nome Paziente", 250},
    {"colCodFisc", "Codice fiscale", 250},
    {"colSesso", "Sesso", 120},
    {"colDataNasc", "Data di nascita", 200},
    {"colComuneNasc", "Comune di nascita", 250},
    {"colIva", "Partita IVA", 250},
    {"colIndirizzo", "Via e numero civico", 300},
    {"colCap", "CAP", 120},
    {"colComuneRes", "Comune di residenza", 250},
    {"colTelCasa", "Tel. casa", 250},
    {"colTelUff", "Tel. ufficio", 250},
    {"colTelCel", "Tel. cellulare", 250},
    {"colFax", "Fax", 250},
    {"colRecapito", "Recapito preferenziale", 250},
    {"colEmail", "E-mail", 250},
    {"colOrari", "Giorni e orari preferiti", 300},
    {"colTessera", "Tessera sanitaria n.", 250},
    {"colPagamento", "Modalità di pagamento", 250},
    {"colNote", "Note", 300},
    {"colProtesi", "Protesi", 300},
    {"colHandicap", "Handicap psicomotori", 300},
    {"colMalattie", "Malattie infettive", 300},
    {"colAllergie", "Allergie accertate", 300},
    {"colRaccomandazioni", "Raccomandazioni mediche", 300},
};

// The cell the export writes for every patients column and for the first three services columns.
// The text goes in as given, so callers pass it already HTML-escaped, as in "ROSSI &amp; FIGLI".
QByteArray left(const QByteArray& text) {
    return "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + text + "</td>";
}
// The same cell aligned right, used for the services amount. It carries the same sdnum attribute
// as left, and Calc reads it back as text too (see calc.rows[96]).
QByteArray right(const QByteArray& text) {
    return "<td style=\"text-align: right;\" sdnum=\"1040;0;@\">" + text + "</td>";
}

// Gives an empty array when the file cannot be opened, so a missing export makes the later
// contains and count checks fail instead of stopping the test.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every field a column shows holds its own name, so a column taking the wrong field shows.
PatientCard everyColumn(const QByteArray& surname) {
    PatientCard card;
    // Each listed field holds "v" plus its own name, so Nome holds "vNome". Sesso, Cap and the two
    // provinces are set by the chained puts below, since their capacities (1, 5 and 2) cannot take
    // such a value.
    for (const char* field :
         {"Nome",      "CodFisc",  "DataNasc", "ComuneNasc",     "Iva",  "Indirizzo",
          "ComuneRes", "TelCasa",  "TelUff",   "TelCel",         "Fax",  "Recapito",
          "Email",     "Orari",    "Tessera",  "Pagamento",      "Note", "Protesi",
          "Handicap",  "Malattie", "Allergie", "Raccomandazioni"})
        card.put(QString::fromLatin1(field), QByteArray("v") + field);
    // Only the surname differs from card to card. The provinces have no column of their own: they
    // show up after the towns, as "vComuneNasc FC" and "vComuneRes PG".
    return card.put(u"Cognome"_s, surname)
        .put(u"Sesso"_s, "F")
        .put(u"Cap"_s, "06100")
        .put(u"ProvNasc"_s, "FC")
        .put(u"ProvRes"_s, "PG");
}

} // namespace

class TestExpPazienti : public QObject {
    Q_OBJECT
private slots:
    // Checks the title, the 25 column headers and widths, and that with no stored cards the grid
    // still shows 10 rows.
    void gridHasThePatientColumns() {
        PazientiFixture f;
        TfrmExpPazienti w(f.fake.services);
        QCOMPARE(w.windowTitle(), u" Esporta archivio pazienti in Microsoft Excel"_s);
        w.show();
        compareGridColumns(&w, columns);
        QCOMPARE(w.rowCount(), 10);
    }

    void threeCardsGiveThreeRows() {
        PazientiFixture f;
        // The first surname has an ampersand the sheet must escape. The second ends in a
        // Windows-1252 byte and has an empty residence province. The third is plain.
        f.store({everyColumn("ROSSI & FIGLI"), everyColumn("Bianch\xec").put(u"ProvRes"_s, ""),
                 everyColumn("VERDI")});
        TfrmExpPazienti w(f.fake.services);
        w.show();
        QCOMPARE(w.rowCount(), 3);
        // The town and its province in one column; the cell of an empty province is the
        // town alone, as every cell is written trimmed.
        QCOMPARE(w.rows()[0][9], u"vComuneRes PG"_s);
        QCOMPARE(w.rows()[1][9], u"vComuneRes"_s);
        // The first Yes confirms the export. The second opens the file, which the shell fake
        // records in targets.
        f.fake.messages.answers = {Answer::Yes, Answer::Yes};
        QTest::mouseClick(control<QToolButton>(&w, u"cmdEsporta"_s), Qt::LeftButton);
        const QString path = f.dir.filePath(u"Pazienti.xls"_s);
        // The shell gets the path wrapped in double quotes.
        QCOMPARE(f.fake.shell.targets, QStringList{u'"' + path + u'"'});
        // Unlike the services window, the patients window stays on screen after opening the file.
        QVERIFY(w.isVisible());
        const QByteArray sheet = readFile(path);
        QVERIFY(sheet.contains("<x:Name>Riepilogo Pazienti</x:Name>"));
        // On failure QVERIFY2 prints the whole sheet, here and below.
        QVERIFY2(sheet.contains(sheetHeader(columns)), sheet.constData());
        const QByteArray first =
            "<tr>" + left("ROSSI &amp; FIGLI") + left("vNome") + left("vCodFisc") + left("F") +
            left("vDataNasc") + left("vComuneNasc FC") + left("vIva") + left("vIndirizzo") +
            left("06100") + left("vComuneRes PG") + left("vTelCasa") + left("vTelUff") +
            left("vTelCel") + left("vFax") + left("vRecapito") + left("vEmail") + left("vOrari") +
            left("vTessera") + left("vPagamento") + left("vNote") + left("vProtesi") +
            left("vHandicap") + left("vMalattie") + left("vAllergie") + left("vRaccomandazioni") +
            "</tr>";
        QVERIFY2(sheet.contains(first), sheet.constData());
        QVERIFY(sheet.contains("<tr>" + left("Bianch\xec") + left("vNome")));
        // One header row plus the three cards. Once the archive holds cards there is no padding to
        // ten rows.
        QCOMPARE(sheet.count("<tr>"), 4);

        // Converts the file with LibreOffice. The test is skipped when soffice is missing, but
        // only after the file checks above have run.
        const CalcSheet calc = readWithCalc(path);
        if (calc.missing)
            QSKIP("soffice is not installed");
        QVERIFY2(calc.error.isEmpty(), qPrintable(calc.error));
        QCOMPARE(calc.rows.size(), 4);
        QCOMPARE(calc.rows[0].mid(0, 4), (QStringList{u"Cognome Paziente"_s, u"Nome Paziente"_s,
                                                      u"Codice fiscale"_s, u"Sesso"_s}));
        const QStringList& cells = calc.rows[1];
        // A row read back must have all 25 cells, so no cell is merged or dropped.
        QCOMPARE(cells.size(), 25);
        QCOMPARE(cells.mid(0, 8),
                 (QStringList{u"ROSSI & FIGLI"_s, u"vNome"_s, u"vCodFisc"_s, u"F"_s, u"vDataNasc"_s,
                              u"vComuneNasc FC"_s, u"vIva"_s, u"vIndirizzo"_s}));
        QCOMPARE(cells[8], u"06100"_s);
        QCOMPARE(cells[9], u"vComuneRes PG"_s);
        // The Windows-1252 byte stored in the card reaches Calc as ì.
        QCOMPARE(calc.rows[2].mid(0, 2), (QStringList{u"Bianchì"_s, u"vNome"_s}));
        // The last card's last two columns, at indices 23 and 24, show that nothing is lost at the
        // end of a row.
        QCOMPARE(calc.rows[3].mid(23), (QStringList{u"vAllergie"_s, u"vRaccomandazioni"_s}));
    }

    // Calc takes a cell of digits as a number unless the cell says it is text: a postcode
    // would lose its leading zeros and a 20-digit card number its last digits.
    void libreOfficeKeepsCodesAndNumbersAsTyped() {
        PazientiFixture f;
        f.store({everyColumn("ROSSI")
                     .put(u"Cap"_s, "00184")
                     .put(u"TelCasa"_s, "0612345678")
                     .put(u"TelCel"_s, "3331234567")
                     .put(u"Tessera"_s, "80380000000123456789")
                     .put(u"Iva"_s, "00743110157")
                     .put(u"DataNasc"_s, "05/03/1960")});
        TfrmExpPazienti w(f.fake.services);
        w.show();
        // Yes to the export and No to opening it: only the file is needed.
        f.fake.messages.answers = {Answer::Yes, Answer::No};
        QTest::mouseClick(control<QToolButton>(&w, u"cmdEsporta"_s), Qt::LeftButton);
        const CalcSheet calc = readWithCalc(f.dir.filePath(u"Pazienti.xls"_s));
        if (calc.missing)
            QSKIP("soffice is not installed");
        QVERIFY2(calc.error.isEmpty(), qPrintable(calc.error));
        QVERIFY(calc.rows.size() >= 2);
        const QStringList& cells = calc.rows[1];
        QCOMPARE(cells.size(), 25);
        // Indices follow columns: 4 birth date, 6 partita IVA, 8 CAP, 10 home phone, 12 mobile, 17
        // card number. Each must come back exactly as stored.
        QCOMPARE(cells[4], u"05/03/1960"_s);
        QCOMPARE(cells[6], u"00743110157"_s);
        QCOMPARE(cells[8], u"00184"_s);
        QCOMPARE(cells[10], u"0612345678"_s);
        QCOMPARE(cells[12], u"3331234567"_s);
        QCOMPARE(cells[17], u"80380000000123456789"_s);
    }

    void emptyArchiveExportsTenEmptyRows() {
        PazientiFixture f;
        TfrmExpPazienti w(f.fake.services);
        w.show();
        // Yes to the export, No to opening.
        f.fake.messages.answers = {Answer::Yes, Answer::No};
        QTest::mouseClick(control<QToolButton>(&w, u"cmdEsporta"_s), Qt::LeftButton);
        const QByteArray sheet = readFile(f.dir.filePath(u"Pazienti.xls"_s));
        // With no cards the sheet still holds ten rows of 25 empty left cells, matching the ten
        // empty rows of the grid.
        QCOMPARE(sheet.count("<tr>" + left({}).repeated(25) + "</tr>"), 10);
        // The No answer means nothing was handed to the shell.
        QVERIFY(f.fake.shell.targets.isEmpty());
    }

    void helpNamesThePatients() {
        PazientiFixture f;
        TfrmExpPazienti w(f.fake.services);
        w.show();
        QString shown;
        // openedBy runs the click, lets the second lambda look into the window it opened, and its
        // result is compared with that window's class name.
        QCOMPARE(
            openedBy(
                [&] { QTest::mouseClick(control<QToolButton>(&w, u"cmdGuida"_s), Qt::LeftButton); },
                [&](QWidget* help) {
                    // Each label ends with "|", so the title check below matches a whole label and
                    // not a prefix of a longer one.
                    for (QLabel* l : help->findChildren<QLabel*>())
                        shown += l->text() + u'|';
                    for (QPlainTextEdit* e : help->findChildren<QPlainTextEdit*>())
                        shown += e->toPlainText();
                }),
            u"TfrmGuida"_s);
        QVERIFY2(shown.contains(u"Esportazione archivio pazienti in Microsoft Excel|"_s),
                 qPrintable(shown));
        QVERIFY2(shown.contains(u"Il pulsante Esporta archivio consente di esportare i dati "
                                "anagrafici di tutti i pazienti in un foglio di lavoro"_s),
                 qPrintable(shown));
        QVERIFY(shown.contains(u"assegnandogli un nome qualsiasi."_s));
    }

    // From the editor's services section: the 96 rows on screen, saved or not.
    void servicesExportWritesTheRowsOnScreen() {
        PazientiFixture f;
        // The editor is opened, and the values below are typed but never saved: the export takes
        // what is on screen.
        QVERIFY(f.open());
        f.show(u"DataPrest01"_s, u"02/03/2026"_s);
        f.show(u"OraPrest01"_s, u"09:30"_s);
        // The ampersand and the angle brackets must come out escaped in the cell.
        f.show(u"TipoPrest01"_s, u"Visita & controllo <urgente>"_s);
        f.show(u"ImpPrest01"_s, u"80,00"_s);
        // The last of the 96 rows holds a non-ASCII letter. The sheet holds it as Windows-1252
        // bytes (checked through cp1252).
        f.show(u"TipoPrest96"_s, u"Ecografia più referto"_s);
        f.fake.messages.answers = {Answer::Yes, Answer::Yes};
        QCOMPARE(openedBy([&] { f.click(u"btnEsportaPrest"_s); },
                          [&](QWidget* w) {
                              QCOMPARE(w->windowTitle(),
                                       u" Esporta e stampa dati in Microsoft Excel"_s);
                              // btnStampa writes the file and, on the second Yes, opens it.
                              control<QPushButton>(w, u"btnStampa"_s)->click();
                              // Opening the file closes the window.
                              QVERIFY(!w->isVisible());
                          }),
                 u"TfrmExpPrestazioni"_s);
        const QString path = f.dir.filePath(u"Prestazioni.xls"_s);
        QCOMPARE(f.fake.shell.targets, QStringList{u'"' + path + u'"'});
        const QByteArray sheet = readFile(path);
        QVERIFY(sheet.contains("<x:Name>Riepilogo Prestazioni</x:Name>"));
        QVERIFY(sheet.contains(
            "<tr><td style=\"text-align: left; font-weight: bold;\" width=150>Data</td>"
            "<td style=\"text-align: left; font-weight: bold;\" width=150>Ora</td>"
            "<td style=\"text-align: left; font-weight: bold;\" width=500>Prestazione eseguita "
            "ed esito</td><td style=\"text-align: left; font-weight: bold;\" width=200>Importo"
            "</td></tr>"));
        // Date, time and text go into left cells and the amount into a right cell.
        QVERIFY2(sheet.contains("<tr>" + left("02/03/2026") + left("09:30") +
                                left("Visita &amp; controllo &lt;urgente&gt;") + right("80,00") +
                                "</tr>"),
                 sheet.constData());
        // One header row plus all 96 rows, however many of them hold data.
        QCOMPARE(sheet.count("<tr>"), 97);
        QVERIFY(sheet.contains(cp1252("Ecografia più referto")));
    }

    void servicesOfAnEmptyCardStillGive96Rows() {
        PazientiFixture f;
        QVERIFY(f.open());
        f.fake.messages.answers = {Answer::Yes, Answer::No};
        // The window is built directly with the editor as parent instead of through
        // btnEsportaPrest. It still reads the editor's rows.
        TfrmExpPrestazioni w(f.fake.services, &f.window);
        QVERIFY(showActive(&w));
        control<QPushButton>(&w, u"btnStampa"_s)->click();
        // On No the window stays and nothing is opened.
        QVERIFY(w.isVisible());
        QVERIFY(f.fake.shell.targets.isEmpty());
        const QString path = f.dir.filePath(u"Prestazioni.xls"_s);
        const QByteArray sheet = readFile(path);
        // A new card's amounts show "0,00".
        QCOMPARE(sheet.count("<tr>" + left({}).repeated(3) + right("0,00") + "</tr>"), 96);

        const CalcSheet calc = readWithCalc(path);
        if (calc.missing)
            QSKIP("soffice is not installed");
        QVERIFY2(calc.error.isEmpty(), qPrintable(calc.error));
        // Calc sees the header and the 96 rows.
        QCOMPARE(calc.rows.size(), 97);
        QCOMPARE(calc.rows[0], (QStringList{u"Data"_s, u"Ora"_s, u"Prestazione eseguita ed esito"_s,
                                            u"Importo"_s}));
        // The right-aligned amount is text too, as typed.
        QCOMPARE(calc.rows[96], (QStringList{{}, {}, {}, u"0,00"_s}));
    }

    // Each case runs once for each export window.
    void answersAndFailures_data() {
        QTest::addColumn<bool>("services");
        QTest::newRow("patients") << false;
        QTest::newRow("services") << true;
    }
    void answersAndFailures() {
        QFETCH(bool, services);
        PazientiFixture f;
        QVERIFY(f.open());
        const QString path = f.dir.filePath(services ? u"Prestazioni.xls"_s : u"Pazienti.xls"_s);
        // Either window is held as a QDialog, so the same checks apply to both.
        std::unique_ptr<QDialog> w;
        if (services)
            w = std::make_unique<TfrmExpPrestazioni>(f.fake.services, &f.window);
        else
            w = std::make_unique<TfrmExpPazienti>(f.fake.services);
        QVERIFY(showActive(w.get()));
        // Clicks whichever export button the window has: a push button for the services and a tool
        // button for the patients.
        const auto press = [&] {
            if (services)
                control<QPushButton>(w.get(), u"btnStampa"_s)->click();
            else
                QTest::mouseClick(control<QToolButton>(w.get(), u"cmdEsporta"_s), Qt::LeftButton);
        };
        // No to the confirmation: nothing written.
        f.fake.messages.answers = {Answer::No};
        press();
        QVERIFY(!QFile::exists(path));
        // A folder where the file goes: it cannot be replaced.
        QVERIFY(QDir().mkdir(path));
        // Cleared so that last() below is the failure message alone.
        f.fake.messages.clear();
        f.fake.messages.answers = {Answer::Yes};
        press();
        // The text uses "\n\r" twice between its two sentences, and must match exactly.
        QCOMPARE(f.fake.messages.last(),
                 u"Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che "
                 "il file di Excel non sia già aperto."_s);
        // The failure is shown as a plain message, not a warning.
        QCOMPARE(f.fake.messages.shown.last().kind, MessageKind::Plain);
        // After the failure the window stays open and no file is handed to the shell.
        QVERIFY(w->isVisible());
        QVERIFY(f.fake.shell.targets.isEmpty());
    }
};

QTEST_MAIN(TestExpPazienti)
#include "tst_exppazienti.moc"
