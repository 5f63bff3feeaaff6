#pragma once

#include "backup/datafiles.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The data files of a program folder as a backup finds them on the disk.
namespace tarvola::backup {

struct Source {
    QString name; // relative
    QString path;
    qint64 length = 0; // of an archive, its whole records
    QDateTime modified;
    int recordSize = 0; // 0: not an archive
};

struct Collected {
    QList<Source> files;
    QStringList folders;           // parents first
    std::optional<QString> failed; // the file that could not be read: nothing was collected
};

// Every data file and folder of the program folder, in name order; links are never followed.
Collected collect(const QString& programFolder, const DataFiles& data);

} // namespace tarvola::backup
