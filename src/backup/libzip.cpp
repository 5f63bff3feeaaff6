/*
 * Puts libzip's errors in the user's words; zipCodeReason wraps a bare code from zip_open in a
 * zip_error_t so both share one mapping.
 */
#include "backup/libzip.h"

#include "backup/messages.h"

namespace tarvola::backup {

QString zipReason(zip_error_t* error) {
    const int system = zip_error_code_system(error);
    // A system-type error with a nonzero errno goes to the shared system reasons; any other falls
    // through to the zip code.
    if (zip_error_system_type(error) == ZIP_ET_SYS && system != 0)
        return messages::systemReason(system);
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_MEMORY:
        return QStringLiteral("la memoria non è sufficiente");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("la cifratura AES-256 non è disponibile su questo computer");
    default:
        return QStringLiteral("errore %1 della libreria zip").arg(zip_error_code_zip(error));
    }
}

QString zipCodeReason(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString reason = zipReason(&error);
    zip_error_fini(&error);
    return reason;
}

} // namespace tarvola::backup
