#pragma once

#include <QString>

// The program's name and version, as every caption, message title, document and backup
// manifest shows them. A new version changes them here.
namespace tarvola::product {

inline QString name() {
    return QStringLiteral("Tarvola");
}
inline QString version() {
    return QStringLiteral("3.0");
}

// "Tarvola 3.0"
inline QString fullName() {
    return name() + QLatin1Char(' ') + version();
}

// " Tarvola 3.0 - Archivio Farmaci": the windows' captions open with a blank.
inline QString caption(const QString& what) {
    return QLatin1Char(' ') + fullName() + QStringLiteral(" - ") + what;
}

} // namespace tarvola::product
