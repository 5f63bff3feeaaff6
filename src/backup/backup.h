#pragma once

#include "backup/copysettings.h"
#include "backup/datafiles.h"
#include "backup/manifest.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Backups of a practice: one zip file per backup, holding every data file of the program
// folder and a manifest that says what the zip is and what each file must read back as.
// The zip format and its AES encryption stay inside this room.
namespace tarvola::backup {

// A backup found in a backup folder.
struct Copy {
    QString path;
    QDateTime created;
    qint64 size = 0;
    bool encrypted = false;
    bool readable = true; // false when the zip cannot even be opened
};

// The backups of the folder that the program made, newest first.
QList<Copy> list(const QString& folder);

// The size of the data a backup of the program folder would hold.
qint64 dataSize(const QString& programFolder, const DataFiles& data);

// Why the folder cannot hold backups of the program folder (empty, or inside it, so it
// would copy itself); empty when it can.
QString folderProblem(const QString& programFolder, const QString& backupFolder);

// Done fraction from 0 to 1; called on the thread that runs the backup or the restore.
using Progress = std::function<void(double)>;

struct Outcome {
    bool ok = false;
    QString error; // what failed, for the user
    QString path;  // the backup written or read
    Manifest manifest;
    QStringList removed; // older backups deleted to keep the number of copies
};

struct Options {
    QString programFolder;
    QString backupFolder;
    QString password; // empty: not encrypted
    DataFiles data;   // what of the program folder the backup holds
    QDateTime when;
    int keep = defaultCopiesKept; // the program's backups left in the folder; 0 keeps all
    Progress progress;
};

// Writes a backup under a temporary name, reads it back against its manifest, and only then
// gives it its name and removes the oldest backups beyond the number to keep. On any
// failure no file of it is left, and the folder's other backups are untouched.
Outcome create(const Options& options);

// Reads the whole backup and checks every entry against the manifest: refuses a zip that is
// not one of ours, damaged or cut short, with a wrong or missing password, or with an entry
// whose path would leave the program folder or is not one of the data files.
Outcome inspect(const QString& zipPath, const QString& password, const DataFiles& data,
                const Progress& progress = {});

// Checks the backup as inspect does while extracting it beside the program folder's files,
// then puts each file in its place with a rename. A refused backup changes nothing.
Outcome restore(const QString& zipPath, const QString& password, const QString& programFolder,
                const DataFiles& data, const Progress& progress = {});

} // namespace tarvola::backup
