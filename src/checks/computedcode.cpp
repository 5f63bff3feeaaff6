/*
 * Works out the codice fiscale from typed personal data, or the reason it cannot be worked out and
 * the field to correct. The fields are trimmed, and sex and province are upper-cased, before each
 * one is checked. All the wrong fields are named in one message, with focus on the first of them.
 * Only when every check passes is the birthplace looked up, and the kind of lookup result chooses
 * between the computed code, a request for the province, and a place not found.
 */
#include "checks/computedcode.h"

#include "checks/codicefiscale.h"
#include "platform/text.h"

#include <QStringList>

namespace tarvola::checks {

namespace {

// The empty code marks the result as refused.
ComputedCode refused(const QString& problem, PersonalField focus) {
    return {QString(), problem, focus};
}

} // namespace

ComputedCode codiceFiscaleOf(const PersonalData& person, QDate today, const PlaceTable& places) {
    const QString surname = trimText(person.surname);
    const QString name = trimText(person.name);
    const QString sex = upperAZ(trimText(person.sex));
    // A date not written as dd/MM/yyyy, such as 1/2/1990, gives an invalid QDate and fails the
    // birth date check.
    const QDate birth = QDate::fromString(trimText(person.birthDate), QStringLiteral("dd/MM/yyyy"));
    const QString place = trimText(person.birthPlace);
    const QString province = upperAZ(trimText(person.birthProvince));

    QStringList wrong;
    PersonalField first = PersonalField::None;
    // Collects each failing caption in card order and keeps the field of the first. With both
    // surname and sex wrong, the message names both and focus goes to Surname.
    const auto check = [&](bool ok, PersonalField field, const QString& caption) {
        if (ok)
            return;
        wrong << caption;
        if (first == PersonalField::None)
            first = field;
    };
    check(!codiceFiscaleLetters(surname).isEmpty(), PersonalField::Surname,
          QStringLiteral("Cognome"));
    check(!codiceFiscaleLetters(name).isEmpty(), PersonalField::Name, QStringLiteral("Nome"));
    check(sex == QStringLiteral("M") || sex == QStringLiteral("F"), PersonalField::Sex,
          QStringLiteral("Sesso (M o F)"));
    // A birth after today is refused just like an invalid date.
    check(birth.isValid() && birth <= today, PersonalField::BirthDate,
          QStringLiteral("Data di nascita (gg/mm/aaaa)"));
    check(!place.isEmpty(), PersonalField::BirthPlace, QStringLiteral("Comune di nascita"));
    if (!wrong.isEmpty())
        return refused(QStringLiteral("Per calcolare il codice fiscale compila o correggi: ") +
                           wrong.join(QStringLiteral(", ")) + u'.',
                       first);

    // Province "EE" selects the foreign states. Any other province, even an empty one, searches
    // the towns as they stood on the birth date.
    const bool abroad = province == QStringLiteral("EE");
    const PlaceLookup where = abroad ? places.state(place) : places.town(place, province, birth);
    switch (where.kind) {
    case PlaceLookup::Kind::Found:
        // sex holds exactly "M" or "F" here, so sex[0] is that letter.
        return {computeCodiceFiscale(surname, name, birth, sex[0], where.code), QString(),
                PersonalField::None};
    // The town exists in several provinces and the lookup could not tell which one; focus goes to
    // the province.
    case PlaceLookup::Kind::NeedsProvince:
        return refused(QStringLiteral("Il comune di nascita \"%1\" esiste in più province (%2): "
                                      "indica la provincia di nascita.")
                           .arg(place, where.provinces.join(QStringLiteral(", "))),
                       PersonalField::BirthProvince);
    case PlaceLookup::Kind::NotFound:
        break;
    }
    // Only NotFound reaches here, with a message for a state or a town depending on the province.
    return refused(
        abroad ? QStringLiteral("Lo stato di nascita \"%1\" non è stato trovato.").arg(place)
               : QStringLiteral("Il comune di nascita \"%1\" non è stato trovato tra i "
                                "comuni italiani alla data di nascita. Per una nascita "
                                "all'estero indica lo stato e la provincia EE.")
                     .arg(place),
        PersonalField::BirthPlace);
}

} // namespace tarvola::checks
