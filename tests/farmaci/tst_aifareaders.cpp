// The readers of AIFA's files: AIFA's own lists as published, and small files that show
// each thing a reader must take (line ends, byte-order mark, quoted header, doubled quotes,
// lost zeros) or leave out (short rows, bad codes, files of no known kind).

#include "aififixture.h"
#include "farmaci/aifareaders.h"

#include <QTest>

using namespace tarvola;
using namespace tarvola::aifa;
using namespace tarvola::testing;

// Registers SourceKind with Qt's meta-type system. Without it, the addColumn<SourceKind> calls and
// QFETCH(SourceKind, …) below would not compile.
Q_DECLARE_METATYPE(tarvola::aifa::SourceKind)

namespace {

// Walks reading.packs in order and returns the first pack whose AIC equals the text exactly, or
// nullptr when none does. The pointer refers into the reading, so it is only valid while that
// FileReading lives. Callers check it with QVERIFY2 before dereferencing it.
const Pack* packWithAic(const FileReading& reading, const QString& aic) {
    for (const Pack& pack : reading.packs) {
        // The comparison is exact, and the test passes the nine-digit form. A reader that kept a
        // short code as the file wrote it would therefore make this search fail.
        if (pack.aic == aic)
            return &pack;
    }
    return nullptr;
}

// leftOut pairs a reason text with the number of rows set aside for it. This returns the count of
// the first pair whose text equals the given reason, decoded from UTF-8. A reason that never
// occurs gives 0, so a file with nothing left out reads 0 for every reason.
int leftOutFor(const FileReading& reading, const char* reason) {
    for (const auto& [text, count] : reading.leftOut) {
        if (text == QString::fromUtf8(reason))
            return count;
    }
    return 0;
}

// The registry row's expected name begins with an accented capital. The whole-pack comparison
// passes only if the reader turns the file's bytes into that exact character.
const QString epatofit = QStringLiteral("ÈPATOFIT");

} // namespace

// A data-driven Qt test. Each xxx_data slot declares columns and adds named rows, and the matching
// slot runs once per row, reading the values back with QFETCH in the same types the columns
// declare.
class TestAifaReaders : public QObject {
    Q_OBJECT
private slots:
    // AIFA's files as published: the kind, the date, how many packs and a few packs whole.
    void realFiles_data() {
        // The file name is relative to aifaDataFolder(). It is joined with '/' in realFiles.
        QTest::addColumn<QString>("file");
        QTest::addColumn<SourceKind>("kind");
        // A null QDate means the reading is expected to find no date in that file.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("packs");
        // The pack's thirteen fields, in the order fieldsOf returns them. The AIC comes first,
        // because realFiles looks the pack up by the list's front.
        QTest::addColumn<QStringList>("pack");
        // A null QString stands in every position where that list supplies nothing for the pack.
        const QString none;
        QTest::newRow("classe A") << u"Classe_A_per_principio_attivo_15-12-2020.csv"_qs
                                  << SourceKind::ClassA << QDate(2020, 12, 15) << 9820
                                  << QStringList{u"034208013"_qs,
                                                 u"CAMPRAL"_qs,
                                                 u"84 cpr riv gastrores 333 mg"_qs,
                                                 u"BRUNO FARMACEUTICI SpA"_qs,
                                                 none,
                                                 none,
                                                 u"Acamprosato"_qs,
                                                 none,
                                                 u"A"_qs,
                                                 u"33,77"_qs,
                                                 none,
                                                 none,
                                                 u"H0A"_qs};
        // The code written with blanks after it.
        QTest::newRow("classe A, codice con spazi")
            << u"Classe_A_per_principio_attivo_15-12-2020.csv"_qs << SourceKind::ClassA
            << QDate(2020, 12, 15) << 9820
            << QStringList{u"047576020"_qs,
                           u"ZORIPOT"_qs,
                           u"ung derm 30 g 50 mcg/g + 0,5 mg/g"_qs,
                           u"SANDOZ SpA"_qs,
                           none,
                           none,
                           u"Calcipotriolo/betametasone"_qs,
                           none,
                           u"A"_qs,
                           u"20,21"_qs,
                           none,
                           none,
                           u"IQA"_qs};
        // Unlike the class A list, this file is expected to yield no date, so the reading must
        // leave it null rather than guess one.
        QTest::newRow("classe H") << u"Classe_H_per_principio_attivo_2021.csv"_qs
                                  << SourceKind::ClassH << QDate() << 1906
                                  << QStringList{
                                         u"045354040"_qs, u"ABACAVIR"_qs, u"60 cpr riv 300 mg"_qs,
                                         u"MYLAN SpA"_qs, none,           none,
                                         u"Abacavir"_qs,  none,           u"H"_qs,
                                         u"235,86"_qs,    none,           none,
                                         u"AAC"_qs};
        // A price per cubic metre is no price of the pack.
        QTest::newRow("classe H, prezzo al metro cubo")
            << u"Classe_H_per_principio_attivo_2021.csv"_qs << SourceKind::ClassH << QDate() << 1906
            << QStringList{u"038901524"_qs,
                           u"OSSIGENO"_qs,
                           u"gas med criogenico contenitore fisso 1.000 litri"_qs,
                           u"SAPIO PRODUZ.IDROGENO OSSIGENO"_qs,
                           none,
                           none,
                           u"Ossigeno"_qs,
                           none,
                           u"H"_qs,
                           none,
                           none,
                           none,
                           u"051"_qs};
        // The transparency row fills both the tenth and the eleventh positions with prices (8,04
        // and 5,63), while the class rows fill only the tenth.
        QTest::newRow("trasparenza")
            << u"Lista_farmaci_equivalenti_2021-11-15.csv"_qs << SourceKind::Transparency
            << QDate(2021, 11, 15) << 6868
            << QStringList{
                   u"026851016"_qs,    u"GLUCOBAY"_qs, u"\"100 MG COMPRESSE\" 40 COMPRESSE"_qs,
                   u"BAYER S.P.A."_qs, none,           u"A10BF01"_qs,
                   u"Acarbosio"_qs,    none,           none,
                   u"8,04"_qs,         u"5,63"_qs,     none,
                   u"H1A"_qs};
        // Seven digits in the file: two zeros lost.
        QTest::newRow("trasparenza, zeri persi")
            << u"Lista_farmaci_equivalenti_2021-11-15.csv"_qs << SourceKind::Transparency
            << QDate(2021, 11, 15) << 6868
            << QStringList{u"002309072"_qs,
                           u"FOLINA"_qs,
                           u"\"5 MG CAPSULE MOLLI\" 120 CAPSULE IN BLISTER PVC/AL"_qs,
                           u"TEOFARMA S.R.L."_qs,
                           none,
                           u"B03BB01"_qs,
                           u"Acido folico"_qs,
                           none,
                           none,
                           u"11,24"_qs,
                           u"9,74"_qs,
                           none,
                           u"JHI"_qs};
        // A registry pack carries the form, the ATC code and the supply regime, but no class and
        // no price. The expected count for the sample is 10.
        QTest::newRow("registro") << u"confezioni_fornitura_campione.csv"_qs << SourceKind::Registry
                                  << QDate() << 10
                                  << QStringList{u"099902011"_qs,
                                                 epatofit,
                                                 u"\"FORTE\" 150 MG CAPSULE RIGIDE 30 CAPSULE"_qs,
                                                 u"FARMACEUTICI D'ESEMPIO S.R.L."_qs,
                                                 u"CAPSULA RIGIDA"_qs,
                                                 u"A05BA03"_qs,
                                                 u"SILIMARINA"_qs,
                                                 u"SOP"_qs,
                                                 none,
                                                 none,
                                                 none,
                                                 none,
                                                 none};
    }
    // Runs every published file through readAifaFile and checks the whole reading: kind, date,
    // count, no rows left out, and one chosen pack field by field.
    void realFiles() {
        QFETCH(QString, file);
        QFETCH(SourceKind, kind);
        QFETCH(QDate, date);
        QFETCH(int, packs);
        QFETCH(QStringList, pack);
        const QByteArray bytes = fileBytes(aifaDataFolder() + u'/' + file);
        // An empty byte array means the file was missing or unreadable. Checking here stops before
        // the reader, so the failure names the file instead of reporting a wrong kind.
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));
        const FileReading reading = readAifaFile(bytes);
        QCOMPARE(reading.kind, kind);
        QCOMPARE(reading.date, date);
        QCOMPARE(reading.packs.size(), packs);
        // Published lists must read with no row set aside for any reason. Otherwise a format
        // change could silently drop packs while the count check happened to pass.
        QCOMPARE(reading.rowsLeftOut(), 0);
        const Pack* found = packWithAic(reading, pack.front());
        QVERIFY2(found, qPrintable(pack.front()));
        // Comparing all thirteen fields at once catches a value that lands in the wrong position,
        // not just a wrong value.
        QCOMPARE(fieldsOf(*found), pack);
    }

    // The transparency list's note, as the list writes it.
    void transparencyNote() {
        // Reads the published transparency list again, without going through realFiles, to count
        // one exact note text.
        const FileReading reading = readAifaFile(
            fileBytes(aifaDataFolder() + u"/Lista_farmaci_equivalenti_2021-11-15.csv"_qs));
        int notes = 0;
        for (const Pack& pack : reading.packs)
            notes += pack.note == u"In distribuzione diretta da parte delle Regioni"_qs ? 1 : 0;
        QCOMPARE(notes, 826);
    }

    // Small files, one thing each.
    void smallFiles_data() {
        // The raw file bytes, so line ends and a leading byte-order mark reach readAifaFile
        // untouched.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SourceKind>("kind");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("packs");
        // Counts of rows set aside, one column per reason. smallFiles checks that the two add up
        // to rowsLeftOut().
        QTest::addColumn<int>("wrongFields");
        QTest::addColumn<int>("badAics");
        // An empty list means no pack is expected, and smallFiles then stops before touching
        // reading.packs.
        QTest::addColumn<QStringList>("first"); // aic, name, description, holder, price, supply

        // One registry row built from eight texts: AIC, name, description, holder, form, ATC code,
        // active ingredient and supply regime. The same row is reused with different line ends and
        // prefixes.
        const QByteArray row = registryRow(
            u"012345017"_qs, u"AMLODIPINA ESEMPIO"_qs, u"10 MG COMPRESSE 28 COMPRESSE"_qs,
            u"ESEMPIO S.P.A."_qs, u"COMPRESSA"_qs, u"C08CA01"_qs, u"AMLODIPINA"_qs, u"RR"_qs);
        // The fifth expected value, the public price, is null because a registry row gives no
        // price. The sixth is the supply regime "RR" passed as the last argument.
        const QStringList amlodipina = {u"012345017"_qs,
                                        u"AMLODIPINA ESEMPIO"_qs,
                                        u"10 MG COMPRESSE 28 COMPRESSE"_qs,
                                        u"ESEMPIO S.P.A."_qs,
                                        QString(),
                                        u"RR"_qs};
        // registryFile without a line-end argument is the LF case, as the row's name says.
        QTest::newRow("registro LF")
            << registryFile({row}) << SourceKind::Registry << QDate() << 1 << 0 << 0 << amlodipina;
        QTest::newRow("registro CRLF") << registryFile({row}, "\r\n") << SourceKind::Registry
                                       << QDate() << 1 << 0 << 0 << amlodipina;
        // The three bytes are the UTF-8 byte-order mark. The expected Registry kind shows the
        // reader still recognises the header with the mark in front of its first column.
        QTest::newRow("registro con BOM")
            << "\xEF\xBB\xBF" + registryFile({row}, "\r\n") << SourceKind::Registry << QDate() << 1
            << 0 << 0 << amlodipina;
        // The older registry: 13 columns, ending with one link, no dispensing regime.
        QByteArray older = registryFile({row});
        // Turns the header's last three columns (FORNITURA, LINK_FI, LINK_RCP) into one LINK
        // column: three removed and one added, so the header loses two columns and reaches 13.
        older.replace(";\"FORNITURA\";\"LINK_FI\";\"LINK_RCP\"", ";\"LINK\"");
        // Does the same to the data row, folding ;"RR";"";"" into a single empty field. Header and
        // row then still agree on 13 fields.
        older.replace(";\"RR\";\"\";\"\"", ";\"\"");
        QStringList olderPack = amlodipina;
        // Position 5 is the supply regime, which the older layout does not have, so it is expected
        // null.
        olderPack[5] = QString();
        QTest::newRow("registro a 13 colonne")
            << older << SourceKind::Registry << QDate() << 1 << 0 << 0 << olderPack;
        QTest::newRow("registro a 13 colonne con BOM")
            << "\xEF\xBB\xBF" + older << SourceKind::Registry << QDate() << 1 << 0 << 0
            << olderPack;
        // Doubled quotes and a separator inside a quoted field.
        const QByteArray quotes = registryRow(
            u"012345029"_qs, u"ESEMPIO"_qs, u"\"FORTE\" 5 MG; 10 ML"_qs, u"ESEMPIO S.P.A."_qs,
            u"GOCCE"_qs, u"C08CA01"_qs, u"AMLODIPINA"_qs, u"RR"_qs);
        // The description comes back with single quotes around FORTE and the ';' kept inside the
        // field. The row must still split into the right number of fields rather than at that ';'.
        QTest::newRow("virgolette raddoppiate")
            << registryFile({quotes}) << SourceKind::Registry << QDate() << 1 << 0 << 0
            << QStringList{u"012345029"_qs,      u"ESEMPIO"_qs, u"\"FORTE\" 5 MG; 10 ML"_qs,
                           u"ESEMPIO S.P.A."_qs, QString(),     u"RR"_qs};
        QByteArray shortRow = row;
        // A registry row ends with ;"", an empty quoted field after its separator, which is three
        // bytes. Dropping them leaves one field too few.
        shortRow.chop(3); // the last field and its separator
        QByteArray letters = row;
        letters.replace("012345017", "01234A017");
        // Each bad row is counted once under its own reason, and neither stops the good third row
        // from being read: 1 pack, 1 wrong field count, 1 bad AIC.
        QTest::newRow("riga corta e AIC con lettere")
            << registryFile({shortRow, letters, row}) << SourceKind::Registry << QDate() << 1 << 1
            << 1 << amlodipina;

        // Arguments in order: active ingredient, name and packaging joined by '*', price, holder,
        // AIC and group code.
        const QByteArray classRow =
            classARow(u"Amlodipina"_qs, u"NORVASC*28 cpr 10 mg"_qs, u"5,63"_qs,
                      u"PFIZER ITALIA Srl"_qs, u"012345017"_qs, u"DOA"_qs);
        // "NORVASC*28 cpr 10 mg" is split at the '*' into name and description. Class lists carry
        // no supply regime, so the sixth value is null.
        const QStringList norvasc = {u"012345017"_qs,         u"NORVASC"_qs, u"28 cpr 10 mg"_qs,
                                     u"PFIZER ITALIA Srl"_qs, u"5,63"_qs,    QString()};
        // The header's quoted field holds a line break; the file's rows end LF or CRLF.
        QTest::newRow("classe A CRLF")
            << lines(classAHeader(u"01/02/2022"_qs), {classRow}, "\r\n") << SourceKind::ClassA
            << QDate(2022, 2, 1) << 1 << 0 << 0 << norvasc;
        QTest::newRow("classe A LF")
            << lines(classAHeader(u"01/02/2022"_qs), {classRow}, "\n") << SourceKind::ClassA
            << QDate(2022, 2, 1) << 1 << 0 << 0 << norvasc;
        QByteArray crlfHeader = classAHeader(u"01/02/2022"_qs);
        // Replaces every LF in the header, including the one inside its quoted field. The reader
        // must then accept a CRLF break within quotes as well as an LF one.
        crlfHeader.replace("\n", "\r\n");
        QTest::newRow("classe A, a capo CRLF nell'intestazione")
            << lines(crlfHeader, {classRow}, "\r\n") << SourceKind::ClassA << QDate(2022, 2, 1) << 1
            << 0 << 0 << norvasc;
        // The first row is cut at its last ";X;", losing that field and every one after it. It
        // counts once under wrong field count, while the whole row behind it is still read.
        QTest::newRow("classe A, righe corte")
            << lines(classAHeader(u"01/02/2022"_qs),
                     {classRow.left(classRow.lastIndexOf(";X;")), classRow})
            << SourceKind::ClassA << QDate(2022, 2, 1) << 1 << 1 << 0 << norvasc;
        // The reader drops the thousands dot and the euro sign and pads to two decimals, so
        // "1.234,5 €" becomes "1234,50".
        QTest::newRow("classe A, prezzo in euro con migliaia")
            << lines(classAHeader(u"01/02/2022"_qs),
                     {classARow(u"Amlodipina"_qs, u"NORVASC*28 cpr 10 mg"_qs, u"1.234,5 €"_qs,
                                u"PFIZER ITALIA Srl"_qs, u"012345017"_qs, u"DOA"_qs)})
            << SourceKind::ClassA << QDate(2022, 2, 1) << 1 << 0 << 0
            << QStringList{u"012345017"_qs,         u"NORVASC"_qs, u"28 cpr 10 mg"_qs,
                           u"PFIZER ITALIA Srl"_qs, u"1234,50"_qs, QString()};
        // A class H header built without a date gives a null QDate. A price of "-" gives a null
        // price, not "0,00".
        QTest::newRow("classe H senza data, prezzo \"-\"")
            << lines(classHHeader(),
                     {classHRow(u"Amlodipina"_qs, u"NORVASC*28 cpr 10 mg"_qs, u"-"_qs,
                                u"PFIZER ITALIA Srl"_qs, u"012345017"_qs, u"DOA"_qs)},
                     "\n")
            << SourceKind::ClassH << QDate() << 1 << 0 << 0
            << QStringList{u"012345017"_qs,         u"NORVASC"_qs, u"28 cpr 10 mg"_qs,
                           u"PFIZER ITALIA Srl"_qs, QString(),     QString()};

        // The AIC is given with eight digits, one zero lost, and the pack is expected as
        // 012345017. Of the two prices passed, 3,10 and 4,20, the expected public price is the
        // second.
        const QByteArray transparency =
            transparencyRow(u"Amlodipina"_qs, u"C08CA01"_qs, u"12345017"_qs,
                            u"AMLODIPINA ESEMPIO"_qs, u"\"10 MG COMPRESSE\" 28 COMPRESSE"_qs,
                            u"ESEMPIO S.P.A."_qs, u"3,10"_qs, u"4,20"_qs, QString(), u"DOA"_qs);
        const QStringList lostZero = {u"012345017"_qs,
                                      u"AMLODIPINA ESEMPIO"_qs,
                                      u"\"10 MG COMPRESSE\" 28 COMPRESSE"_qs,
                                      u"ESEMPIO S.P.A."_qs,
                                      u"4,20"_qs,
                                      QString()};
        // The header writes the date with an Italian month name, capitalised: "15 Marzo 2022"
        // reads as 15 March 2022.
        QTest::newRow("trasparenza LF, zero perso")
            << lines(transparencyHeader(u"15 Marzo 2022"_qs), {transparency}, "\n")
            << SourceKind::Transparency << QDate(2022, 3, 15) << 1 << 0 << 0 << lostZero;
        // Here the month is lower case and the day has one digit: "1 dicembre 2021" must give 1
        // December 2021.
        QTest::newRow("trasparenza CRLF")
            << lines(transparencyHeader(u"1 dicembre 2021"_qs), {transparency}, "\r\n")
            << SourceKind::Transparency << QDate(2021, 12, 1) << 1 << 0 << 0 << lostZero;
        QByteArray tooLong = transparency;
        // Ten digits cannot be padded to nine, so that row counts under bad AIC. The correct row
        // after it is still kept.
        tooLong.replace("12345017", "1234501799");
        QTest::newRow("trasparenza, AIC di dieci cifre")
            << lines(transparencyHeader(u"15 Marzo 2022"_qs), {tooLong, transparency})
            << SourceKind::Transparency << QDate(2022, 3, 15) << 1 << 0 << 1 << lostZero;

        // With no bytes at all, the kind is Unknown and nothing is counted as left out.
        QTest::newRow("file vuoto")
            << QByteArray() << SourceKind::Unknown << QDate() << 0 << 0 << 0 << QStringList();
        // A byte-order mark with nothing after it must read the same as an empty file.
        QTest::newRow("solo BOM") << QByteArray("\xEF\xBB\xBF") << SourceKind::Unknown << QDate()
                                  << 0 << 0 << 0 << QStringList();
        // A header matching no AIFA list gives Unknown. Its data row, although it holds a
        // valid-looking AIC, yields no pack and is not counted as left out.
        QTest::newRow("altro tipo di file")
            << QByteArray("Cognome;Nome;Codice AIC\r\nROSSI;MARIO;012345017\r\n")
            << SourceKind::Unknown << QDate() << 0 << 0 << 0 << QStringList();
        // The kind comes from the header alone, so a registry header without rows reads as
        // Registry with zero packs.
        QTest::newRow("solo intestazione") << QByteArray(registryHeader) << SourceKind::Registry
                                           << QDate() << 0 << 0 << 0 << QStringList();
    }
    void smallFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(SourceKind, kind);
        QFETCH(QDate, date);
        QFETCH(int, packs);
        QFETCH(int, wrongFields);
        QFETCH(int, badAics);
        QFETCH(QStringList, first);
        // Unlike realFiles, the bytes go straight to readAifaFile with no file on disk.
        const FileReading reading = readAifaFile(bytes);
        QCOMPARE(reading.kind, kind);
        QCOMPARE(reading.date, date);
        QCOMPARE(reading.packs.size(), packs);
        QCOMPARE(leftOutFor(reading, wrongFieldCount), wrongFields);
        QCOMPARE(leftOutFor(reading, badAic), badAics);
        // The total must equal the two counts checked above, so no other reason may set rows aside
        // in these files.
        QCOMPARE(reading.rowsLeftOut(), wrongFields + badAics);
        // Rows expecting no pack stop here, because front() on an empty pack list would be
        // undefined.
        if (first.isEmpty())
            return;
        const Pack& p = reading.packs.front();
        // Six of the pack's fields in the order the "first" column lists them. The remaining
        // fields are covered by realFiles.
        QCOMPARE((QStringList{p.aic, p.name, p.description, p.holder, p.publicPrice, p.supply}),
                 first);
    }

    // Each row pairs a price as a list writes it with the normalized text: comma decimal, two
    // decimals, no thousands separator and no currency sign, or null when there is no usable
    // amount.
    void prices_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("price");
        QTest::newRow("lista") << u"5,63"_qs << u"5,63"_qs;
        QTest::newRow("euro") << u"5,63 €"_qs << u"5,63"_qs;
        QTest::newRow("un decimale") << u"7,5"_qs << u"7,50"_qs;
        QTest::newRow("intero") << u"12"_qs << u"12,00"_qs;
        QTest::newRow("migliaia") << u"1.234,56 €"_qs << u"1234,56"_qs;
        // Three decimals are rounded to two: 0,125 gives 0,13.
        QTest::newRow("tre decimali") << u"0,125"_qs << u"0,13"_qs;
        QTest::newRow("trattino") << u"-"_qs << QString();
        QTest::newRow("trattino con spazi") << u" - "_qs << QString();
        // An amount per unit of volume is not a pack price, so it is dropped entirely.
        QTest::newRow("al metro cubo") << u"6,55/m³"_qs << QString();
        QTest::newRow("vuoto") << QString() << QString();
        QTest::newRow("lettere") << u"gratis"_qs << QString();
    }
    void prices() {
        QFETCH(QString, text);
        QFETCH(QString, price);
        QCOMPARE(normalizedListPrice(text), price);
    }

    // Each row pairs a code as found in a file with the nine-digit AIC, or null when the code
    // cannot become one.
    void aics_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("aic");
        QTest::newRow("nove cifre") << u"044155024"_qs << u"044155024"_qs;
        QTest::newRow("otto cifre") << u"44155024"_qs << u"044155024"_qs;
        // Leading zeros are added until there are nine digits: 2309072 has seven, so two zeros are
        // prefixed.
        QTest::newRow("sette cifre") << u"2309072"_qs << u"002309072"_qs;
        // Longer than nine digits is refused rather than cut.
        QTest::newRow("dieci cifre") << u"0441550241"_qs << QString();
        QTest::newRow("lettere") << u"04415502A"_qs << QString();
        QTest::newRow("vuoto") << QString() << QString();
    }
    void aics() {
        QFETCH(QString, text);
        QFETCH(QString, aic);
        QCOMPARE(normalizedAic(text), aic);
    }
};

QTEST_MAIN(TestAifaReaders)
#include "tst_aifareaders.moc"
