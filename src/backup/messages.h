#pragma once

#include <QString>

// What the user reads when a backup or a restore fails.
namespace tarvola::backup::messages {

// The reason for a failure of the system (an errno value), in words.
QString systemReason(int error);

QString writeFailed(const QString& folder, const QString& reason);
QString readFailed(const QString& what);
QString checkFailed(const QString& what);
QString restoreWriteFailed();
QString stagingFailed();
QString folderNotMade(const QString& folder);
QString restoreInterrupted(const QString& file);
QString backupNotReadable(const QString& reason);
QString unsafeEntry(const QString& name);
QString mismatch(const QString& name);
QString notOurs();

extern const QString damaged;
extern const QString needsPassword;
extern const QString wrongPassword;

} // namespace tarvola::backup::messages
