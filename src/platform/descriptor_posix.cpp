#include "platform/descriptor.h"

#include "platform/descriptor_system.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvola::descriptor {

namespace {

int fd(Handle handle) {
    return int(handle);
}

// Retries a call that a signal interrupted.
template <typename Call> auto retried(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// Opens the path with the flags, never inherited by child processes: the descriptor, or -1
// with errno set.
int openNative(const QString& path, int flags) {
    const QByteArray native = QFile::encodeName(path);
    return retried([&] { return ::open(native.constData(), flags | O_CLOEXEC, 0666); });
}

} // namespace

Handle open(const QString& path, Access access) {
    return openNative(path, access == Access::Read ? O_RDONLY : O_RDWR | O_CREAT);
}

bool close(Handle handle) {
    // A close that a signal interrupts has still closed the descriptor: never retried.
    return ::close(fd(handle)) == 0;
}

Handle of(const QFileDevice& file) {
    return file.handle();
}

qint64 length(Handle handle) {
    struct stat info {};
    if (::fstat(fd(handle), &info) != 0)
        return -1;
    return info.st_size;
}

bool isRegularFile(Handle handle) {
    struct stat info {};
    return ::fstat(fd(handle), &info) == 0 && S_ISREG(info.st_mode);
}

qint64 os::readOnce(Handle handle, char* data, qint64 size, qint64 offset) {
    return retried([&] { return ::pread(fd(handle), data, size_t(size), off_t(offset)); });
}

qint64 os::writeOnce(Handle handle, const char* data, qint64 size, qint64 offset) {
    return retried([&] { return ::pwrite(fd(handle), data, size_t(size), off_t(offset)); });
}

qint64 appendAtEnd(Handle handle, const char* data, qint64 size) {
    const int flags = ::fcntl(fd(handle), F_GETFL);
    if (flags < 0 || ::fcntl(fd(handle), F_SETFL, flags | O_APPEND) != 0)
        return -1;
    const ssize_t n = retried([&] { return ::write(fd(handle), data, size_t(size)); });
    const int writeError = n < 0 ? errno : EIO;
    const off_t end = ::lseek(fd(handle), 0, SEEK_CUR);
    ::fcntl(fd(handle), F_SETFL, flags);
    if (n != size) {
        errno = writeError;
        return -1;
    }
    if (end < 0)
        return -1;
    return qint64(end) - n;
}

bool flush(Handle handle) {
    return retried([&] { return ::fdatasync(fd(handle)); }) == 0;
}

bool flushPath(const QString& path, bool folder) {
    const int file = openNative(path, folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (file < 0)
        return false;
    const bool ok = retried([&] { return ::fsync(file); }) == 0 || folder; // some refuse folders
    const int error = errno;
    ::close(file);
    errno = error;
    return ok;
}

bool replace(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// An open-file-description lock: it belongs to this opening of the file, as Windows' locks
// belong to their handle, so two openings in one process exclude each other too; on a
// network share it reaches the server as a lock of that byte.
Lock::Lock(Handle handle, Kind kind, Wait wait)
    : m_handle(handle) {
    struct flock range {};
    range.l_type = kind == Kind::Shared ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(offset);
    range.l_len = 1;
    const int command = wait == Wait::UntilFree ? F_OFD_SETLKW : F_OFD_SETLK;
    m_locked = retried([&] { return ::fcntl(fd(m_handle), command, &range); }) == 0;
}

Lock::~Lock() {
    if (!m_locked)
        return;
    struct flock range {};
    range.l_type = F_UNLCK;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(offset);
    range.l_len = 1;
    ::fcntl(fd(m_handle), F_OFD_SETLK, &range);
}

} // namespace tarvola::descriptor
