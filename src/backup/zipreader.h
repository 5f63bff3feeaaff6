#pragma once

#include "backup/backup.h"

#include <QByteArrayView>

#include <functional>
#include <optional>

// Reading a backup's zip back: every entry checked against the manifest before a restore
// trusts any of it. The zip may come from anywhere.
namespace tarvola::backup {

// Where a restore puts each file while it is extracted, and what it does once the file is
// read whole (false: the file could not be stored); neither for a check only.
using EntrySink = std::function<std::function<bool(QByteArrayView)>(const QString& name)>;
using EntryDone = std::function<bool(const QString& name)>;

struct Reading {
    QString password;
    DataFiles data; // what a backup may hold
    Progress progress;
    EntrySink open;
    EntryDone done;
};

// Reads the whole zip and checks it: refuses a zip that is not one of ours, damaged or cut
// short, with a wrong or missing password, or with an entry whose path would leave the
// program folder or is no data file.
Outcome readBackup(const QString& path, const Reading& reading);
// The same for a zip held in memory.
Outcome readBackup(QByteArrayView zip, const Reading& reading);

// Why the manifest cannot describe a backup of the data: a name that would leave the program
// folder or is not data, or an archive whose record count disagrees with its file; nothing
// when it can.
std::optional<QString> manifestProblem(const Manifest& manifest, const DataFiles& data);

// Whether a backup asks for a password, as far as its manifest entry tells without one.
enum class Protection { Unreadable, Plain, Encrypted };
Protection protectionOf(const QString& path);

} // namespace tarvola::backup
