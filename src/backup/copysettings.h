#pragma once

#include "archive/settings.h"

#include <QDateTime>

#include <optional>

namespace tarvola {

namespace settings {
// Where backups go, how many of them are kept there, after how many days without one the
// launcher reminds of it, and when the last one was made. The numbers' defaults are below,
// for a key that is missing, empty or not a positive number.
inline constexpr SettingKey cartellaCopie{printFile, "Copie di sicurezza", "Cartella", ""};
inline constexpr SettingKey numeroCopie{printFile, "Copie di sicurezza", "Numero copie", ""};
inline constexpr SettingKey giorniPromemoria{printFile, "Copie di sicurezza", "Giorni promemoria",
                                             ""};
inline constexpr SettingKey ultimaCopia{printFile, "Copie di sicurezza", "Ultima copia", ""};
} // namespace settings

namespace backup {

inline constexpr int defaultCopiesKept = 10;
inline constexpr int defaultReminderDays = 7;

// The number of backups the folder keeps.
int copiesKept(const QString& programFolder);

// After how many days without a backup the launcher reminds of it.
int reminderDays(const QString& programFolder);

// When the last backup was made, as remembered in the settings; nothing before the first.
std::optional<QDateTime> lastBackup(const QString& programFolder);

// Remembers when the last backup was made; false when the settings cannot be written (the
// caller warns).
[[nodiscard]] bool rememberBackup(const QString& programFolder, const QDateTime& when);

} // namespace backup
} // namespace tarvola
