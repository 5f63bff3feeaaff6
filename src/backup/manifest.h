#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The manifest a backup zip carries: what the zip is and what each file must read back as.
namespace tarvola::backup {

struct FileEntry {
    QString name; // relative to the program folder, "/" between folders
    qint64 size = 0;
    QByteArray sha256; // lower-case hexadecimal
};

struct ArchiveCount {
    QString name;
    qint64 records = 0;
    int recordSize = 0;
};

struct Manifest {
    QString program;
    QString version;
    QDateTime created;
    QList<ArchiveCount> archives;
    QStringList folders; // every folder, empty ones included, parents first
    QList<FileEntry> files;

    QByteArray toJson() const;
    // Nothing when the text is not a manifest of this program, or holds a size or a count
    // that no backup could (negative, or beyond any disk).
    static std::optional<Manifest> fromJson(const QByteArray& json);
    qint64 totalSize() const;
};

// The name of the manifest inside the zip.
inline constexpr const char* manifestName = "Tarvola_manifesto.json";

// "Tarvola_copia_2026-03-14_093000.zip" for a backup made at that moment.
QString fileNameFor(const QDateTime& when);
// The moment in a backup's file name; nothing for a file the program did not name.
std::optional<QDateTime> createdFromName(const QString& fileName);

} // namespace tarvola::backup
