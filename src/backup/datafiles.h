#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvola::backup {

// What of a program folder is the practice's data: what a backup holds and what a restore
// may write. The list knows no name of its own: the rooms that own the files hand their names
// to whoever fills it, one line each, e.g.
//
//   DataFiles().archive(farmaco::archiveName, farmaco::layout().size())
//              .file(logo::fileName)
//              .folder(attachmentsFolder);
//
// Names may be wildcards ("*.med"); they are matched in any case, against the names directly
// in the program folder.
class DataFiles {
public:
    // An archive of fixed-size records. The copy of one holds whole records only, so a card
    // another station is appending is in it whole or not at all.
    DataFiles& archive(const QString& pattern, int recordSize);
    DataFiles& archive(const char* pattern, int recordSize);
    // A file of the program folder.
    DataFiles& file(const QString& pattern);
    DataFiles& file(const char* pattern);
    // A folder of the program folder, with everything it holds.
    DataFiles& folder(const QString& pattern);
    DataFiles& folder(const char* pattern);

    // Whether a file, or a folder, directly in the program folder is data.
    bool isFile(const QString& name) const;
    bool isFolder(const QString& name) const;
    // Whether a path relative to the program folder ("/" between folders) is data: a data
    // file or folder of the program folder, or anything inside a data folder.
    bool holds(const QString& relative) const;
    // The record size of a file directly in the program folder that is an archive; nothing
    // for any other file.
    std::optional<int> recordSize(const QString& relative) const;

private:
    struct Archive {
        QRegularExpression pattern;
        int recordSize = 0;
    };
    static QRegularExpression wildcard(const QString& pattern);
    static bool matchesAny(const QString& name, const QList<QRegularExpression>& patterns);

    QList<Archive> m_archives;
    QList<QRegularExpression> m_files; // the archives among them
    QList<QRegularExpression> m_folders;
};

} // namespace tarvola::backup
