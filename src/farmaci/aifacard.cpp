/*
 * Turns one pack of the national list into what a drug card and a prescription line show.
 * cardTextsOf pairs each card field with the pack's text, writes the price through
 * normalizedPrice, drops fields whose text is blank and cuts the rest to the capacity the card
 * layout gives that field. lineTextOf joins name and description.
 */
#include "farmaci/aifacard.h"

#include "farmaci/farmacorecord.h"
#include "farmaci/prezzo.h"

namespace tarvola::farmaco {

QList<std::pair<QString, QString>> cardTextsOf(const aifa::Pack& pack) {
    const QList<std::pair<QString, QString>> given{
        {QStringLiteral("Farmaco"), pack.name},
        {QStringLiteral("Confezione"), pack.description},
        {QStringLiteral("Produttore"), pack.holder},
        {QStringLiteral("Principio"), pack.ingredients},
        {QStringLiteral("CodMin"), pack.aic},
        {QStringLiteral("Classe"), pack.drugClass},
        {QStringLiteral("Atc"), pack.atc},
        {QStringLiteral("Forma"), pack.form},
        {QStringLiteral("Prezzo"),
         pack.publicPrice.trimmed().isEmpty() ? QString() : normalizedPrice(pack.publicPrice)},
        {QStringLiteral("Regime"), pack.note},
        {QStringLiteral("TipoRic"), pack.supply},
    };
    // Each field name listed above must be one the layout knows, since its capacity is looked up
    // by that name.
    const RecordLayout& card = layout();
    QList<std::pair<QString, QString>> texts;
    for (const auto& [field, text] : given) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty())
            texts.append({field, trimmed.left(card.at(card.indexOf(field)).capacity).trimmed()});
    }
    return texts;
}

QString lineTextOf(const aifa::Pack& pack) {
    // The outer trim drops the joining blank when either part is empty, so a pack with no
    // description shows just its name.
    return (pack.name.trimmed() + QLatin1Char(' ') + pack.description.trimmed()).trimmed();
}

} // namespace tarvola::farmaco
