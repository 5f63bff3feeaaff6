/*
 * Describes the prescription record and validates what the prescription windows type. One table,
 * rows, drives both the record layout and the form captions, so the two always share the same
 * field order. The layout then adds seven lines in three columns and the attachments. Each result
 * is built once in a function-local static and returned by reference. The free functions check the
 * year, the numbering start and dates without touching any file.
 */
#include "prescrizioni/prescrizionerecord.h"

#include "platform/text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tarvola::prescrizione {

namespace {

// One fixed field: its record name, its form caption and the capacity given to
// RecordLayout::field.
struct Row {
    const char* field;
    const char* caption;
    int capacity;
};

// The texts before the seven lines, in file order.
constexpr Row rows[] = {
    {"StudioMedico", "Studio medico:", 250},
    {"IntRigo02", "Intestazione (rigo 2):", 250},
    {"IntRigo03", "Intestazione (rigo 3):", 250},
    {"IntRigo04", "Intestazione (rigo 4):", 250},
    {"NumFatt", "Prescrizione n.", 30},
    {"Data", "Data emissione:", 10},
    {"Luogo", "Luogo:", 50},
    {"Medico", "Cognome e nome Medico:", 50},
    {"CodFiscMed", "Codice fiscale Medico:", 16},
    {"Tipologia", "Tipologia prescrizione:", 250},
    {"Priorita", "Priorità:", 30},
    {"Quesito", "Quesito diagnostico:", 250},
    {"Paziente", "Cognome e nome paziente:", 50},
    {"Sesso", "Sesso:", 1},
    {"DataNasc", "Data di nascita:", 10},
    {"CodFisc", "Codice fiscale:", 16},
    {"Recapito", "Recapito preferenziale:", 30},
    {"Tessera", "Tessera sanitaria n.", 50},
    {"Asl", "ASL di provenienza:", 30},
    {"Indirizzo", "Indirizzo di residenza:", 250},
    {"Esenzione", "Esenzione:", 50},
};

// The 21 fixed fields come first in table order, then the three runs of seven, column by column,
// then the attachments. The order of these calls is the order of the record.
RecordLayout makeLayout() {
    RecordLayout l;
    for (const Row& row : rows)
        l.field(QString::fromLatin1(row.field), row.capacity);
    l.run(QStringLiteral("Presc"), 7, 250)
        .run(QStringLiteral("Quant"), 7, 10)
        .run(QStringLiteral("Nota"), 7, 50)
        .attachments();
    return l;
}

// An empty text is not digits. Only the ASCII digits 0 to 9 count, so other scripts' digits, signs
// and blanks fail.
bool digitsOnly(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

const RecordLayout& layout() {
    // A function-local static is built on first use and shared by every later caller.
    static const RecordLayout prescrizione = makeLayout();
    return prescrizione;
}

const QList<FormField>& formFields() {
    static const QList<FormField> fields = [] {
        QList<FormField> list;
        for (const Row& row : rows)
            list.append({QString::fromLatin1(row.field), QString::fromUtf8(row.caption)});
        return list;
    }();
    return fields;
}

const QStringList& headerFields() {
    static const QStringList names{QStringLiteral("StudioMedico"), QStringLiteral("IntRigo02"),
                                   QStringLiteral("IntRigo03"),    QStringLiteral("IntRigo04"),
                                   QStringLiteral("Luogo"),        QStringLiteral("Medico"),
                                   QStringLiteral("CodFiscMed")};
    return names;
}

std::optional<QString> archiveNameOfYear(const QString& typed) {
    // "2024" gives "2024.med". "24", " 2024" and "20a4" give nothing, because the size is checked
    // before trimming.
    if (typed.size() != 4 || !digitsOnly(typed))
        return std::nullopt;
    return typed + QString::fromLatin1(yearExtension);
}

std::optional<QString> nextNumber(const QString& start, const QString& yearFlag, qint64 stored,
                                  const QDate& today) {
    const QString s = trimText(start);
    qint64 first = 1;
    if (!s.isEmpty()) {
        // Digits only: a sign, blanks inside or a decimal point are not a start value.
        bool ok = digitsOnly(s) && s.size() <= 15;
        // The 15-digit limit keeps the value far inside qint64, so toLongLong cannot overflow.
        // Example: start "100" and 5 stored records give "105"; an empty start with 0 stored gives
        // "1".
        first = ok ? s.toLongLong(&ok) : 0;
        if (!ok)
            return std::nullopt;
    }
    QString number = QString::number(first + stored);
    // The flag is compared after trimming and must read exactly "Sì"; any other value leaves the
    // number without the year.
    if (trimText(yearFlag) == QStringLiteral("Sì"))
        number += u'/' + today.toString(QStringLiteral("yyyy"));
    return number;
}

QString normalizedStart(const QString& text) {
    const QString t = trimText(text);
    if (t.isEmpty())
        return QStringLiteral("1");
    // The edit takes digits only, but a value may come pasted or with a decimal comma.
    QString number = t;
    // A decimal comma is read as a point. "12,6" becomes 13, "12,4" becomes 12, "1.5" becomes 2,
    // and "-3", "abc" or a text longer than 15 characters becomes "1".
    number.replace(u',', u'.');
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
    if (!plain.match(number).hasMatch() || number.size() > 15)
        return QStringLiteral("1");
    // Fifteen characters stay below 2^53, so the double holds every whole value exactly before the
    // half-up rounding.
    const double value = std::floor(number.toDouble() + 0.5);
    return QString::number(qint64(value));
}

bool isRealDate(const QString& text) {
    // Day and month may have one or two digits and the year four. QDate then rejects dates that do
    // not exist, such as 31/04 or 29/02 in a year that is not a leap year.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const QRegularExpressionMatch m = form.match(trimText(text));
    if (!m.hasMatch())
        return false;
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

const QList<LineColumn>& listColumns() {
    // Each column is found by the index of its field in the layout, so the list follows the layout
    // if fields move. The numbers are the widths that LineColumn takes.
    static const QList<LineColumn> columns = [] {
        const auto at = [](const char* name) {
            return int(layout().indexOf(QString::fromLatin1(name)));
        };
        return QList<LineColumn>{{at("NumFatt"), QStringLiteral("Presc. n. "), 12},
                                 {at("Data"), QStringLiteral("  Data: "), 10},
                                 {at("Tipologia"), QStringLiteral("  "), 30},
                                 {at("Paziente"), QStringLiteral("  Paz. "), 30},
                                 {at("CodFisc"), QStringLiteral("  C.F. "), 16},
                                 {at("Recapito"), QStringLiteral("  Tel. "), 0}};
    }();
    return columns;
}

} // namespace tarvola::prescrizione
