#pragma once

// The drug editor over a program folder of its own, with the doubles of every service,
// hand-made archive bytes, and the few steps the tests repeat.

#include "farmaci/tfrmfarmaci.h"
#include "support/editorfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace tarvola::testing {

// Where the texts of a drug card lie.
inline constexpr StoredField storedFields[] = {
    {"Farmaco", 0, 50},         {"Produttore", 51, 50},
    {"Principio", 102, 120},    {"Composizione", 223, 250},
    {"Categoria", 474, 50},     {"TipoRic", 525, 50},
    {"CodMin", 576, 30},        {"Classe", 607, 30},
    {"NotaAifa", 638, 50},      {"Atc", 689, 20},
    {"Forma", 710, 50},         {"Regime", 761, 50},
    {"Durata", 812, 50},        {"Periodo", 863, 50},
    {"DosaggioBam", 914, 50},   {"DosaggioAdu", 965, 50},
    {"DosaggioAnz", 1016, 50},  {"Conservazione", 1067, 50},
    {"Confezione", 1118, 50},   {"Prezzo", 1169, 15},
    {"Indicazioni", 1185, 250}, {"Controindicazioni", 1436, 250},
    {"Interazioni", 1687, 250}, {"Avvertenze", 1938, 250},
    {"Annotazioni", 2189, 250}, {"DaOrdinare", 2440, 2},
    {"File01", 2443, 250},      {"File02", 2694, 250},
    {"File03", 2945, 250},      {"Desc01", 3196, 250},
    {"Desc02", 3447, 250},      {"Desc03", 3698, 250},
};
inline constexpr int cardSize = 3949;

inline const StoredField& storedField(const QString& name) {
    for (const StoredField& f : storedFields) {
        if (QLatin1String(f.field) == name)
            return f;
    }
    qFatal("no stored field %s", qUtf8Printable(name));
}

// The 25 edited texts, in record order.
inline QStringList editedFields() {
    QStringList names;
    for (int i = 0; i < 25; ++i)
        names << QString::fromLatin1(storedFields[i].field);
    return names;
}

// A drug card as the archive holds it, written byte by byte here so the tests do not rely
// on the codec they check. Texts are given in Windows-1252 bytes; every flag reads "No"
// unless put otherwise.
struct DrugCard {
    QByteArray bytes = QByteArray(cardSize, '\0');
    DrugCard() { put("DaOrdinare", "No"); }
    DrugCard& put(const char* field, const QByteArray& text) {
        putStored(bytes, storedField(QString::fromLatin1(field)), text);
        return *this;
    }
    DrugCard& ticked() { return put("DaOrdinare", "S\xec"); }
    // The text a card holds in a field, read byte by byte.
    static QByteArray at(const QByteArray& bytes, const char* field) {
        return storedAt(bytes, storedField(QString::fromLatin1(field)));
    }
    // The pieces of the list line: name, form, AIFA note, ATC, Minsan code, price.
    static DrugCard listed(const QByteArray& name, const QByteArray& forma = {},
                           const QByteArray& price = "0,00") {
        DrugCard card;
        card.put("Farmaco", name).put("Forma", forma).put("Prezzo", price);
        return card;
    }
};

struct FarmaciFixture : EditorFixture<TfrmFarmaci, DrugCard, cardSize> {
    FarmaciFixture()
        : EditorFixture(QStringLiteral("Farmaci.pro")) {}

    QCheckBox* toOrder() { return control<QCheckBox>(&window, QStringLiteral("chkDaOrdinare")); }
};

} // namespace tarvola::testing
