#include "backup/zipwriter.h"

#include "backup/libzip.h"
#include "backup/messages.h"
#include "platform/descriptor.h"
#include "platform/product.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace tarvola::backup {

namespace {

using messages::systemReason;
using messages::writeFailed;

// What the sources of one backup share: the digests they computed while libzip read them,
// and the progress over all of them.
struct WriteState {
    QList<QByteArray> digests;
    qint64 total = 0;
    qint64 done = 0;
    Progress progress;
    int failedError = 0;
    QString failedName;
};

// A zip source that reads the first `length` bytes of a file and hashes them as it goes,
// so the manifest describes exactly the bytes that went into the zip.
struct RangeSource {
    WriteState* state;
    qsizetype index;
    Source file;
    descriptor::Handle fd = descriptor::invalid;
    qint64 offset = 0;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    zip_error_t error{};

    zip_int64_t fail(int zipCode, int systemCode) {
        zip_error_set(&error, zipCode, systemCode);
        state->failedError = systemCode;
        state->failedName = file.name;
        return -1;
    }

    zip_int64_t run(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
        switch (cmd) {
        case ZIP_SOURCE_OPEN: {
            fd = descriptor::open(file.path, descriptor::Access::Read);
            if (fd == descriptor::invalid)
                return fail(ZIP_ER_OPEN, errno);
            offset = 0;
            block.clear();
            blockStart = 0;
            hash.reset();
            return 0;
        }
        case ZIP_SOURCE_READ: {
            auto* out = static_cast<char*>(data);
            if (file.recordSize > 0)
                return readRecords(out, qint64(len));
            const qint64 wanted = std::min<qint64>(qint64(len), file.length - offset);
            if (const int error = readWhole(out, wanted, offset))
                return fail(ZIP_ER_READ, error);
            return advance(QByteArrayView(out, wanted));
        }
        case ZIP_SOURCE_CLOSE:
            if (fd != descriptor::invalid)
                descriptor::close(fd);
            fd = descriptor::invalid;
            if (offset == file.length)
                state->digests[index] = hash.result().toHex();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &error);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->size = zip_uint64_t(file.length);
            st->mtime = time_t(file.modified.toSecsSinceEpoch());
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, len);
        case ZIP_SOURCE_FREE:
            if (fd != descriptor::invalid)
                descriptor::close(fd);
            delete this;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    // An archive is read in blocks of whole records, each while holding the lock that
    // appends and saves in place take to write: so every card in the copy is one that a
    // station of ours wrote whole, the old one or the new one, never half of each.
    QByteArray block{};
    qint64 blockStart = 0;

    zip_int64_t readRecords(char* out, qint64 len) {
        if (offset >= blockStart + block.size()) {
            const qint64 records = std::max<qint64>(1, (qint64(1) << 20) / file.recordSize);
            const qint64 size = std::min(records * file.recordSize, file.length - offset);
            if (size <= 0)
                return 0;
            block.resize(size);
            blockStart = offset;
            int error;
            {
                const descriptor::Lock lock(fd, descriptor::Lock::Kind::Shared);
                error = readWhole(block.data(), size, offset);
            }
            if (error != 0) {
                block.clear();
                return fail(ZIP_ER_READ, error);
            }
        }
        const qint64 n = std::min(len, blockStart + block.size() - offset);
        const QByteArrayView piece(block.constData() + (offset - blockStart), n);
        std::copy(piece.begin(), piece.end(), out);
        return advance(piece);
    }

    // Reads size bytes at at; 0, or the error (EIO: the file became shorter while it was
    // copied).
    int readWhole(char* into, qint64 size, qint64 at) const {
        const qint64 got = descriptor::readAt(fd, into, size, at);
        return got == size ? 0 : (got < 0 ? errno : EIO);
    }

    // Counts the piece handed to libzip into the digest and the progress.
    zip_int64_t advance(QByteArrayView piece) {
        hash.addData(piece);
        offset += piece.size();
        state->done += piece.size();
        if (state->progress && state->total > 0)
            state->progress(double(state->done) / double(state->total));
        return piece.size();
    }

    static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
        return static_cast<RangeSource*>(self)->run(data, len, cmd);
    }
};

bool encrypt(zip_t* zip, zip_int64_t index, const QByteArray& password) {
    return password.isEmpty() || zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256,
                                                         password.constData()) == 0;
}

QString zipFailure(zip_t* zip, const Options& options) {
    return writeFailed(options.backupFolder, zipReason(zip_get_error(zip)));
}

// What the first step wrote: each file's digest, or what failed.
struct DataWritten {
    QList<QByteArray> digests;
    QString error;
};

// The folders and the files. libzip reads the files only when the zip is closed, and the
// digests are known only then: so the data is written and closed first, and the manifest is
// added in a second step, which copies the compressed entries as they are. One read of every
// file, and the manifest describes exactly the bytes the zip holds.
DataWritten writeData(const QString& path, const Options& options, const Collected& data) {
    int code = 0;
    ZipHandle zip(zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip)
        return {{}, writeFailed(options.backupFolder, zipCodeReason(code))};
    const QByteArray password = options.password.toUtf8();
    for (const QString& folder : data.folders) {
        if (zip_dir_add(zip.get(), folder.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
            return {{}, zipFailure(zip.get(), options)};
    }
    const QList<Source>& files = data.files;
    WriteState state;
    state.progress = options.progress;
    state.digests.resize(files.size());
    for (const Source& file : files)
        state.total += file.length;
    for (qsizetype i = 0; i < files.size(); ++i) {
        auto* range = new RangeSource{&state, i, files[i]};
        zip_source_t* source = zip_source_function(zip.get(), RangeSource::callback, range);
        if (!source) {
            delete range;
            return {{}, zipFailure(zip.get(), options)};
        }
        const zip_int64_t index =
            zip_file_add(zip.get(), files[i].name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return {{}, zipFailure(zip.get(), options)};
        }
        zip_file_set_mtime(zip.get(), zip_uint64_t(index),
                           time_t(files[i].modified.toSecsSinceEpoch()), 0);
        if (!encrypt(zip.get(), index, password))
            return {{}, zipFailure(zip.get(), options)};
    }
    if (zip_close(zip.get()) != 0) {
        const QString reason = state.failedName.isEmpty()
                                   ? zipReason(zip_get_error(zip.get()))
                                   : QStringLiteral("il file %1 non è leggibile (%2)")
                                         .arg(state.failedName, systemReason(state.failedError));
        return {{}, writeFailed(options.backupFolder, reason)};
    }
    zip.release();
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (state.digests[i].isEmpty())
            return {
                {},
                writeFailed(
                    options.backupFolder,
                    QStringLiteral("il file %1 non è stato letto per intero").arg(files[i].name))};
    }
    return {state.digests, {}};
}

Manifest manifestOf(const Options& options, const Collected& data,
                    const QList<QByteArray>& digests) {
    Manifest manifest;
    manifest.program = product::name();
    manifest.version = product::version();
    manifest.created = options.when;
    manifest.folders = data.folders;
    for (qsizetype i = 0; i < data.files.size(); ++i) {
        const Source& file = data.files[i];
        manifest.files << FileEntry{file.name, file.length, digests[i]};
        if (file.recordSize > 0)
            manifest.archives << ArchiveCount{file.name, file.length / file.recordSize,
                                              file.recordSize};
    }
    return manifest;
}

// The second step: the manifest added to the zip the first step closed; empty when done.
QString addManifest(const QString& path, const Options& options, const Manifest& manifest) {
    int code = 0;
    ZipHandle zip(zip_open(QFile::encodeName(path).constData(), 0, &code));
    if (!zip)
        return writeFailed(options.backupFolder, zipCodeReason(code));
    const QByteArray json = manifest.toJson();
    zip_source_t* source =
        zip_source_buffer(zip.get(), json.constData(), zip_uint64_t(json.size()), 0);
    if (!source)
        return zipFailure(zip.get(), options);
    const zip_int64_t index = zip_file_add(zip.get(), manifestName, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return zipFailure(zip.get(), options);
    }
    if (!encrypt(zip.get(), index, options.password.toUtf8()) || zip_close(zip.get()) != 0)
        return zipFailure(zip.get(), options);
    zip.release();
    if (!descriptor::flushPath(path, false))
        return writeFailed(options.backupFolder, systemReason(errno));
    return {};
}

} // namespace

void removeLeftovers(const QString& temporary) {
    const QFileInfo info(temporary);
    const QDir folder = info.dir();
    const QStringList left =
        folder.entryList({info.fileName() + QStringLiteral("*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : left)
        QFile::remove(folder.filePath(name));
}

Written writeZip(const QString& path, const Options& options, const Collected& data) {
    const DataWritten written = writeData(path, options, data);
    if (!written.error.isEmpty())
        return {{}, written.error};
    Manifest manifest = manifestOf(options, data, written.digests);
    const QString error = addManifest(path, options, manifest);
    if (!error.isEmpty())
        return {{}, error};
    return {std::move(manifest), {}};
}

} // namespace tarvola::backup
