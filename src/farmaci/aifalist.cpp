/*
 * Opens the stored list and answers the program's questions about it: one pack, a search by typed
 * words, a group's equivalents and the difference of two prices. load reads the whole file, has
 * decodeListFile check and index it, and on any failure returns a list whose shared data hold only
 * an Italian problem text. Every query reads that data, which is const and shared by copies of a
 * DrugList. Search and equivalents read fields as byte views into the file's buffer without
 * building Packs; pack builds one only on request. Prices are compared as whole cents parsed from
 * text such as "12,34".
 */
#include "farmaci/aifalist.h"

#include "farmaci/aifalistfile.h"

#include <QByteArrayMatcher>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tarvola::aifa {

namespace {

// The list file may be no larger than this: anything bigger is not one of ours.
constexpr qint64 largestListFile = qint64(1) << 31;

QString damagedList(const QString& path) {
    return QStringLiteral("Il file dell'elenco dei farmaci (%1) è danneggiato o incompleto: "
                          "aggiornare l'elenco con \"Aggiorna elenco...\".")
        .arg(QFileInfo(path).fileName());
}

std::shared_ptr<const DrugListData> withProblem(const QString& problem) {
    auto data = std::make_shared<DrugListData>();
    data->problem = problem;
    return data;
}

// A price of the list in cents; -1 when there is none.
qint64 cents(QByteArrayView price) {
    const qsizetype comma = price.indexOf(',');
    // There must be at least one digit before the comma and exactly two after it, and at most 15
    // characters, so the value fits in qint64: "5,63" gives 563, "5,6" and ",50" give -1.
    if (price.isEmpty() || comma < 1 || comma != price.size() - 3 || price.size() > 15)
        return -1;
    qint64 value = 0;
    for (const char c : price) {
        if (c == ',')
            continue;
        if (c < '0' || c > '9')
            return -1;
        // Digits are gathered with the comma skipped, so "12,05" builds 1205.
        value = value * 10 + (c - '0');
    }
    return value;
}

// The sign is written apart from the digits: -35 gives "-0,35", 120 gives "1,20".
QString centsText(qint64 value) {
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    value = value < 0 ? -value : value;
    return QStringLiteral("%1%2,%3")
        .arg(sign)
        .arg(value / 100)
        .arg(value % 100, 2, 10, QLatin1Char('0'));
}

// Six or more digits and nothing else, e.g. "034567"; a shorter number is searched as an ordinary
// word.
bool isAicStart(const QString& word) {
    return word.size() >= 6 &&
           std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

DrugList::DrugList()
    : d(std::make_shared<DrugListData>()) {}

DrugList DrugList::load(const QString& path) {
    DrugList list;
    QFile file(path);
    // A missing file is no problem: an empty list with no problem text.
    if (!file.exists())
        return list;
    if (!file.open(QIODevice::ReadOnly)) {
        list.d = withProblem(
            QStringLiteral("Non è stato possibile leggere l'elenco dei farmaci (%1): %2.")
                .arg(QFileInfo(path).fileName(), file.errorString()));
        return list;
    }
    const qint64 size = file.size();
    // A file shorter than the header cannot be a list, and one past 2 GiB is refused before any
    // memory is taken for it.
    if (size < listHeaderSize || size > largestListFile) {
        list.d = withProblem(damagedList(path));
        return list;
    }
    // Left uninitialised because the read below fills every byte or the list is rejected.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (file.read(bytes.data(), size) != size) {
        list.d = withProblem(
            QStringLiteral("Non è stato possibile leggere l'elenco dei farmaci (%1): %2.")
                .arg(QFileInfo(path).fileName(), file.errorString()));
        return list;
    }
    auto data = std::make_shared<DrugListData>();
    // The buffer is moved in, because decodeListFile keeps it in data and points into it.
    if (!decodeListFile(std::move(bytes), *data)) {
        list.d = withProblem(damagedList(path));
        return list;
    }
    list.d = std::move(data);
    return list;
}

bool DrugList::isEmpty() const {
    return d->count == 0;
}

QString DrugList::problem() const {
    return d->problem;
}

int DrugList::size() const {
    return d->count;
}

// An index out of range gives an empty Pack.
Pack DrugList::pack(int index) const {
    Pack p;
    if (index < 0 || index >= d->count)
        return p;
    // packFields maps each field number to a Pack member, in the same order encodeListFile wrote
    // them.
    for (int f = 0; f < fieldCount; ++f)
        p.*packFields[f] = QString::fromUtf8(d->field(index, PackField(f)));
    return p;
}

QList<int> DrugList::search(const QString& typed) const {
    QList<QByteArray> words;
    QList<QByteArray> aicStarts;
    // simplified turns line feeds and runs of blanks into single blanks, so no word holds a blank
    // or line feed.
    for (const QString& word : typed.simplified().split(u' ', Qt::SkipEmptyParts)) {
        if (isAicStart(word))
            aicStarts << word.toLatin1();
        else
            words << folded(word);
    }
    // Nothing searchable typed gives no packs, not the whole list.
    if (words.isEmpty() && aicStarts.isEmpty())
        return {};
    // The longest word goes through the whole list; it is usually the rarest, so the others
    // are looked for only in the few packs it leaves.
    std::stable_sort(words.begin(), words.end(),
                     [](const QByteArray& a, const QByteArray& b) { return a.size() > b.size(); });
    // words[0], the longest, is the one scanned for below; matchesRest checks only the words after
    // it.
    const DrugListData& list = *d;
    // A pack matches when every typed AIC start begins its AIC and every word after the first
    // occurs in its search text; the first word is already known to occur there.
    const auto matchesRest = [&](int pack) {
        const QByteArrayView aic = list.field(pack, fieldAic);
        for (const QByteArray& start : aicStarts) {
            if (!aic.startsWith(start))
                return false;
        }
        const QByteArrayView text = list.searchTextOf(pack);
        for (qsizetype w = 1; w < words.size(); ++w) {
            if (text.indexOf(words[w]) < 0)
                return false;
        }
        return true;
    };
    QList<int> found;
    // With only AIC starts typed, every pack is checked one by one.
    if (words.isEmpty()) {
        for (int pack = 0; pack < list.count; ++pack) {
            if (matchesRest(pack))
                found.append(pack);
        }
        return found;
    }
    // The search texts of all packs lie end to end in one area, so one matcher scans the whole
    // list. Each pack's text ends with a line feed, which no word contains, so a hit never runs
    // into the next pack.
    const QByteArrayMatcher matcher(words.front());
    const QByteArrayView all(list.searchText, list.searchSize);
    int pack = 0;
    for (qsizetype at = matcher.indexIn(all, 0); at >= 0; at = matcher.indexIn(all, at)) {
        // Offsets only grow, so pack only moves forward: with offsets 0, 40, 95, a hit at 50 lands
        // on pack 1.
        while (list.searchOffset(pack + 1) <= quint32(at))
            ++pack;
        if (matchesRest(pack))
            found.append(pack);
        // The scan resumes at the next pack's start, so a pack with several hits is checked and
        // listed once. found stays in list order, which is the order takePacks sorted.
        at = list.searchOffset(pack + 1); // the next pack
    }
    return found;
}

QList<int> DrugList::equivalents(int index) const {
    const DrugListData& list = *d;
    if (index < 0 || index >= list.count)
        return {};
    const QByteArrayView group = list.field(index, fieldGroup);
    // A pack with no group gives an empty list, not a list of itself alone.
    if (group.isEmpty())
        return {};
    struct Priced {
        qint64 cents;
        int pack;
    };
    std::vector<Priced> members;
    // Every pack of the list is compared with the group code.
    for (int pack = 0; pack < list.count; ++pack) {
        if (list.field(pack, fieldGroup) == group) {
            const qint64 price = cents(list.field(pack, fieldPublicPrice));
            // A pack with no usable price sorts with the largest value, so it comes after every
            // priced one.
            members.push_back({price < 0 ? std::numeric_limits<qint64>::max() : price, pack});
        }
    }
    // stable_sort keeps list order between packs of equal price.
    std::stable_sort(members.begin(), members.end(),
                     [](const Priced& a, const Priced& b) { return a.cents < b.cents; });
    QList<int> packs;
    for (const Priced& member : members)
        packs.append(member.pack);
    return packs;
}

QList<ListSource> DrugList::sources() const {
    return d->sources;
}

// Both prices go to cents and back: "5,63" and "5,00" give 63, written "0,63". Either one
// unreadable or empty gives empty text.
QString priceDifference(const QString& price, const QString& reference) {
    const qint64 a = cents(price.toLatin1());
    const qint64 b = cents(reference.toLatin1());
    if (a < 0 || b < 0)
        return QString();
    return centsText(a - b);
}

} // namespace tarvola::aifa
