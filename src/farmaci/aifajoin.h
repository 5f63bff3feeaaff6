#pragma once

// The join of AIFA's files into one list of packs, by AIC code. The registry gives what it
// knows of a pack (name, description, holder, form, ATC, active ingredients, dispensing
// regime); the class lists give the class, public price and equivalence group; the
// transparency list the reference price with its note, and the public price and group too.
// Where two lists both give a value, the list with the later date wins, and a list without
// a date loses to any dated one.

#include "farmaci/aifalist.h"
#include "farmaci/aifareaders.h"

#include <QHash>
#include <QList>

#include <limits>
#include <vector>

namespace tarvola::aifa {

class PackJoin {
public:
    // Adds the packs of one file (the file's own reading is consumed).
    void add(FileReading&& reading);
    // The packs joined, sorted as the list shows them: by name, then description (case and
    // accents aside), then AIC. Takes them out: the join is empty afterwards.
    QList<Pack> takePacks();

private:
    // What decides between two values of one field: the date of the list that gave it.
    using Rank = qint64;
    struct Value {
        QString text;
        Rank rank = std::numeric_limits<Rank>::min();
    };
    struct Entry {
        QString aic;
        Value name, description, holder, form, atc, ingredients, supply;
        Value drugClass, publicPrice, group, referencePrice, note;
        bool inTransparencyList = false;
    };
    Entry& entry(const QString& aic);

    QHash<QString, qsizetype> m_index;
    std::vector<Entry> m_entries;
};

} // namespace tarvola::aifa
