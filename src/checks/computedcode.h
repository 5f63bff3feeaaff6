#pragma once

#include "checks/places.h"

#include <QDate>
#include <QString>

// The codice fiscale worked out from the personal data a card holds, or the reason it cannot
// be: what is missing or wrong, and where the user should correct it.
namespace tarvola::checks {

// The personal data as typed (blanks around them do not matter).
struct PersonalData {
    QString surname;
    QString name;
    QString sex;           // "M" or "F", small letters too
    QString birthDate;     // dd/mm/yyyy
    QString birthPlace;    // the town, or the foreign state for a birth abroad
    QString birthProvince; // the town's province, "EE" for a birth abroad
};

enum class PersonalField { None, Surname, Name, Sex, BirthDate, BirthPlace, BirthProvince };

struct ComputedCode {
    QString code;    // the 16 characters; empty when they cannot be computed
    QString problem; // why they cannot, as the user is told
    PersonalField focus = PersonalField::None; // the field to fill in or correct first
};

// The code of the person born on or before today. Every missing or wrong field is named at
// once, in the card's order; then the birthplace is looked up among the foreign states for
// the province "EE", else among the Italian towns of the birth date.
ComputedCode codiceFiscaleOf(const PersonalData& person, QDate today,
                             const PlaceTable& places = PlaceTable::builtIn());

} // namespace tarvola::checks
