#pragma once

#include <QString>

#include <optional>

namespace tarvola::password {

// The store: an INI file in the program folder, despite its name.
inline constexpr const char* storeFile = "unins000.dll";
inline constexpr const char* storeSection = "Accesso";
inline constexpr const char* storeKey = "Valore";

// The folder the portable program folder keeps the first-access store in: the store itself is
// put in place only where the folder has none, so a newer version unpacked over a folder in
// use never resets the password.
inline constexpr const char* firstAccessFolder = "primo_accesso";

// Copies the first-access store into the program folder when the folder has no store and
// has the first-access one. True when the folder has a store afterwards.
bool placeFirstAccessStore(const QString& programFolder);

// The scrambling of the stored password: each character's low 8 bits are mixed with a
// running 16-bit key and written as two upper-case hexadecimal digits.
QString encode(const QString& plain);

// The text back from its digits; a last unpaired digit is ignored. Nothing when a pair
// is not hexadecimal.
std::optional<QString> decode(const QString& hex);

// The form in which a typed password is compared and stored: a to z in capitals, trimmed.
QString normalized(const QString& typed);

// True when every character survives the scrambling (codes below 256).
bool storable(const QString& plain);

} // namespace tarvola::password
