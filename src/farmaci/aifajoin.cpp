/*
 * Merges the readings of several AIFA files into one pack per AIC code and hands them out sorted.
 * add gives each file a rank (the registry highest, a dated list its Julian day, an undated list
 * just above nothing), and offer keeps for each field the non-empty text of the highest rank seen.
 * entry finds or creates an AIC's slot, with m_index mapping the code to its position in
 * m_entries. takePacks builds a sort key for each entry, moves the texts out into Packs and clears
 * both containers, so a join is used as a series of add calls and then one takePacks.
 */
#include "farmaci/aifajoin.h"

#include "farmaci/aifalistfile.h"

#include <algorithm>
#include <limits>

namespace tarvola::aifa {

namespace {

// The registry's values stand above every list's; a list without a date stands below every
// dated list, and above no value at all.
constexpr qint64 registryRank = std::numeric_limits<qint64>::max();
// min()+1 so that an undated list still beats the rank of a Value never filled (min()), yet loses
// to the Julian day of any valid date.
constexpr qint64 undatedRank = std::numeric_limits<qint64>::min() + 1;

// The comparison is strict, so on an equal rank the value offered first is kept. The text is moved
// out of the pack only when it wins.
template <typename V> void offer(V& value, QString& text, qint64 rank) {
    if (!text.isEmpty() && rank > value.rank) {
        value.text = std::move(text);
        value.rank = rank;
    }
}

} // namespace

// A reference it returns holds only until the next call, since emplace_back may move the entries;
// add uses each one before asking for the next.
PackJoin::Entry& PackJoin::entry(const QString& aic) {
    const auto found = m_index.constFind(aic);
    if (found != m_index.constEnd())
        return m_entries[size_t(*found)];
    m_index.insert(aic, qsizetype(m_entries.size()));
    m_entries.emplace_back();
    m_entries.back().aic = aic;
    return m_entries.back();
}

void PackJoin::add(FileReading&& reading) {
    const bool registry = reading.kind == SourceKind::Registry;
    // E.g. two class lists dated a day apart: the later one's Julian day is one higher, so its
    // price replaces the earlier one's.
    const qint64 rank = registry                 ? registryRank
                        : reading.date.isValid() ? reading.date.toJulianDay()
                                                 : undatedRank;
    // Room is made as if every pack were new, so the loop below does not regrow the containers.
    m_entries.reserve(m_entries.size() + size_t(reading.packs.size()));
    m_index.reserve(qsizetype(m_entries.size()) + reading.packs.size());
    for (Pack& pack : reading.packs) {
        Entry& e = entry(pack.aic);
        offer(e.name, pack.name, rank);
        offer(e.description, pack.description, rank);
        offer(e.holder, pack.holder, rank);
        offer(e.form, pack.form, rank);
        offer(e.atc, pack.atc, rank);
        offer(e.ingredients, pack.ingredients, rank);
        offer(e.supply, pack.supply, rank);
        // From the registry only the descriptive fields are taken; class, prices, group and note
        // come from the lists alone.
        if (registry)
            continue;
        offer(e.drugClass, pack.drugClass, rank);
        offer(e.publicPrice, pack.publicPrice, rank);
        offer(e.group, pack.group, rank);
        if (reading.kind == SourceKind::Transparency) {
            e.inTransparencyList = true;
            // The note goes with the reference price of the same list.
            if (!pack.referencePrice.isEmpty() && rank > e.referencePrice.rank) {
                e.note = {pack.note, rank};
                e.referencePrice = {pack.referencePrice, rank};
            }
        }
    }
    // The packs' texts have been moved out, so they are dropped rather than left half-empty.
    reading.packs.clear();
}

QList<Pack> PackJoin::takePacks() {
    struct Keyed {
        QByteArray key;
        qsizetype entry;
    };
    std::vector<Keyed> order;
    order.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        // The key is the folded name, the folded description, then both raw texts as UTF-8, then
        // the AIC, parted by 0x01. The raw texts decide between names equal once folded, and the
        // AIC makes each key unique. 0x01 sorts below any printable byte, so "abc" comes before
        // "abc d".
        QByteArray key = folded(e.name.text);
        key.append('\x01');
        appendFolded(key, e.description.text);
        key.append('\x01');
        key.append(e.name.text.toUtf8()).append('\x01').append(e.description.text.toUtf8());
        key.append('\x01').append(e.aic.toLatin1());
        order.push_back({std::move(key), qsizetype(i)});
    }
    // Keys are unique because each AIC has one entry, so the order is fully fixed whatever the
    // entries' order.
    std::sort(order.begin(), order.end(),
              [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    QList<Pack> packs;
    packs.reserve(qsizetype(order.size()));
    for (const Keyed& k : order) {
        Entry& e = m_entries[size_t(k.entry)];
        Pack p;
        p.aic = std::move(e.aic);
        p.name = std::move(e.name.text);
        p.description = std::move(e.description.text);
        p.holder = std::move(e.holder.text);
        p.form = std::move(e.form.text);
        p.atc = std::move(e.atc.text);
        p.ingredients = std::move(e.ingredients.text);
        p.supply = std::move(e.supply.text);
        // A pack in the transparency list is reimbursed (class A) unless a class list says
        // otherwise; one only in the registry is class C.
        p.drugClass = !e.drugClass.text.isEmpty() ? e.drugClass.text
                      : e.inTransparencyList      ? QStringLiteral("A")
                                                  : QStringLiteral("C");
        p.publicPrice = std::move(e.publicPrice.text);
        p.referencePrice = std::move(e.referencePrice.text);
        p.note = std::move(e.note.text);
        p.group = std::move(e.group.text);
        packs.append(std::move(p));
    }
    // Both containers are emptied, so a later add starts a new join from nothing.
    m_entries.clear();
    m_index.clear();
    return packs;
}

} // namespace tarvola::aifa
