// The national drug list built from small AIFA files: the join by AIC, the list file read
// back, its search and the equivalents of a pack.

#include "aififixture.h"
#include "farmaci/aifalist.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tarvola;
using namespace tarvola::aifa;
using namespace tarvola::testing;

namespace {

// Scans in order and returns the index of the first pack with that AIC, or -1 when none has it.
// equivalents passes that -1 straight to the list, so a missing AIC gives an empty result.
int indexOfAic(const DrugList& list, const QString& aic) {
    for (int i = 0; i < list.size(); ++i) {
        if (list.pack(i).aic == aic)
            return i;
    }
    return -1;
}

// Keeps the order of indexes, so the order of search and equivalents results is compared too.
QStringList aicsOf(const DrugList& list, const QList<int>& indexes) {
    QStringList aics;
    for (const int i : indexes)
        aics << list.pack(i).aic;
    return aics;
}

} // namespace

// All slots share one import of the join sources, run once in initTestCase.
class TestAifaList : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Loaded from the file that the import wrote, so every slot tests the list as read back from
    // disk.
    DrugList m_list;
    // Kept for listAsAWhole, which checks the summary text.
    ImportOutcome m_outcome;

    // The list file sits in the temporary folder, beside the aifa sources folder.
    QString listPath() const { return m_dir.filePath(QString::fromLatin1(listFileName)); }

private slots:
    // Runs once before any slot. If the import or the load fails here, the slots below have no
    // list to test.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QString sources = m_dir.filePath(u"aifa"_qs);
        QVERIFY(QDir().mkpath(sources));
        writeJoinSources(sources);
        m_outcome = importFolder(sources, listPath());
        QVERIFY2(m_outcome.ok, qPrintable(m_outcome.message));
        m_list = DrugList::load(listPath());
        QVERIFY2(m_list.problem().isEmpty(), qPrintable(m_list.problem()));
    }

    // Each pack whole: aic, name, description, holder, form, ATC, ingredients, regime,
    // class, public price, reference price, note, group.
    void join_data() {
        // Each row holds 13 fields in fieldsOf's order. none is the empty string, for a field that
        // no source gives.
        QTest::addColumn<QStringList>("pack");
        const QString none;
        // The registry gives description, form, ATC, ingredients and regime. The transparency
        // list, dated later than the class A list, gives the price 4,50 over class A's 4,00, and
        // only it gives reference price and note.
        QTest::newRow("in tutte e tre le fonti")
            << QStringList{u"000000011"_qs,
                           u"ALFAMED"_qs,
                           u"10 MG COMPRESSE 28 COMPRESSE"_qs,
                           u"ALFA S.P.A."_qs,
                           u"COMPRESSA"_qs,
                           u"C08CA01"_qs,
                           u"AMLODIPINA BESILATO"_qs,
                           u"RR"_qs,
                           u"A"_qs,
                           u"4,50"_qs,
                           u"3,50"_qs,
                           u"In distribuzione diretta da parte delle Regioni"_qs,
                           u"G1"_qs};
        // A pack found only in the registry comes out as class C, with no prices, note or group.
        QTest::newRow("solo nel registro") << QStringList{u"000000023"_qs,
                                                          u"BETAMED"_qs,
                                                          u"5 MG COMPRESSE 14 COMPRESSE"_qs,
                                                          u"BETA S.R.L."_qs,
                                                          u"COMPRESSA"_qs,
                                                          u"C09AA02"_qs,
                                                          u"ENALAPRIL MALEATO"_qs,
                                                          u"RNR"_qs,
                                                          u"C"_qs,
                                                          none,
                                                          none,
                                                          none,
                                                          none};
        // The class A row "SOLOLISTA*20 cpr 1 mg" splits at '*' into name and description. The
        // ingredient comes from the row's first column, and the list's holder spelling is kept.
        QTest::newRow("solo nella classe A") << QStringList{u"000000047"_qs,
                                                            u"SOLOLISTA"_qs,
                                                            u"20 cpr 1 mg"_qs,
                                                            u"DELTA Srl"_qs,
                                                            none,
                                                            none,
                                                            u"Lorazepam"_qs,
                                                            none,
                                                            u"A"_qs,
                                                            u"2,50"_qs,
                                                            none,
                                                            none,
                                                            u"G2"_qs};
        // The transparency list (2021) is later than the class A list (2020): its price, name
        // and holder win; the undated class H list loses to both.
        QTest::newRow("nelle liste, la più recente vince") << QStringList{u"000000059"_qs,
                                                                          u"DOPPIO"_qs,
                                                                          u"10 COMPRESSE"_qs,
                                                                          u"DOPPIO S.P.A."_qs,
                                                                          none,
                                                                          u"C08CA01"_qs,
                                                                          u"Amlodipina"_qs,
                                                                          none,
                                                                          u"A"_qs,
                                                                          u"6,00"_qs,
                                                                          u"3,50"_qs,
                                                                          none,
                                                                          u"G1"_qs};
        // The transparency row wrote this description quoted with doubled quotes, and it reads
        // back as the plain text. The ATC comes from that list's own column.
        QTest::newRow("solo nella lista di trasparenza")
            << QStringList{u"000000060"_qs,
                           u"SOLOTRASP"_qs,
                           u"\"500 MG\" 20 COMPRESSE"_qs,
                           u"TRASP S.R.L."_qs,
                           none,
                           u"N02BE01"_qs,
                           u"Paracetamolo"_qs,
                           none,
                           u"A"_qs,
                           u"1,50"_qs,
                           u"1,20"_qs,
                           none,
                           u"G3"_qs};
        // Coming only from the class H list, the pack gets class H and that list's price.
        QTest::newRow("solo nella classe H senza data") << QStringList{u"000000072"_qs,
                                                                       u"OSPEDALIERO"_qs,
                                                                       u"1 fl 10 ml"_qs,
                                                                       u"OSPE SpA"_qs,
                                                                       none,
                                                                       none,
                                                                       u"Epoetina"_qs,
                                                                       none,
                                                                       u"H"_qs,
                                                                       u"100,00"_qs,
                                                                       none,
                                                                       none,
                                                                       u"HY"_qs};
        // A price of "-" in the class A list reads as no price.
        QTest::newRow("senza prezzo") << QStringList{u"000000084"_qs,
                                                     u"SENZAPREZZO"_qs,
                                                     u"28 cpr"_qs,
                                                     u"ETA SpA"_qs,
                                                     none,
                                                     none,
                                                     u"Amlodipina"_qs,
                                                     none,
                                                     u"A"_qs,
                                                     none,
                                                     none,
                                                     none,
                                                     u"G1"_qs};
    }
    void join() {
        QFETCH(QStringList, pack);
        const int index = indexOfAic(m_list, pack.front());
        QVERIFY2(index >= 0, qPrintable(pack.front()));
        QCOMPARE(fieldsOf(m_list.pack(index)), pack);
    }

    // Out-of-range indexes give an empty pack. Sources come back ordered by file name, and an
    // undated source's empty date leaves a trailing space in the joined text.
    void listAsAWhole() {
        QCOMPARE(m_list.size(), 9);
        QCOMPARE(m_list.pack(-1).aic, QString());
        QCOMPARE(m_list.pack(9).aic, QString());
        const QList<ListSource> sources = m_list.sources();
        QCOMPARE(sources.size(), 4);
        QStringList seen;
        for (const ListSource& s : sources)
            seen << QStringLiteral("%1 %2 %3").arg(s.file, s.kind, s.date.toString(Qt::ISODate));
        QCOMPARE(seen, (QStringList{u"due.csv Classe A 2020-12-15"_qs, u"quattro.txt Classe H "_qs,
                                    u"tre.csv Lista di trasparenza 2021-11-15"_qs,
                                    u"uno.csv Registro delle confezioni "_qs}));
        QVERIFY2(m_outcome.message.startsWith(u"Elenco aggiornato: 9 confezioni."_qs),
                 qPrintable(m_outcome.message));
        QVERIFY2(m_outcome.message.contains(u"- due.csv: Classe A del 15/12/2020, 4 confezioni"_qs),
                 qPrintable(m_outcome.message));
        QVERIFY2(m_outcome.message.contains(u"- quattro.txt: Classe H senza data, 2 confezioni"_qs),
                 qPrintable(m_outcome.message));
    }

    // Each row gives a typed text and the AICs expected back, in order.
    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("aics");
        QTest::newRow("nome") << u"alfamed"_qs << QStringList{u"000000011"_qs};
        QTest::newRow("maiuscole") << u"ALFAMED"_qs << QStringList{u"000000011"_qs};
        // Accents fold in both directions: a plain "epatofit" finds ÈPATOFIT, and so do typed È or
        // è, in any case.
        QTest::newRow("accento nel nome") << u"epatofit"_qs << QStringList{u"000000035"_qs};
        QTest::newRow("accento digitato") << u"ÈPATOFIT"_qs << QStringList{u"000000035"_qs};
        QTest::newRow("accento minuscolo") << u"èpato"_qs << QStringList{u"000000035"_qs};
        QTest::newRow("principio attivo") << u"silimarina"_qs << QStringList{u"000000035"_qs};
        QTest::newRow("titolare") << u"delta"_qs << QStringList{u"000000047"_qs};
        QTest::newRow("ATC") << u"n02be"_qs << QStringList{u"000000060"_qs};
        QTest::newRow("parole in campi diversi")
            << u"alfamed besilato"_qs << QStringList{u"000000011"_qs};
        QTest::newRow("spazi in più")
            << u"  alfamed   besilato "_qs << QStringList{u"000000011"_qs};
        // "28" is a word of the texts, never a piece of an AIC.
        QTest::newRow("amlodipina 10 mg 28")
            << u"amlodipina 10 mg 28"_qs << QStringList{u"000000011"_qs};
        // A numeric word matches the start of an AIC.
        QTest::newRow("inizio dell'AIC") << u"102800"_qs << QStringList{u"102800017"_qs};
        QTest::newRow("AIC intero") << u"000000059"_qs << QStringList{u"000000059"_qs};
        // "028001" lies inside 102800017 but not at its start, so nothing is found.
        QTest::newRow("cifre dentro l'AIC") << u"028001"_qs << QStringList();
        // "00000", five digits, does not find ALFAMED through its AIC 000000011, while the
        // six-digit "000000" below does find DOPPIO.
        QTest::newRow("AIC e parola") << u"00000 alfamed"_qs << QStringList();
        QTest::newRow("AIC e parola giusta") << u"000000 doppio"_qs << QStringList{u"000000059"_qs};
        // Every word must match the same pack.
        QTest::newRow("una parola manca") << u"alfamed betamed"_qs << QStringList();
        QTest::newRow("niente") << QString() << QStringList();
        QTest::newRow("solo spazi") << u"   "_qs << QStringList();
        // Sorted by name, then description.
        QTest::newRow("ordine") << u"compresse"_qs
                                << QStringList{u"000000011"_qs, u"102800017"_qs, u"000000023"_qs,
                                               u"000000059"_qs, u"000000060"_qs};
        // The ingredient field finds ALFAMED through AMLODIPINA BESILATO, and SENZAPREZZO through
        // its list ingredient.
        QTest::newRow("ordine, amlodipina")
            << u"amlodipina"_qs
            << QStringList{u"000000011"_qs, u"102800017"_qs, u"000000059"_qs, u"000000084"_qs};
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QStringList, aics);
        QCOMPARE(aicsOf(m_list, m_list.search(typed)), aics);
    }

    // G1 holds ALFAMED at 4,50, DOPPIO at 6,00 and SENZAPREZZO with no price. Asking from any
    // member gives the same ordered group; a pack alone in its group gives itself, and a pack with
    // no group gives nothing.
    void equivalents_data() {
        QTest::addColumn<QString>("aic");
        QTest::addColumn<QStringList>("aics");
        // Cheapest first, the pack without a price last.
        const QStringList g1 = {u"000000011"_qs, u"000000059"_qs, u"000000084"_qs};
        QTest::newRow("gruppo G1 dal più economico") << u"000000011"_qs << g1;
        QTest::newRow("gruppo G1 dal più caro") << u"000000059"_qs << g1;
        QTest::newRow("gruppo G1 dal senza prezzo") << u"000000084"_qs << g1;
        QTest::newRow("solo") << u"000000047"_qs << QStringList{u"000000047"_qs};
        QTest::newRow("senza gruppo") << u"000000023"_qs << QStringList();
    }
    void equivalents() {
        QFETCH(QString, aic);
        QFETCH(QStringList, aics);
        QCOMPARE(aicsOf(m_list, m_list.equivalents(indexOfAic(m_list, aic))), aics);
    }

    // Indexes outside 0..size-1 give an empty result.
    void equivalentsOutOfRange() {
        QVERIFY(m_list.equivalents(-1).isEmpty());
        QVERIFY(m_list.equivalents(m_list.size()).isEmpty());
    }

    // Price minus reference, with comma decimals: 4,50 − 3,30 = 1,20; 3,30 − 3,65 = -0,35; 1234,56
    // − 0,56 = 1234,00, with no thousands separator. An empty result when either side is missing.
    void priceDifference_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("difference");
        QTest::newRow("più caro") << u"4,50"_qs << u"3,30"_qs << u"1,20"_qs;
        QTest::newRow("meno caro") << u"3,30"_qs << u"3,65"_qs << u"-0,35"_qs;
        QTest::newRow("uguale") << u"5,63"_qs << u"5,63"_qs << u"0,00"_qs;
        QTest::newRow("centinaia") << u"1234,56"_qs << u"0,56"_qs << u"1234,00"_qs;
        QTest::newRow("senza riferimento") << u"4,50"_qs << QString() << QString();
        QTest::newRow("senza prezzo") << QString() << u"3,30"_qs << QString();
    }
    void priceDifference() {
        QFETCH(QString, price);
        QFETCH(QString, reference);
        QFETCH(QString, difference);
        QCOMPARE(aifa::priceDifference(price, reference), difference);
    }

    // A list file that does not exist is no problem: the list is empty and so are problem, search
    // and sources.
    void missingFileIsAnEmptyList() {
        const DrugList list = DrugList::load(m_dir.filePath(u"nessuno.dat"_qs));
        QVERIFY(list.isEmpty());
        QCOMPARE(list.size(), 0);
        QCOMPARE(list.problem(), QString());
        QVERIFY(list.search(u"alfamed"_qs).isEmpty());
        QVERIFY(list.sources().isEmpty());
        QVERIFY(DrugList().isEmpty());
    }

    // A damaged list is found out and said, never read as a list.
    void damagedFile_data() {
        // Each damage is applied to the good list's bytes: cleared, one byte chopped, cut to 40
        // bytes, bit 0x20 flipped in the middle byte, a zero byte appended, replaced by a registry
        // CSV, or byte 8 raised by one.
        QTest::addColumn<QString>("damage");
        QTest::newRow("vuoto") << u"vuoto"_qs;
        QTest::newRow("troncato") << u"troncato"_qs;
        QTest::newRow("solo intestazione") << u"intestazione"_qs;
        QTest::newRow("un byte cambiato") << u"byte"_qs;
        QTest::newRow("un byte in più") << u"coda"_qs;
        QTest::newRow("altro file") << u"altro"_qs;
        QTest::newRow("altra versione") << u"versione"_qs;
    }
    void damagedFile() {
        QFETCH(QString, damage);
        QByteArray bytes = fileBytes(listPath());
        // More than 100 bytes keep the 40-byte cut, byte 8 and the middle byte inside the file.
        QVERIFY(bytes.size() > 100);
        if (damage == u"vuoto"_qs)
            bytes.clear();
        else if (damage == u"troncato"_qs)
            bytes.chop(1);
        else if (damage == u"intestazione"_qs)
            bytes.truncate(40);
        else if (damage == u"byte"_qs)
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
        else if (damage == u"coda"_qs)
            bytes.append('\0');
        else if (damage == u"altro"_qs)
            bytes = registryFile({});
        else if (damage == u"versione"_qs)
            bytes[8] = char(bytes[8] + 1);
        const QString path = m_dir.filePath(u"danneggiato.dat"_qs);
        QVERIFY(writeBytes(path, bytes));
        const DrugList list = DrugList::load(path);
        QVERIFY(list.isEmpty());
        // The message names only the file's name, not its folder.
        QCOMPARE(list.problem(),
                 u"Il file dell'elenco dei farmaci (danneggiato.dat) è danneggiato o incompleto: "
                 "aggiornare l'elenco con \"Aggiorna elenco...\"."_qs);
        QVERIFY(list.search(u"alfamed"_qs).isEmpty());
    }

    // A copy keeps the list; a list read again from its file is the same list.
    void copiesAndReloads() {
        // A copy and a fresh load are compared field by field, pack by pack, with the list loaded
        // in initTestCase.
        const DrugList copy = m_list;
        const DrugList again = DrugList::load(listPath());
        QCOMPARE(copy.size(), m_list.size());
        QCOMPARE(again.size(), m_list.size());
        for (int i = 0; i < m_list.size(); ++i)
            QCOMPARE(fieldsOf(again.pack(i)), fieldsOf(m_list.pack(i)));
    }
};

QTEST_MAIN(TestAifaList)
#include "tst_aifalist.moc"
