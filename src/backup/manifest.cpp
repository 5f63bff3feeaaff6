/*
 * Writes a backup's manifest as indented JSON and reads it back. Reading refuses text from another
 * program, text without a valid creation time, and text with a negative or oversized count, so the
 * sizes of any manifest it returns sum without overflow. fileNameFor and createdFromName share the
 * prefix and date format, so for four-digit years a name made by one is read back by the other.
 */
#include "backup/manifest.h"

#include "platform/product.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace tarvola::backup {

namespace {

// Must stay equal to the prefix spelled out in createdFromName's pattern.
const QString namePrefix = QStringLiteral("Tarvola_copia_");
const QString nameFormat = QStringLiteral("yyyy-MM-dd_HHmmss");

// The largest whole number a JSON number keeps exactly: no size or count of a backup comes
// near it, and sums of such numbers stay far from overflowing.
constexpr double largestCount = double(qint64(1) << 53);

// A size or a count: its whole part, 0 when it is no number; nothing when it is negative or
// beyond the largest above.
std::optional<qint64> count(const QJsonValue& value) {
    const double number = std::trunc(value.toDouble());
    if (!(number >= 0 && number <= largestCount))
        return std::nullopt;
    return qint64(number);
}

} // namespace

QByteArray Manifest::toJson() const {
    QJsonArray archiveList;
    for (const ArchiveCount& a : archives)
        archiveList.append(QJsonObject{{QStringLiteral("file"), a.name},
                                       {QStringLiteral("records"), a.records},
                                       {QStringLiteral("recordSize"), a.recordSize}});
    QJsonArray fileList;
    for (const FileEntry& f : files)
        fileList.append(QJsonObject{{QStringLiteral("name"), f.name},
                                    {QStringLiteral("size"), f.size},
                                    {QStringLiteral("sha256"), QString::fromLatin1(f.sha256)}});
    const QJsonObject root{{QStringLiteral("program"), program},
                           {QStringLiteral("version"), version},
                           {QStringLiteral("created"), created.toString(Qt::ISODate)},
                           {QStringLiteral("archives"), archiveList},
                           {QStringLiteral("folders"), QJsonArray::fromStringList(folders)},
                           {QStringLiteral("files"), fileList}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<Manifest> Manifest::fromJson(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    Manifest m;
    m.program = root.value(QStringLiteral("program")).toString();
    m.version = root.value(QStringLiteral("version")).toString();
    m.created =
        QDateTime::fromString(root.value(QStringLiteral("created")).toString(), Qt::ISODate);
    // Checked before any list is read; the version is kept but not compared.
    if (m.program != product::name() || !m.created.isValid())
        return std::nullopt;
    for (const QJsonValue& v : root.value(QStringLiteral("archives")).toArray()) {
        const QJsonObject o = v.toObject();
        // Only the record count can refuse the manifest; a missing file name reads as empty and a
        // missing recordSize as 0.
        const std::optional<qint64> records = count(o.value(QStringLiteral("records")));
        if (!records)
            return std::nullopt;
        m.archives << ArchiveCount{o.value(QStringLiteral("file")).toString(), *records,
                                   o.value(QStringLiteral("recordSize")).toInt()};
    }
    for (const QJsonValue& v : root.value(QStringLiteral("folders")).toArray())
        m.folders << v.toString();
    // The running total is a double, compared after each file: three sizes of 2^52 each pass
    // count, but the third brings the total to 3·2^52, above 2^53, and the whole manifest is
    // refused.
    double total = 0;
    for (const QJsonValue& v : root.value(QStringLiteral("files")).toArray()) {
        const QJsonObject o = v.toObject();
        const std::optional<qint64> size = count(o.value(QStringLiteral("size")));
        total += size ? double(*size) : 0;
        if (!size || total > largestCount)
            return std::nullopt;
        m.files << FileEntry{o.value(QStringLiteral("name")).toString(), *size,
                             o.value(QStringLiteral("sha256")).toString().toLatin1()};
    }
    return m;
}

// For a manifest from fromJson the sum is at most 2^53, well inside qint64.
qint64 Manifest::totalSize() const {
    qint64 total = 0;
    for (const FileEntry& f : files)
        total += f.size;
    return total;
}

QString fileNameFor(const QDateTime& when) {
    return namePrefix + when.toString(nameFormat) + QStringLiteral(".zip");
}

std::optional<QDateTime> createdFromName(const QString& fileName) {
    // Anchored at both ends, so a name with anything before or after it, or a time of other than
    // six digits, is not taken for a backup.
    static const QRegularExpression pattern(
        QStringLiteral("^Tarvola_copia_(\\d{4}-\\d{2}-\\d{2}_\\d{6})\\.zip$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    // Digits alone may name no moment, as in 2026-02-30_093000, which fromString turns into an
    // invalid date and so into nothing.
    const QDateTime when = QDateTime::fromString(match.captured(1), nameFormat);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

} // namespace tarvola::backup
