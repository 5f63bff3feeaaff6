/*
 * Writes and reads the compact list file and folds text for searching. encodeListFile lays out a
 * header (magic, version, pack count, payload size, payload checksum, source count, a zero word)
 * and then a payload: the sources, the sizes of the text and search areas, two offset tables, then
 * the two areas. decodeListFile checks each of these before pointing DrugListData into the buffer
 * it keeps. A lookup then reads two 32-bit offsets: field f of pack p spans entries p*fieldCount+f
 * and the next one. The same folding builds the stored search text and the typed words in
 * aifalist, so both sides compare alike.
 */
#include "farmaci/aifalistfile.h"

#include <QtEndian>

#include <cstring>
#include <limits>

namespace tarvola::aifa {

namespace {

constexpr char magic[8] = {'T', 'V', 'A', 'I', 'F', 'A', 'E', 'L'};
// Marks an undated source; no valid date has this Julian day.
constexpr qint64 noDate = std::numeric_limits<qint64>::min();

// Numbers are stored little-endian and read without alignment, so any position in the buffer can
// be read.
quint32 u32At(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

quint64 u64At(const char* p) {
    return qFromLittleEndian<quint64>(p);
}

void putU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putU64(QByteArray& out, quint64 value) {
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

// A 32-bit byte length, then the UTF-8 bytes.
void putText(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    putU32(out, quint32(utf8.size()));
    out.append(utf8);
}

// The search text of a pack: name and description, active ingredients, holder and ATC
// code, each ended by a line feed so that no word typed (which has no blanks) runs from one
// into the next.
void appendSearchText(QByteArray& out, const Pack& pack) {
    // Name and description are parted by a blank, which no typed word holds, just as a line feed
    // parts the other fields.
    appendFolded(out, pack.name);
    out.append(' ');
    appendFolded(out, pack.description);
    out.append('\n');
    appendFolded(out, pack.ingredients);
    out.append('\n');
    appendFolded(out, pack.holder);
    out.append('\n');
    appendFolded(out, pack.atc);
    out.append('\n');
}

// Reads the payload from its start, never past its end.
class PayloadReader {
public:
    PayloadReader(const char* data, qsizetype size)
        : m_data(data)
        , m_size(size) {}
    bool ok() const { return m_ok; }
    qsizetype left() const { return m_size - m_at; }
    // Once a take fails, ok stays false and every later take returns null, so a caller can read
    // several values and check ok once; a negative n also fails.
    const char* take(qsizetype n) {
        if (!m_ok || n < 0 || n > left()) {
            m_ok = false;
            return nullptr;
        }
        const char* p = m_data + m_at;
        m_at += n;
        return p;
    }
    quint32 u32() {
        const char* p = take(4);
        // After a failure the numbers read as 0 and texts as empty; the caller sees it through ok.
        return p ? u32At(p) : 0;
    }
    quint64 u64() {
        const char* p = take(8);
        return p ? u64At(p) : 0;
    }
    QString text() {
        // The length is checked against what is left, so a damaged length fails here instead of
        // reading past the end.
        const quint32 n = u32();
        const char* p = take(n);
        return p ? QString::fromUtf8(p, n) : QString();
    }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// Offsets that start at 0, never go back and end at the length of what they index.
bool offsetsFit(const char* offsets, qint64 count, quint64 length) {
    // Reads count+1 values, so the caller must have taken (count+1)*4 bytes. E.g. 0, 3, 3, 7 fit a
    // length of 7; with this checked every view field() builds lies inside its area and never has
    // a negative length.
    quint32 previous = 0;
    if (u32At(offsets) != 0)
        return false;
    for (qint64 i = 1; i <= count; ++i) {
        const quint32 value = u32At(offsets + 4 * i);
        if (value < previous)
            return false;
        previous = value;
    }
    return previous == length;
}

} // namespace

void appendFolded(QByteArray& out, QStringView text) {
    // Most texts are ASCII throughout: written straight into room made for them at once.
    qsizetype at = out.size();
    // One byte of room per UTF-16 unit; ASCII goes straight in at at.
    out.resize(at + text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[at++] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            continue;
        }
        // On the first character outside ASCII the spare room is cut, the folded character
        // appended, and room made again for the units left. E.g. "Èb": È becomes "e", room grows
        // to 2, 'b' lands at 1, giving "eb".
        out.truncate(at);
        // A letter with an accent becomes its letter without: "È" is "e", "ç" is "c".
        const QChar ch(c);
        // Only the first character of a canonical decomposition, the base letter, is kept; the
        // accent marks after it are dropped.
        if (ch.decompositionTag() == QChar::Canonical) {
            const QString parts = ch.decomposition();
            if (!parts.isEmpty())
                c = parts.front().unicode();
        }
        c = QChar(c).toLower().unicode();
        if (c < 0x80) {
            out.append(char(c));
        } else if (QChar::isSurrogate(c)) {
            out.append('?');
        } else {
            const QChar one(c);
            // Other characters are kept lower-cased, written as UTF-8.
            out.append(QStringView(&one, 1).toUtf8());
        }
        at = out.size();
        out.resize(at + text.size() - i - 1);
    }
    // Drops the room made and not used.
    out.truncate(at);
}

QByteArray folded(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    appendFolded(out, text);
    return out;
}

quint64 listChecksum(QByteArrayView bytes) {
    // Eight bytes at a time, mixed by multiplication: fast over tens of megabytes, and any
    // changed or missing byte changes the result.
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(bytes.size());
    const char* p = bytes.data();
    qsizetype n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        h = (h ^ u64At(p)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; n > 0; --n, ++p) {
        h = (h ^ quint64(static_cast<unsigned char>(*p))) * 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 29;
    }
    return h;
}

QByteArray encodeListFile(const QList<Pack>& packs, const QList<ListSource>& sources) {
    const qsizetype count = packs.size();
    QByteArray texts;
    QByteArray search;
    QByteArray fieldOffsets;
    QByteArray searchOffsets;
    // These are size guesses per pack only; the buffers grow past them when needed.
    texts.reserve(count * 200);
    search.reserve(count * 150);
    fieldOffsets.reserve((count * fieldCount + 1) * 4);
    searchOffsets.reserve((count + 1) * 4);
    for (const Pack& pack : packs) {
        for (int f = 0; f < fieldCount; ++f) {
            // fieldCount offsets per pack plus the one after the loop make count*fieldCount+1
            // entries, the number decodeListFile takes. Offsets are 32-bit, so the texts must stay
            // under 4 GiB.
            putU32(fieldOffsets, quint32(texts.size()));
            texts.append((pack.*packFields[f]).toUtf8());
        }
        putU32(searchOffsets, quint32(search.size()));
        appendSearchText(search, pack);
    }
    putU32(fieldOffsets, quint32(texts.size()));
    putU32(searchOffsets, quint32(search.size()));

    QByteArray payload;
    for (const ListSource& source : sources) {
        putText(payload, source.file);
        putText(payload, source.kind);
        // An undated source is stored as noDate's bits and read back as a signed number.
        putU64(payload, quint64(source.date.isValid() ? source.date.toJulianDay() : noDate));
    }
    // The two area sizes come before the tables so the reader can check that the areas fill the
    // payload exactly.
    putU64(payload, quint64(texts.size()));
    putU64(payload, quint64(search.size()));
    payload.reserve(payload.size() + fieldOffsets.size() + searchOffsets.size() + texts.size() +
                    search.size());
    payload.append(fieldOffsets).append(searchOffsets);
    // Each part is cleared once copied, so the whole never exists twice over in separate pieces.
    fieldOffsets.clear();
    searchOffsets.clear();
    payload.append(texts);
    texts.clear();
    payload.append(search);
    search.clear();

    QByteArray file;
    file.reserve(listHeaderSize + payload.size());
    file.append(magic, sizeof magic);
    putU32(file, listVersion);
    putU32(file, quint32(count));
    putU64(file, quint64(payload.size()));
    // The checksum covers the payload only; the header fields are checked one by one on reading.
    putU64(file, listChecksum(payload));
    putU32(file, quint32(sources.size()));
    // Written as zero; decodeListFile reads nothing at this position.
    putU32(file, 0);
    file.append(payload);
    return file;
}

bool decodeListFile(QByteArray bytes, DrugListData& data) {
    // data are reset first, so a false return always leaves them empty.
    data = DrugListData();
    if (bytes.size() < listHeaderSize || std::memcmp(bytes.constData(), magic, sizeof magic) != 0)
        return false;
    const char* header = bytes.constData();
    const quint64 payloadSize = u64At(header + 16);
    // The payload must fill exactly the rest of the file: a file cut short or with extra bytes is
    // rejected.
    if (u32At(header + 8) != listVersion || payloadSize != quint64(bytes.size() - listHeaderSize))
        return false;
    const QByteArrayView payload(header + listHeaderSize, qsizetype(payloadSize));
    // The checksum is checked before anything in the payload is parsed.
    if (listChecksum(payload) != u64At(header + 24))
        return false;
    // The count is widened to 64 bits so the table sizes below cannot overflow.
    const qint64 count = u32At(header + 12);
    const quint32 sourceCount = u32At(header + 32);
    PayloadReader in(payload.data(), payload.size());
    QList<ListSource> sources;
    // The loop stops at the first failed read; the failure is caught by the ok check further down.
    for (quint32 i = 0; i < sourceCount && in.ok(); ++i) {
        ListSource source;
        source.file = in.text();
        source.kind = in.text();
        const auto day = qint64(in.u64());
        if (day != noDate)
            source.date = QDate::fromJulianDay(day);
        sources.append(source);
    }
    const quint64 textsSize = in.u64();
    const quint64 searchSize = in.u64();
    // take refuses a table larger than what is left, e.g. a count that claims more packs than the
    // payload holds.
    const char* fieldOffsets = in.take((count * fieldCount + 1) * 4);
    const char* searchOffsets = in.take((count + 1) * 4);
    // The text area must fit in what is left and the search area must fill the remainder exactly;
    // the first test keeps the subtraction from wrapping.
    if (!in.ok() || textsSize > quint64(in.left()) || searchSize != in.left() - textsSize)
        return false;
    const char* texts = in.take(qsizetype(textsSize));
    const char* searchText = in.take(qsizetype(searchSize));
    // The offsets are checked here so field() and searchTextOf() can later read without any bounds
    // check.
    if (!in.ok() || !offsetsFit(fieldOffsets, count * fieldCount, textsSize) ||
        !offsetsFit(searchOffsets, count, searchSize))
        return false;
    data.sources = sources;
    data.count = int(count);
    data.fieldOffsets = fieldOffsets;
    data.searchOffsets = searchOffsets;
    data.texts = texts;
    data.searchText = searchText;
    data.searchSize = qsizetype(searchSize);
    data.file = std::move(bytes); // the pointers above stay: the buffer is moved, not copied
    return true;
}

// The end of a field is the next entry, which for a pack's last field is the start of the next
// pack's first field, or the final entry for the last pack. pack must lie within 0 to count-1.
QByteArrayView DrugListData::field(int pack, PackField which) const {
    const char* at = fieldOffsets + 4 * (qsizetype(pack) * fieldCount + which);
    const quint32 begin = u32At(at);
    return QByteArrayView(texts + begin, qsizetype(u32At(at + 4) - begin));
}

// searchOffset(pack + 1) exists for the last pack too, thanks to the final entry after the loop in
// encodeListFile.
QByteArrayView DrugListData::searchTextOf(int pack) const {
    const quint32 begin = searchOffset(pack);
    return QByteArrayView(searchText + begin, qsizetype(searchOffset(pack + 1) - begin));
}

quint32 DrugListData::searchOffset(int pack) const {
    return u32At(searchOffsets + 4 * qsizetype(pack));
}

} // namespace tarvola::aifa
