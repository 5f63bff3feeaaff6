#pragma once

#include "farmaci/aifalist.h"

#include <QList>
#include <QString>

#include <utility>

namespace tarvola::farmaco {

// The credit AIFA's licence (CC BY 4.0) asks for wherever the list's data are shown.
inline QString aifaCredit() {
    return QStringLiteral("Fonte: AIFA, dati aperti (CC BY 4.0)");
}

// What a pack of the national list brings into a drug card: pairs of card field and text,
// each text cut to its field's capacity and the price written as the editor writes prices.
// A field the list gives nothing for is left out, so the card keeps what it holds there.
// The AIFA note stays out: AIFA's numbered notes are in none of the lists.
QList<std::pair<QString, QString>> cardTextsOf(const aifa::Pack& pack);

// What a prescription line shows of a pack: its name and then its description.
QString lineTextOf(const aifa::Pack& pack);

} // namespace tarvola::farmaco
