/*
 * Reads one AIFA open-data file into packs. RowCursor splits the bytes into rows of Field spans
 * without copying them. layoutOf matches the first row's names against each known header in turn,
 * which gives the kind, the column of each pack value and a date read from a header name. Each
 * later row is checked against the header's width and either turned into a Pack by packOfRow or
 * counted under the reason it was left out. The text encoding is decided once from the header row,
 * and the price and AIC normalizers give each value the single written form the list keeps.
 */
#include "farmaci/aifareaders.h"

#include "platform/cp1252.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstring>

namespace tarvola::aifa {

namespace {

// A field of a row: where its bytes are in the file (inside the quotes, for a quoted one),
// and whether doubled quotes inside still stand for one each.
struct Field {
    // Offsets into the whole file's bytes, with the end exclusive. For a quoted field they leave
    // out the opening and closing quote, but doubled quotes inside stay in the span as two bytes
    // each.
    qsizetype begin = 0;
    qsizetype end = 0;
    // Set when at least one doubled quote was met, so that decoded copies and replaces only when
    // it has to.
    bool doubledQuotes = false;
};

// Walks a ';'-separated file row by row. A quoted field may hold separators, line breaks and
// doubled quotes; rows end with LF or CRLF, mixed in one file as some lists are.
class RowCursor {
public:
    explicit RowCursor(QByteArrayView bytes)
        : m_bytes(bytes) {
        // A UTF-8 byte-order mark is stepped over so it never ends up in the first header name,
        // which would then match none of the known names.
        if (m_bytes.startsWith("\xEF\xBB\xBF"))
            m_at = 3;
    }
    bool hasByteOrderMark() const { return m_bytes.startsWith("\xEF\xBB\xBF"); }
    bool atEnd() const { return m_at >= m_bytes.size(); }
    // After a row has been read, this is where the next row begins. After the header, it is
    // therefore the header's length in bytes.
    qsizetype position() const { return m_at; }
    QByteArrayView bytes() const { return m_bytes; }

    // The fields of the next row (blank lines give one empty field).
    void next(QList<Field>& fields) {
        // Each call starts where the last one stopped. The caller must check atEnd first, because
        // at the end this still gives one empty field.
        fields.clear();
        const qsizetype n = m_bytes.size();
        const char* data = m_bytes.data();
        for (;;) {
            Field field;
            if (m_at < n && data[m_at] == '"')
                readQuoted(field);
            else
                readPlain(field);
            fields.append(field);
            // A separator means another field of the same row follows; a line feed or the end of
            // the bytes ends the row. Example: the row a;"b;c"; gives three fields: a, then b;c,
            // then an empty one.
            if (m_at < n && data[m_at] == ';') {
                ++m_at;
                continue;
            }
            if (m_at < n)
                ++m_at; // the line feed
            return;
        }
    }

private:
    void readPlain(Field& field) {
        const qsizetype n = m_bytes.size();
        const char* data = m_bytes.data();
        field.begin = m_at;
        while (m_at < n && data[m_at] != ';' && data[m_at] != '\n')
            ++m_at;
        field.end = m_at;
        // A CRLF row leaves its carriage return just before the line feed. Dropping it here makes
        // the last field of both kinds of row end at the same character.
        if (field.end > field.begin && data[field.end - 1] == '\r')
            --field.end;
    }

    void readQuoted(Field& field) {
        const qsizetype n = m_bytes.size();
        const char* data = m_bytes.data();
        // begin is set past the opening quote, so the span holds only the field's content.
        field.begin = ++m_at;
        for (;;) {
            // memchr jumps straight to the next quote, so any separators and line breaks before it
            // become part of the field.
            const void* quote = std::memchr(data + m_at, '"', size_t(n - m_at));
            if (!quote) { // never closed: the field runs to the end of the file
                field.end = m_at = n;
                return;
            }
            const qsizetype q = static_cast<const char*>(quote) - data;
            // Two quotes in a row stand for one quote in the text and do not close the field, so
            // the search goes on after both.
            if (q + 1 < n && data[q + 1] == '"') {
                field.doubledQuotes = true;
                m_at = q + 2;
                continue;
            }
            field.end = q;
            m_at = q + 1;
            break;
        }
        // Whatever stands between the closing quote and the separator (a carriage return,
        // stray blanks) belongs to no field.
        while (m_at < n && data[m_at] != ';' && data[m_at] != '\n')
            ++m_at;
    }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

enum class Encoding { Utf8, Cp1252 };

// Turns a field's span into text. Doubled quotes first become single ones. Then every byte up to
// the space (controls, spaces, tabs) is cut from both ends before the bytes are decoded. Example:
// the quoted span  5 ""mg""  gives 5 "mg".
QString decoded(QByteArrayView bytes, const Field& field, Encoding encoding) {
    QByteArrayView raw = bytes.sliced(field.begin, field.end - field.begin);
    QByteArray unquoted;
    if (field.doubledQuotes) {
        unquoted = raw.toByteArray();
        unquoted.replace("\"\"", "\"");
        raw = unquoted;
    }
    while (!raw.isEmpty() && static_cast<unsigned char>(raw.front()) <= ' ')
        raw = raw.sliced(1);
    while (!raw.isEmpty() && static_cast<unsigned char>(raw.back()) <= ' ')
        raw.chop(1);
    return encoding == Encoding::Utf8 ? QString::fromUtf8(raw) : fromCp1252(raw);
}

// A field counts as blank when it holds no byte above the space, so an empty field is blank.
bool isBlank(QByteArrayView bytes, const Field& field) {
    for (qsizetype i = field.begin; i < field.end; ++i) {
        if (static_cast<unsigned char>(bytes[i]) > ' ')
            return false;
    }
    return true;
}

// The header's names as compared: blanks and line breaks inside made one blank, lower case.
QStringList headerNames(QByteArrayView bytes, const QList<Field>& fields, Encoding encoding) {
    QStringList names;
    for (const Field& field : fields)
        names << decoded(bytes, field, encoding).simplified().toLower();
    // Trailing empty names are dropped. A header that ends in a separator, or in empty columns,
    // therefore sets a narrower width that rows must at least fill.
    while (!names.isEmpty() && names.back().isEmpty())
        names.removeLast();
    return names;
}

// Exact match against an already simplified, lower-case name; -1 when the name is absent.
int column(const QStringList& names, QStringView name) {
    return int(names.indexOf(name.toString()));
}

// Prefix match for headings that carry more after a known start, such as a price heading followed
// by the list's date. The first such column wins.
int columnStarting(const QStringList& names, QStringView start) {
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].startsWith(start))
            return i;
    }
    return -1;
}

// Where each value of a pack is in a row of the file; -1 for what the file does not give.
struct Columns {
    // -1 leaves the pack's field empty. nameAndDescription is used by lists that give both values
    // in one column.
    int aic = -1, name = -1, description = -1, nameAndDescription = -1, holder = -1, form = -1,
        atc = -1, ingredients = -1, supply = -1, publicPrice = -1, referencePrice = -1, note = -1,
        group = -1;
};

struct Layout {
    SourceKind kind = SourceKind::Unknown;
    Columns columns;
    QDate date;
};

bool hasAll(const QStringList& names, std::initializer_list<const char16_t*> wanted) {
    for (const char16_t* name : wanted) {
        if (column(names, name) < 0)
            return false;
    }
    return true;
}

// Gives 1 to 12 for a lower-case Italian month name and 0 for any other word, since indexOf gives
// -1 for those.
int monthNumber(const QString& name) {
    static const QStringList months = {
        QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
        QStringLiteral("aprile"),  QStringLiteral("maggio"),   QStringLiteral("giugno"),
        QStringLiteral("luglio"),  QStringLiteral("agosto"),   QStringLiteral("settembre"),
        QStringLiteral("ottobre"), QStringLiteral("novembre"), QStringLiteral("dicembre")};
    return int(months.indexOf(name)) + 1;
}

// A date written in a header name: "15/12/2020" or "15 novembre 2021".
QDate dateIn(const QString& name) {
    // The numeric form is tried first. A spelled word that is not a month gives no date, and a day
    // or month out of range gives an invalid QDate, which callers treat as no date.
    static const QRegularExpression numeric(QStringLiteral("(\\d{1,2})/(\\d{1,2})/(\\d{4})"));
    static const QRegularExpression spelled(QStringLiteral("(\\d{1,2})\\s+([a-z]+)\\s+(\\d{4})"));
    if (const auto m = numeric.match(name); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = spelled.match(name); m.hasMatch()) {
        const int month = monthNumber(m.captured(2));
        if (month > 0)
            return QDate(m.captured(3).toInt(), month, m.captured(1).toInt());
    }
    return QDate();
}

// The registry header is accepted only when all seven columns named here are present. The supply
// column is optional and stays -1 when it is missing; the registry gives no date and no prices.
Layout registryLayout(const QStringList& names) {
    Layout layout;
    if (!hasAll(names, {u"codice_aic", u"denominazione", u"descrizione", u"ragione_sociale",
                        u"forma", u"codice_atc", u"pa_associati"}))
        return layout;
    layout.kind = SourceKind::Registry;
    Columns& c = layout.columns;
    c.aic = column(names, u"codice_aic");
    c.name = column(names, u"denominazione");
    c.description = column(names, u"descrizione");
    c.holder = column(names, u"ragione_sociale");
    c.form = column(names, u"forma");
    c.atc = column(names, u"codice_atc");
    c.ingredients = column(names, u"pa_associati");
    c.supply = column(names, u"fornitura");
    return layout;
}

Layout classLayout(const QStringList& names) {
    Layout layout;
    if (!hasAll(names, {u"codice aic", u"denominazione e confezione", u"titolare aic"}) ||
        columnStarting(names, u"prezzo al pubblico") < 0)
        return layout;
    // A class H list has an ex-factory or maximum-price column besides the public price. Its
    // presence alone tells the two classes apart, since both share the other columns checked
    // above.
    const bool hospital = columnStarting(names, u"prezzo ex-factory") >= 0 ||
                          columnStarting(names, u"prezzo massimo di cessione") >= 0;
    layout.kind = hospital ? SourceKind::ClassH : SourceKind::ClassA;
    Columns& c = layout.columns;
    c.aic = column(names, u"codice aic");
    c.nameAndDescription = column(names, u"denominazione e confezione");
    c.holder = column(names, u"titolare aic");
    c.ingredients = column(names, u"principio attivo");
    c.publicPrice = columnStarting(names, u"prezzo al pubblico");
    c.group = column(names, u"codice gruppo equivalenza");
    // The first header name that holds a date gives the list's date.
    for (const QString& name : names) {
        if (const QDate date = dateIn(name); date.isValid()) {
            layout.date = date;
            break;
        }
    }
    return layout;
}

Layout transparencyLayout(const QStringList& names) {
    Layout layout;
    const int price = columnStarting(names, u"prezzo pubblico");
    if (!hasAll(names, {u"aic", u"farmaco", u"confezione", u"prezzo riferimento ssn"}) || price < 0)
        return layout;
    layout.kind = SourceKind::Transparency;
    Columns& c = layout.columns;
    c.aic = column(names, u"aic");
    c.name = column(names, u"farmaco");
    c.description = column(names, u"confezione");
    c.holder = column(names, u"ditta");
    c.atc = column(names, u"atc");
    c.ingredients = column(names, u"principio attivo");
    c.publicPrice = price;
    c.referencePrice = column(names, u"prezzo riferimento ssn");
    c.note = column(names, u"nota");
    c.group = column(names, u"codice gruppo equivalenza");
    // price was checked to be non-negative above, so names[price] exists. The list's date is the
    // one written in that price heading.
    layout.date = dateIn(names[price]);
    return layout;
}

Layout layoutOf(const QStringList& names) {
    // The readers are tried in this order and the first that recognises the header wins.
    for (const auto reader : {registryLayout, classLayout, transparencyLayout}) {
        if (Layout layout = reader(names); layout.kind != SourceKind::Unknown)
            return layout;
    }
    return Layout();
}

// Counts one more row under its reason. Reasons are compared by text and kept in the order they
// were first met, so each reason has one entry.
void countLeftOut(FileReading& reading, const char* reason) {
    const QString text = QString::fromUtf8(reason);
    for (auto& [known, count] : reading.leftOut) {
        if (known == text) {
            ++count;
            return;
        }
    }
    reading.leftOut.append({text, 1});
}

// The pack of one row, or the reason it is left out.
const char* packOfRow(QByteArrayView bytes, const QList<Field>& fields, int width,
                      const Layout& layout, Encoding encoding, Pack& pack) {
    // A row shorter than the header is left out. A longer one is kept only when its surplus fields
    // are blank. Example: with a width of 3, x;y;z; has a blank fourth field and is read, while
    // x;y;z;w is left out.
    if (fields.size() < width)
        return wrongFieldCount;
    for (qsizetype i = width; i < fields.size(); ++i) {
        if (!isBlank(bytes, fields[i]))
            return wrongFieldCount;
    }
    const Columns& c = layout.columns;
    const auto text = [&](int at) {
        return at < 0 ? QString() : decoded(bytes, fields[at], encoding);
    };
    pack.aic = normalizedAic(text(c.aic));
    // The AIC is the one value a pack cannot lack: a row whose code is not one to nine digits is
    // left out.
    if (pack.aic.isEmpty())
        return badAic;
    pack.name = text(c.name);
    pack.description = text(c.description);
    if (c.nameAndDescription >= 0) {
        const QString both = text(c.nameAndDescription);
        // Where a list joins name and package in one column, the first '*' divides them. NAME*20
        // cpr gives the name NAME and the description 20 cpr; with no '*' the whole text is the
        // name.
        const qsizetype star = both.indexOf(u'*');
        pack.name = star < 0 ? both : both.first(star).trimmed();
        pack.description = star < 0 ? QString() : both.sliced(star + 1).trimmed();
    }
    pack.holder = text(c.holder);
    pack.form = text(c.form);
    pack.atc = text(c.atc);
    pack.ingredients = text(c.ingredients);
    pack.supply = text(c.supply);
    pack.publicPrice = normalizedListPrice(text(c.publicPrice));
    pack.referencePrice = normalizedListPrice(text(c.referencePrice));
    pack.note = text(c.note);
    pack.group = text(c.group);
    // The class comes from the kind of list, not from a column; other kinds leave it empty.
    if (layout.kind == SourceKind::ClassA)
        pack.drugClass = QStringLiteral("A");
    else if (layout.kind == SourceKind::ClassH)
        pack.drugClass = QStringLiteral("H");
    // nullptr means the pack was filled and is to be kept.
    return nullptr;
}

} // namespace

// Unknown has no name, so it gives an empty string.
QString kindName(SourceKind kind) {
    switch (kind) {
    case SourceKind::ClassA:
        return QStringLiteral("Classe A");
    case SourceKind::ClassH:
        return QStringLiteral("Classe H");
    case SourceKind::Transparency:
        return QStringLiteral("Lista di trasparenza");
    case SourceKind::Registry:
        return QStringLiteral("Registro delle confezioni");
    case SourceKind::Unknown:
        break;
    }
    return QString();
}

// The sum of the row counts over every reason.
int FileReading::rowsLeftOut() const {
    int total = 0;
    for (const auto& entry : leftOut)
        total += entry.second;
    return total;
}

FileReading readAifaFile(QByteArrayView bytes,
                         const std::function<void(qint64 bytesDone)>& progress) {
    FileReading reading;
    RowCursor rows(bytes);
    QList<Field> fields;
    // The first row is always taken as the header, and its names decide whether the file is read
    // at all.
    rows.next(fields);
    // The registry is UTF-8; the lists are Windows-1252 unless a byte-order mark or a euro
    // sign in UTF-8 says they were saved again as UTF-8.
    const QByteArrayView header = bytes.first(rows.position());
    const Encoding headerEncoding = rows.hasByteOrderMark() || header.contains("\xE2\x82\xAC")
                                        ? Encoding::Utf8
                                        : Encoding::Cp1252;
    const QStringList names = headerNames(bytes, fields, headerEncoding);
    const Layout layout = layoutOf(names);
    if (layout.kind == SourceKind::Unknown)
        return reading;
    reading.kind = layout.kind;
    reading.date = layout.date;
    // The registry is read as UTF-8 whatever its header showed. The lists keep the encoding found
    // in their header.
    const Encoding encoding = layout.kind == SourceKind::Registry ? Encoding::Utf8 : headerEncoding;
    // Every row must have at least as many fields as the header has names once trailing empty ones
    // are dropped.
    const int width = int(names.size());
    qsizetype reported = 0;
    while (!rows.atEnd()) {
        rows.next(fields);
        if (fields.size() == 1 && isBlank(bytes, fields[0]))
            continue; // a blank line, such as the one at the end of many files
        Pack pack;
        if (const char* reason = packOfRow(bytes, fields, width, layout, encoding, pack))
            countLeftOut(reading, reason);
        else
            reading.packs.append(std::move(pack));
        // Progress is reported each time another mebibyte (1 << 20 bytes) has been read since the
        // last report, rather than once per row.
        if (progress && rows.position() - reported >= (1 << 20)) {
            reported = rows.position();
            progress(reported);
        }
    }
    return reading;
}

// Removes euro signs and blanks, then checks the rest against a plain or dot-grouped whole number
// with an optional comma decimal part. The amount is rounded to two decimals on the third.
// Example: 5,635 gives 563 cents plus 1 for the 5, that is 5,64; 1.234,5 gives 123450 cents, that
// is 1234,50.
QString normalizedListPrice(QStringView text) {
    if (text.isEmpty())
        return QString();
    QString amount;
    for (const QChar c : text) {
        if (c != u'€' && !c.isSpace())
            amount += c;
    }
    // Thousands may be grouped with dots: "1.234,56".
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    const QRegularExpressionMatch m = pattern.match(amount);
    if (!m.hasMatch())
        return QString();
    QString units = m.captured(1).remove(u'.');
    QString decimals = m.captured(2);
    qint64 cents = 0;
    // Only the last fifteen digits of the whole part are used, which keeps the cents within a
    // qint64.
    for (const QChar c : units.right(15))
        cents = cents * 10 + c.digitValue();
    cents *= 100;
    // Padding to three digits lets decimal parts of one and two digits share the rounding: 5
    // becomes 500, which is 50 cents with no carry.
    decimals = (decimals + QStringLiteral("000")).left(3);
    cents += decimals.left(2).toInt() + (decimals[2].digitValue() >= 5 ? 1 : 0);
    return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// Any character outside 0-9, including signs, spaces and dots, gives an empty code.
QString normalizedAic(QStringView text) {
    if (text.isEmpty() || text.size() > 9)
        return QString();
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return QString();
    }
    return text.toString().rightJustified(9, u'0');
}

} // namespace tarvola::aifa
