/*
 * Reads and writes the backup settings, turning missing or unusable values into defaults or into
 * no value.
 */
#include "backup/copysettings.h"

namespace tarvola::backup {

namespace {

// How the moment of the last backup is kept in the settings.
const QString storedFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

int positiveOr(const QString& programFolder, const SettingKey& key, int fallback) {
    // toInt gives 0 for an empty or non-numeric text, so "", "abc", "0" and "-3" all give the
    // fallback.
    const int value = settings::read(programFolder, key).toInt();
    return value > 0 ? value : fallback;
}

} // namespace

int copiesKept(const QString& programFolder) {
    return positiveOr(programFolder, settings::numeroCopie, defaultCopiesKept);
}

int reminderDays(const QString& programFolder) {
    return positiveOr(programFolder, settings::giorniPromemoria, defaultReminderDays);
}

std::optional<QDateTime> lastBackup(const QString& programFolder) {
    const QDateTime last =
        QDateTime::fromString(settings::read(programFolder, settings::ultimaCopia), storedFormat);
    // A missing key or a text not in storedFormat gives an invalid moment, reported as no backup.
    if (!last.isValid())
        return std::nullopt;
    return last;
}

bool rememberBackup(const QString& programFolder, const QDateTime& when) {
    return settings::write(programFolder, settings::ultimaCopia, when.toString(storedFormat));
}

} // namespace tarvola::backup
