// The codice fiscale computed from a card's personal data: the code of a complete card, the
// birthplace looked up among the states for the province "EE" and among the towns otherwise,
// and for every field missing or wrong the message and the field the user is sent to. The
// expected codes are the published example and codes whose check character the reference
// rule of referencecodes.h counts.

#include "checks/computedcode.h"
#include "referencecodes.h"

#include <QTest>

using namespace tarvola::checks;
using namespace tarvola::testing::reference;
using namespace Qt::StringLiterals;

// These declarations let PersonalData and PersonalField be used as QTest data columns and read
// back with QFETCH.
Q_DECLARE_METATYPE(tarvola::checks::PersonalData)
Q_DECLARE_METATYPE(tarvola::checks::PersonalField)

namespace {

// A fixed "today" is passed to codiceFiscaleOf so that the rows for a birth today and a birth
// tomorrow do not depend on the clock.
const QDate today(2024, 5, 10);

// Mario Rossi of Milan, 12 March 1945, as typed on a card.
PersonalData marioRossi() {
    // The fields, in order, are surname, name, sex, birth date, birthplace and province. The
    // expected code RSSMRA45C12F205C is built as RSS (Rossi), MRA (Mario), 45 (the year), C
    // (March), 12 (the day), F205 (Milan) and the check character C.
    return {u"Rossi"_s, u"Mario"_s, u"M"_s, u"12/03/1945"_s, u"Milano"_s, u"MI"_s};
}

// Giovanni Sanna (a name of four consonants), 1 June 1990, born in Palau: a town of
// Sardinia and a state of the Pacific.
PersonalData giovanniSanna(const QString& province) {
    // Giovanni has four consonants (G, V, N, N), so the name part takes the first, third and
    // fourth: GNN. Sanna gives SNN, and June is H. The province chooses the birthplace code: G258
    // among the towns for SS, and Z734 among the states for EE.
    return {u"Sanna"_s, u"Giovanni"_s, u"M"_s, u"01/06/1990"_s, u"Palau"_s, province};
}

// Only the first fifteen characters are written by hand; the reference rule adds the check
// character to complete the sixteen.
QString withCheck(const QString& first15) {
    return first15 + referenceCheckChar(first15);
}

// This shared prefix opens every message that lists missing or wrong fields.
const QString missing = u"Per calcolare il codice fiscale compila o correggi: "_s;

} // namespace

class TestComputedCode : public QObject {
    Q_OBJECT
private slots:
    void aCompleteCardGivesItsCode_data() {
        QTest::addColumn<PersonalData>("person");
        QTest::addColumn<QString>("code");
        QTest::newRow("published example") << marioRossi() << u"RSSMRA45C12F205C"_s;
        // Surrounding blanks and small letters in any field must give the same code as the clean
        // card.
        QTest::newRow("blanks and small letters")
            << PersonalData{u" rossi "_s,      u"mario "_s, u" m"_s,
                            u" 12/03/1945 "_s, u"milano"_s, u" mi "_s}
            << u"RSSMRA45C12F205C"_s;
        QTest::newRow("born in a town")
            << giovanniSanna(u"SS"_s) << withCheck(u"SNNGNN90H01G258"_s);
        QTest::newRow("born abroad, EE")
            << giovanniSanna(u"EE"_s) << withCheck(u"SNNGNN90H01Z734"_s);
        QTest::newRow("abroad in small letters")
            << giovanniSanna(u"ee"_s) << withCheck(u"SNNGNN90H01Z734"_s);
        // For a woman, 40 is added to the day, so day 10 becomes 50. May is E, and a birth on
        // "today" itself is accepted.
        PersonalData bornToday = marioRossi();
        bornToday.sex = u"F"_s;
        bornToday.birthDate = u"10/05/2024"_s;
        QTest::newRow("a woman born today") << bornToday << withCheck(u"RSSMRA24E50F205"_s);
    }
    // A computed code comes with an empty problem and no field to focus.
    void aCompleteCardGivesItsCode() {
        QFETCH(PersonalData, person);
        QFETCH(QString, code);
        const ComputedCode result = codiceFiscaleOf(person, today);
        QCOMPARE(result.problem, QString());
        QCOMPARE(result.focus, PersonalField::None);
        QCOMPARE(result.code, code);
    }

    void whatCannotBeComputedIsSaid_data() {
        QTest::addColumn<PersonalData>("person");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<PersonalField>("focus");
        // The lambdas passed in capture nothing, so they convert to the plain function pointer
        // that this helper takes. Each row therefore changes one copy of Mario Rossi's card.
        const auto with = [](void (*change)(PersonalData&)) {
            PersonalData person = marioRossi();
            change(person);
            return person;
        };
        QTest::newRow("no surname") << with([](PersonalData& p) { p.surname = u"  "_s; })
                                    << missing + u"Cognome."_s << PersonalField::Surname;
        QTest::newRow("a surname without letters")
            << with([](PersonalData& p) { p.surname = u"'12"_s; }) << missing + u"Cognome."_s
            << PersonalField::Surname;
        QTest::newRow("no name") << with([](PersonalData& p) { p.name.clear(); })
                                 << missing + u"Nome."_s << PersonalField::Name;
        QTest::newRow("sex neither M nor F") << with([](PersonalData& p) { p.sex = u"X"_s; })
                                             << missing + u"Sesso (M o F)."_s << PersonalField::Sex;
        QTest::newRow("no birth date")
            << with([](PersonalData& p) { p.birthDate.clear(); })
            << missing + u"Data di nascita (gg/mm/aaaa)."_s << PersonalField::BirthDate;
        // 31/02/1980 is not a real date, and 11/05/2024 is one day after the fixed today; both
        // give the birth-date message.
        QTest::newRow("a day that does not exist")
            << with([](PersonalData& p) { p.birthDate = u"31/02/1980"_s; })
            << missing + u"Data di nascita (gg/mm/aaaa)."_s << PersonalField::BirthDate;
        QTest::newRow("born tomorrow")
            << with([](PersonalData& p) { p.birthDate = u"11/05/2024"_s; })
            << missing + u"Data di nascita (gg/mm/aaaa)."_s << PersonalField::BirthDate;
        QTest::newRow("no birthplace")
            << with([](PersonalData& p) { p.birthPlace.clear(); })
            << missing + u"Comune di nascita."_s << PersonalField::BirthPlace;
        // The fields are cleared in a different order from the card's, yet they are named in the
        // card's order, and the focus goes to the first of them, Nome.
        QTest::newRow("several, named in the card's order, the first to correct")
            << with([](PersonalData& p) {
                   p.birthPlace.clear();
                   p.sex.clear();
                   p.name.clear();
               })
            << missing + u"Nome, Sesso (M o F), Comune di nascita."_s << PersonalField::Name;
        QTest::newRow("everything") << PersonalData{}
                                    << missing + u"Cognome, Nome, Sesso (M o F), Data di nascita "
                                                 u"(gg/mm/aaaa), Comune di nascita."_s
                                    << PersonalField::Surname;
        // A town found in more than one province (BZ and PE) sends the user to the province field
        // rather than the birthplace field.
        QTest::newRow("a town of two provinces, none chosen")
            << with([](PersonalData& p) {
                   p.birthPlace = u"Corvara"_s;
                   p.birthProvince.clear();
               })
            << u"Il comune di nascita \"Corvara\" esiste in più province (BZ, PE): indica la "
               u"provincia di nascita."_s
            << PersonalField::BirthProvince;
        QTest::newRow("no such town")
            << with([](PersonalData& p) { p.birthPlace = u"Paperopoli"_s; })
            << u"Il comune di nascita \"Paperopoli\" non è stato trovato tra i comuni italiani "
               u"alla "
               u"data di nascita. Per una nascita all'estero indica lo stato e la provincia EE."_s
            << PersonalField::BirthPlace;
        // Without EE, even a state's name is looked up among the towns; with EE, the town Milano
        // is looked up among the states. Neither is found.
        QTest::newRow("a state without EE is looked for among the towns")
            << with([](PersonalData& p) {
                   p.birthPlace = u"Cina"_s;
                   p.birthProvince.clear();
               })
            << u"Il comune di nascita \"Cina\" non è stato trovato tra i comuni italiani alla "
               u"data di nascita. Per una nascita all'estero indica lo stato e la provincia EE."_s
            << PersonalField::BirthPlace;
        QTest::newRow("a town with EE is looked for among the states") << with([](PersonalData& p) {
            p.birthProvince = u"EE"_s;
        }) << u"Lo stato di nascita \"Milano\" non è stato trovato."_s << PersonalField::BirthPlace;
    }
    // Whenever a problem is reported, the code stays empty.
    void whatCannotBeComputedIsSaid() {
        QFETCH(PersonalData, person);
        QFETCH(QString, problem);
        QFETCH(PersonalField, focus);
        const ComputedCode result = codiceFiscaleOf(person, today);
        QCOMPARE(result.problem, problem);
        QCOMPARE(result.focus, focus);
        QCOMPARE(result.code, QString());
    }
};

QTEST_MAIN(TestComputedCode)
#include "tst_computedcode.moc"
