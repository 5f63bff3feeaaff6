/*
 * Builds the messages shown when a backup or restore fails: systemReason turns an errno into a
 * short phrase, and the other functions set it, or a reason passed in, into a whole sentence. The
 * three failures during a new backup end with the shared note that the copies already in the
 * folder were untouched. Functions taking no reason read errno when called, so they belong right
 * after the failing system call.
 */
#include "backup/messages.h"

#include "platform/product.h"

#include <QDir>

#include <cerrno>

namespace tarvola::backup::messages {

namespace {

// Appended only by writeFailed, readFailed and checkFailed.
const QString unchanged = QStringLiteral("Le copie di sicurezza già presenti nella cartella non "
                                         "sono state modificate.");

} // namespace

QString systemReason(int error) {
    switch (error) {
    // A full disk, an exceeded quota where the platform defines EDQUOT, and a file too large all
    // read as the disk being full.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return QStringLiteral("lo spazio sul disco è esaurito");
    // Permission refusals and a read-only file system all read as a folder that cannot be written.
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("la cartella non permette di scrivere");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("la cartella non è raggiungibile");
    case EIO:
        return QStringLiteral("il disco ha dato un errore di lettura o scrittura");
    default:
        // Any other errno is shown by its number.
        return QStringLiteral("errore di sistema %1").arg(error);
    }
}

QString writeFailed(const QString& folder, const QString& reason) {
    // The two-string arg fills %1 and %2 in one pass, so a folder name that itself contains %2 is
    // left as it is.
    return QStringLiteral("Attenzione: non è stato possibile creare la copia di sicurezza nella "
                          "cartella\n%1\n\nMotivo: %2.\n\nNessun file incompleto è stato lasciato "
                          "nella cartella. ")
               .arg(QDir::toNativeSeparators(folder), reason) +
           unchanged;
}

QString readFailed(const QString& what) {
    return QStringLiteral("Attenzione: non è stato possibile leggere il file %1 della cartella "
                          "del programma; la copia di sicurezza non è stata creata. ")
               .arg(what) +
           unchanged;
}

QString checkFailed(const QString& what) {
    return QStringLiteral("Attenzione: la verifica della copia di sicurezza appena scritta non è "
                          "riuscita (%1). La copia è stata eliminata. ")
               .arg(what) +
           unchanged;
}

QString restoreWriteFailed() {
    return QStringLiteral("Attenzione: non è stato possibile scrivere i file ripristinati nella "
                          "cartella del programma (%1).")
        .arg(systemReason(errno));
}

QString stagingFailed() {
    return QStringLiteral("Attenzione: non è stato possibile scrivere nella cartella del "
                          "programma (%1); nessun file è stato modificato.")
        .arg(systemReason(errno));
}

QString folderNotMade(const QString& folder) {
    return QStringLiteral("Attenzione: non è stato possibile creare la cartella %1 nella "
                          "cartella del programma (%2).")
        .arg(folder, systemReason(errno));
}

// Points the user to the safety copy the dialog makes before each restore.
QString restoreInterrupted(const QString& file) {
    return QStringLiteral("Attenzione: il ripristino si è interrotto al file %1 (%2). I file "
                          "precedenti si trovano nella copia di sicurezza creata prima del "
                          "ripristino.")
        .arg(file, systemReason(errno));
}

QString backupNotReadable(const QString& reason) {
    return QStringLiteral("Attenzione: non è stato possibile leggere la copia di sicurezza (%1).")
        .arg(reason);
}

QString unsafeEntry(const QString& name) {
    return QStringLiteral("La copia di sicurezza contiene un elemento che verrebbe scritto fuori "
                          "dalla cartella del programma (%1) e non può essere utilizzata.")
        .arg(name);
}

QString mismatch(const QString& name) {
    return QStringLiteral("Il contenuto della copia di sicurezza non corrisponde al suo elenco di "
                          "controllo (%1): la copia non può essere utilizzata.")
        .arg(name);
}

QString notOurs() {
    // The full product name is joined on, not passed through arg, so nothing in it is taken as a
    // placeholder.
    return QStringLiteral("Il file scelto non è una copia di sicurezza di ") + product::fullName() +
           QLatin1Char('.');
}

// These three are fixed texts, as they take no detail and read no errno; the dialog shows
// needsPassword itself when an encrypted copy is chosen with the password box empty.
const QString damaged = QStringLiteral(
    "La copia di sicurezza è danneggiata o incompleta (il file potrebbe essere stato troncato "
    "durante la copia) e non può essere utilizzata.");
const QString needsPassword = QStringLiteral(
    "La copia di sicurezza è protetta da password: scrivere la password nella casella "
    "\"Password\" e riprovare.");
const QString wrongPassword =
    QStringLiteral("La password non è corretta per questa copia di sicurezza.");

} // namespace tarvola::backup::messages
