/*
 * Builds the list of data patterns by chained calls and answers whether a path belongs to the
 * data.
 */
#include "backup/datafiles.h"

#include <algorithm>

namespace tarvola::backup {

QRegularExpression DataFiles::wildcard(const QString& pattern) {
    // The wildcard is turned into an expression anchored to the whole name, so "*.med" matches
    // "Cani.MED" but not "cani.med.old".
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

bool DataFiles::matchesAny(const QString& name, const QList<QRegularExpression>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&name](const QRegularExpression& rx) { return rx.match(name).hasMatch(); });
}

DataFiles& DataFiles::archive(const QString& pattern, int recordSize) {
    // A record size of 0 or less registers no archive; the pattern is still added as a plain file.
    if (recordSize > 0)
        m_archives << Archive{wildcard(pattern), recordSize};
    return file(pattern);
}

DataFiles& DataFiles::archive(const char* pattern, int recordSize) {
    return archive(QString::fromLatin1(pattern), recordSize);
}

DataFiles& DataFiles::file(const QString& pattern) {
    m_files << wildcard(pattern);
    return *this;
}

DataFiles& DataFiles::file(const char* pattern) {
    return file(QString::fromLatin1(pattern));
}

DataFiles& DataFiles::folder(const QString& pattern) {
    m_folders << wildcard(pattern);
    return *this;
}

DataFiles& DataFiles::folder(const char* pattern) {
    return folder(QString::fromLatin1(pattern));
}

bool DataFiles::isFile(const QString& name) const {
    return matchesAny(name, m_files);
}

bool DataFiles::isFolder(const QString& name) const {
    return matchesAny(name, m_folders);
}

bool DataFiles::holds(const QString& relative) const {
    const QString top = relative.section(QLatin1Char('/'), 0, 0);
    // A nested path counts only through its top folder: "allegati/a.pdf" is data when "allegati"
    // matches a folder pattern. A top-level name matching a folder pattern is judged as a folder
    // even if a file pattern also matches it.
    if (relative.contains(QLatin1Char('/')) || isFolder(top))
        return isFolder(top);
    return isFile(top);
}

std::optional<int> DataFiles::recordSize(const QString& relative) const {
    if (relative.contains(QLatin1Char('/')))
        return std::nullopt;
    // The first archive whose pattern matches wins when several do.
    for (const Archive& archive : m_archives) {
        if (archive.pattern.match(relative).hasMatch())
            return archive.recordSize;
    }
    return std::nullopt;
}

} // namespace tarvola::backup
