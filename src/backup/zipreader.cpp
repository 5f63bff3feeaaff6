/*
 * Opens a backup zip, from a file or from memory, and runs an ordered chain of checks over it.
 * Each check adds what it found to a shared Checking record for the checks after it. Every entry
 * name is vetted first, then the manifest is found, read and parsed, and its names and archive
 * counts are tested against the data files. After that, each other entry is read whole and
 * compared by size and SHA-256 with its manifest line, and every manifest file must have been
 * seen. When the Reading carries open and done callbacks, the same pass that checks an entry also
 * writes it out, so a restore extracts while it verifies.
 */
#include "backup/zipreader.h"

#include "backup/libzip.h"
#include "backup/messages.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace tarvola::backup {

namespace {

using messages::mismatch;
using messages::unsafeEntry;

// Entries are read 256 KiB at a time.
constexpr qint64 chunkSize = 256 * 1024;
// The manifest is gathered whole in memory, so its size is capped; a zip cannot make the check
// build an unbounded buffer.
constexpr qint64 largestManifest = 64 * 1024 * 1024;

// Lets a unique_ptr close an opened entry on every return path of readEntry, including the early
// returns inside its loop.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, FileCloser>;

// Accepts only relative names made of non-empty components with no '.', '..', backslash or colon.
// Examples: "a/b/" passes as a folder with parts a and b; "a//b" fails on its empty middle part;
// "../x" and "/x" fail.
bool safeEntryName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return false;
    QStringList parts = name.split(QLatin1Char('/'));
    // Splitting "a/b/" yields a last empty part, and only that one is dropped, so "a/b//" still
    // fails on its remaining empty part.
    if (name.endsWith(QLatin1Char('/')))
        parts.removeLast();
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral(".."))
            return false;
        for (const QChar c : part) {
            // Control characters such as newline or tab are refused in any component.
            if (c.unicode() < 0x20)
                return false;
        }
    }
    return true;
}

// Reports a symbolic link, so namesAreSafe refuses it. Only entries made on Unix carry a file type
// in the high 16 bits of the external attributes.
bool isLink(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Attributes that cannot be read count as a link, so the entry is refused.
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return true;
    // The file type bits of a Unix mode, as zip files keep it in the high half.
    constexpr zip_uint32_t typeBits = 0170000;
    constexpr zip_uint32_t link = 0120000;
    // Example: a mode of 0120777 masks to 0120000, a link; a regular file's 0100644 masks to
    // 0100000 and passes.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & typeBits) == link;
}

// Maps a libzip error to the user's message. A wrong or missing password and a file that cannot be
// opened or read each get their own message; any other code is reported as damage.
QString openFailure(zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_WRONGPASSWD:
        return messages::wrongPassword;
    case ZIP_ER_NOPASSWD:
        return messages::needsPassword;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
        return messages::backupNotReadable(zipReason(error));
    default:
        return messages::damaged;
    }
}

// One entry read in pieces, each handed to the sink: the digest and size of what was read.
struct Read {
    // Lowercase hex of the SHA-256, set only when the entry was read to its end without error.
    QByteArray sha256;
    qint64 size = 0;
    QString error;
    bool tooLong = false; // more than the limit: the entry is not what the manifest says
};

// Whether the entry is plain or encrypted in a way libzip can read. libzip loses the sources
// it stacks to open an entry whose encryption it does not know, so such an entry, which no
// backup of ours holds, is refused before it is opened.
bool knownEncryption(zip_t* zip, zip_uint64_t index) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_ENCRYPTION_METHOD))
        return true; // opening it says what is wrong
    // Passes when libzip reports the method as supported for decoding (0 as the second argument).
    return st.encryption_method == ZIP_EM_NONE ||
           zip_encryption_method_supported(st.encryption_method, 0);
}

// Reads the entry to its end, hashing each piece and passing it to sink when one is given. It
// stops as soon as more than limit bytes have come, so a size the zip misstates cannot make it run
// on. A sink that returns false ends the read as a failed restore write.
Read readEntry(zip_t* zip, zip_uint64_t index, const QByteArray& password,
               const std::function<bool(QByteArrayView)>& sink, qint64 limit) {
    Read result;
    if (!knownEncryption(zip, index)) {
        result.error = messages::damaged;
        return result;
    }
    ZipFileHandle file(zip_fopen_index_encrypted(
        zip, index, 0, password.isEmpty() ? nullptr : password.constData()));
    if (!file) {
        result.error = openFailure(zip_get_error(zip));
        return result;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0) {
            result.error = openFailure(zip_file_get_error(file.get()));
            return result;
        }
        if (n == 0)
            break;
        const QByteArrayView piece(buffer.constData(), n);
        hash.addData(piece);
        result.size += n;
        // The limit is tested before the piece reaches the sink, so no byte past the expected size
        // is ever written. Example: with a limit of 100 and a first piece of 256 KiB, the read
        // stops at once and nothing is handed on.
        if (result.size > limit) {
            result.tooLong = true;
            result.error = messages::notOurs();
            return result;
        }
        if (sink && !sink(piece)) {
            result.error = messages::restoreWriteFailed();
            return result;
        }
    }
    result.sha256 = hash.result().toHex();
    return result;
}

// The manifest's files by name; of two with one name, the last.
QHash<QString, const FileEntry*> byName(const Manifest& manifest) {
    QHash<QString, const FileEntry*> files;
    for (const FileEntry& entry : manifest.files)
        files.insert(entry.name, &entry);
    return files;
}

// What the checks of one zip share, each adding what it found for the ones after it.
struct Checking {
    zip_t* zip;
    const Reading& reading;
    QByteArray secret;
    // Entries in the zip, counted once in check and used by every loop.
    zip_int64_t count = 0;
    // Stays -1 until manifestIsOurs finds the manifest; entriesMatchManifest skips this index.
    zip_int64_t manifestIndex = -1;
    Manifest manifest;
    QSet<QString> seen; // the files read so far
};

using Failure = std::optional<QString>;

// Every name is looked at before anything is read or written.
Failure namesAreSafe(Checking& c) {
    for (zip_int64_t i = 0; i < c.count; ++i) {
        const char* raw = zip_get_name(c.zip, zip_uint64_t(i), 0);
        // A name libzip cannot give becomes empty, and safeEntryName refuses it.
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!safeEntryName(name) || isLink(c.zip, zip_uint64_t(i)))
            return unsafeEntry(name);
    }
    return std::nullopt;
}

Failure manifestIsOurs(Checking& c) {
    // The index is kept so that entriesMatchManifest does not read the manifest again as data.
    c.manifestIndex = zip_name_locate(c.zip, manifestName, 0);
    if (c.manifestIndex < 0)
        return messages::notOurs();
    QByteArray json;
    const Read read = readEntry(
        c.zip, zip_uint64_t(c.manifestIndex), c.secret,
        [&json](QByteArrayView piece) {
            json += piece;
            return true;
        },
        largestManifest);
    if (!read.error.isEmpty())
        return read.error;
    // JSON that does not parse as a manifest means the zip was not made by this program.
    const std::optional<Manifest> manifest = Manifest::fromJson(json);
    if (!manifest)
        return messages::notOurs();
    c.manifest = *manifest;
    return std::nullopt;
}

// Runs before any data entry is read, so a manifest naming something outside the data files is
// refused before a restore writes anything.
Failure manifestDescribesData(Checking& c) {
    return manifestProblem(c.manifest, c.reading.data);
}

// Each entry read whole, and into its place when restoring, against its line of the manifest.
Failure entriesMatchManifest(Checking& c) {
    const QHash<QString, const FileEntry*> expected = byName(c.manifest);
    const qint64 total = c.manifest.totalSize();
    qint64 doneBytes = 0;
    for (zip_int64_t i = 0; i < c.count; ++i) {
        if (i == c.manifestIndex)
            continue;
        // Names already passed namesAreSafe, which ran first.
        const QString name = QString::fromUtf8(zip_get_name(c.zip, zip_uint64_t(i), 0));
        // A folder entry such as "docs/" must appear among the manifest's folders as "docs"; it is
        // not read.
        if (name.endsWith(QLatin1Char('/'))) {
            if (!c.manifest.folders.contains(name.chopped(1)))
                return mismatch(name);
            continue;
        }
        const FileEntry* entry = expected.value(name);
        // A name absent from the manifest is refused, and so is a second entry with the same name.
        // The seen set also feeds nothingIsMissing.
        if (!entry || c.seen.contains(name))
            return mismatch(name);
        c.seen.insert(name);
        const Read read = readEntry(c.zip, zip_uint64_t(i), c.secret,
                                    c.reading.open ? c.reading.open(name) : nullptr, entry->size);
        // Reported as a mismatch of this entry, instead of the general message readEntry set.
        if (read.tooLong)
            return mismatch(name);
        if (!read.error.isEmpty())
            return read.error;
        // done is called only after this comparison, so a restore confirms a file only when it
        // matched.
        if (read.size != entry->size || read.sha256 != entry->sha256)
            return mismatch(name);
        if (c.reading.done && !c.reading.done(name))
            return messages::restoreWriteFailed();
        doneBytes += read.size;
        // Progress is the share of the manifest's total bytes: after 30 of 120 bytes it reports
        // 0.25. A manifest of empty files reports none.
        if (c.reading.progress && total > 0)
            c.reading.progress(double(doneBytes) / double(total));
    }
    return std::nullopt;
}

Failure nothingIsMissing(Checking& c) {
    // Equal counts are enough, because seen holds only names found in the manifest, each once.
    // Otherwise the first manifest file not seen is named.
    if (c.seen.size() == c.manifest.files.size())
        return std::nullopt;
    for (const FileEntry& entry : c.manifest.files) {
        if (!c.seen.contains(entry.name))
            return mismatch(entry.name);
    }
    // Reached when the manifest lists one name twice: every name was seen, so nothing is missing.
    return std::nullopt;
}

// The checks in the order they run; the first failure refuses the zip.
constexpr Failure (*checks[])(Checking&) = {
    namesAreSafe, manifestIsOurs, manifestDescribesData, entriesMatchManifest, nothingIsMissing,
};

Outcome check(zip_t* zip, const Reading& reading, Outcome outcome) {
    // The password goes to libzip as UTF-8; an empty one opens entries with no password.
    Checking checking{zip, reading, reading.password.toUtf8(), zip_get_num_entries(zip, 0), -1,
                      {},  {}};
    for (const auto run : checks) {
        if (const Failure failure = run(checking)) {
            outcome.error = *failure;
            // The manifest is returned on failure too, holding whatever was parsed before the
            // failing check.
            outcome.manifest = checking.manifest;
            return outcome;
        }
    }
    outcome.manifest = checking.manifest;
    outcome.ok = true;
    return outcome;
}

} // namespace

// Every file and folder name must be safe and held by the data files. Each archive must then name
// a file of the manifest whose size is a whole number of records equal to its stated count.
// Example: 1000 bytes with a record size of 250 must state 4 records; 1001 bytes fails on the
// remainder.
std::optional<QString> manifestProblem(const Manifest& manifest, const DataFiles& data) {
    for (const FileEntry& entry : manifest.files) {
        if (!safeEntryName(entry.name) || !data.holds(entry.name))
            return unsafeEntry(entry.name);
    }
    for (const QString& folder : manifest.folders) {
        if (!safeEntryName(folder) || !data.holds(folder))
            return unsafeEntry(folder);
    }
    const QHash<QString, const FileEntry*> expected = byName(manifest);
    for (const ArchiveCount& archive : manifest.archives) {
        const FileEntry* entry = expected.value(archive.name);
        // Divided rather than multiplied, so that no count in the manifest can overflow.
        if (!entry || archive.recordSize <= 0 || entry->size % archive.recordSize != 0 ||
            entry->size / archive.recordSize != archive.records)
            return mismatch(archive.name);
    }
    return std::nullopt;
}

Outcome readBackup(const QString& path, const Reading& reading) {
    Outcome outcome;
    outcome.path = path;
    int code = 0;
    // ZIP_CHECKCONS has libzip check the zip's directory for consistency when it opens, so a file
    // cut short is refused here.
    ZipHandle zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // A file that is not a zip counts as not ours unless its name is one this program gives
        // its backups; such a file is reported as damaged.
        outcome.error = code == ZIP_ER_NOZIP && !createdFromName(QFileInfo(path).fileName())
                            ? messages::notOurs()
                            : openFailure(&error);
        zip_error_fini(&error);
        return outcome;
    }
    return check(zip.get(), reading, outcome);
}

Outcome readBackup(QByteArrayView bytes, const Reading& reading) {
    Outcome outcome;
    zip_error_t error;
    zip_error_init(&error);
    // The buffer is neither copied nor freed by libzip, so bytes must stay alive until this
    // returns.
    zip_source_t* source =
        zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, &error);
    ZipHandle zip(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error)
                         : nullptr);
    if (!zip) {
        // A source that failed to open is freed here. Once the zip is open, closing it frees the
        // source.
        if (source)
            zip_source_free(source);
        // With no file name to go by, every non-zip is reported as not ours.
        outcome.error =
            zip_error_code_zip(&error) == ZIP_ER_NOZIP ? messages::notOurs() : openFailure(&error);
        zip_error_fini(&error);
        return outcome;
    }
    zip_error_fini(&error);
    return check(zip.get(), reading, outcome);
}

// Looks only at the manifest entry's recorded encryption method, without a password and without
// the consistency check. A zip without a manifest counts as unreadable.
Protection protectionOf(const QString& path) {
    int code = 0;
    ZipHandle zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!zip)
        return Protection::Unreadable;
    zip_stat_t st;
    zip_stat_init(&st);
    const zip_int64_t index = zip_name_locate(zip.get(), manifestName, 0);
    if (index < 0 || zip_stat_index(zip.get(), zip_uint64_t(index), 0, &st) != 0)
        return Protection::Unreadable;
    return (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE
               ? Protection::Encrypted
               : Protection::Plain;
}

} // namespace tarvola::backup
