#include "backup/manifest.h"

#include "platform/product.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tarvola::backup {

namespace {

const QString namePrefix = QStringLiteral("Tarvola_copia_");
const QString nameFormat = QStringLiteral("yyyy-MM-dd_HHmmss");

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
    if (m.program != product::name() || !m.created.isValid())
        return std::nullopt;
    for (const QJsonValue& v : root.value(QStringLiteral("archives")).toArray()) {
        const QJsonObject o = v.toObject();
        m.archives << ArchiveCount{o.value(QStringLiteral("file")).toString(),
                                   qint64(o.value(QStringLiteral("records")).toDouble()),
                                   o.value(QStringLiteral("recordSize")).toInt()};
    }
    for (const QJsonValue& v : root.value(QStringLiteral("folders")).toArray())
        m.folders << v.toString();
    for (const QJsonValue& v : root.value(QStringLiteral("files")).toArray()) {
        const QJsonObject o = v.toObject();
        m.files << FileEntry{o.value(QStringLiteral("name")).toString(),
                             qint64(o.value(QStringLiteral("size")).toDouble()),
                             o.value(QStringLiteral("sha256")).toString().toLatin1()};
    }
    return m;
}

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
    static const QRegularExpression pattern(
        QStringLiteral("^Tarvola_copia_(\\d{4}-\\d{2}-\\d{2}_\\d{6})\\.zip$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    const QDateTime when = QDateTime::fromString(match.captured(1), nameFormat);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

} // namespace tarvola::backup
