#include "platform/descriptor.h"

#include "platform/descriptor_system.h"

#include <QDir>
#include <QFileDevice>

#include <algorithm>
#include <cerrno>
#include <string>

#include <io.h>
#include <windows.h>

namespace tarvola::descriptor {

namespace {

HANDLE native(Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::wstring widePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// Windows' reason for the last failure as the nearest errno value, which the callers word.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

bool failed() {
    errno = errnoOf(GetLastError());
    return false;
}

// A program that opened the file without sharing it (an antivirus scanning it, a backup
// program copying it) holds it for a moment: the call is tried again for about two seconds
// before its failure is taken as final.
template <typename Call> bool retriedWhileHeld(Call call) {
    for (int attempt = 0;; ++attempt) {
        if (call())
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION &&
             error != ERROR_ACCESS_DENIED) ||
            attempt == 40) {
            SetLastError(error);
            return false;
        }
        Sleep(50);
    }
}

// Opens the path in binary mode (handles have no text mode: the bytes are the file's).
// Another station may read, write, rename or remove the file while it is open here; the
// handle is not inherited by programs this one starts.
HANDLE openNative(const QString& path, DWORD rights, DWORD disposition) {
    const std::wstring name = widePath(path);
    return CreateFileW(name.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

OVERLAPPED at(qint64 offset) {
    OVERLAPPED position{};
    position.Offset = DWORD(quint64(offset) & 0xFFFFFFFFu);
    position.OffsetHigh = DWORD(quint64(offset) >> 32);
    return position;
}

} // namespace

Handle open(const QString& path, Access access) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    const DWORD rights = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const DWORD disposition = access == Access::Read ? OPEN_EXISTING : OPEN_ALWAYS;
    const bool opened = retriedWhileHeld([&] {
        handle = openNative(path, rights, disposition);
        return handle != INVALID_HANDLE_VALUE;
    });
    if (!opened) {
        failed();
        return invalid;
    }
    return reinterpret_cast<Handle>(handle);
}

bool close(Handle handle) {
    return CloseHandle(native(handle)) ? true : failed();
}

Handle of(const QFileDevice& file) {
    const int fd = file.handle();
    if (fd < 0)
        return invalid;
    const intptr_t handle = _get_osfhandle(fd);
    return handle == intptr_t(INVALID_HANDLE_VALUE) ? invalid : Handle(handle);
}

qint64 length(Handle handle) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(native(handle), &size)) {
        failed();
        return -1;
    }
    return size.QuadPart;
}

bool isRegularFile(Handle handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileType(native(handle)) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(native(handle), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

qint64 os::readOnce(Handle handle, char* data, qint64 size, qint64 offset) {
    OVERLAPPED position = at(offset);
    const DWORD wanted = DWORD(std::min<qint64>(size, 1 << 30));
    DWORD got = 0;
    if (!ReadFile(native(handle), data, wanted, &got, &position)) {
        if (GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        failed();
        return -1;
    }
    return got;
}

qint64 os::writeOnce(Handle handle, const char* data, qint64 size, qint64 offset) {
    OVERLAPPED position = at(offset);
    const DWORD wanted = DWORD(std::min<qint64>(size, 1 << 30));
    DWORD written = 0;
    if (!WriteFile(native(handle), data, wanted, &written, &position)) {
        failed();
        return -1;
    }
    return written;
}

qint64 appendAtEnd(Handle handle, const char* data, qint64 size) {
    // Both halves of the offset set to ones: Windows writes at the end of the file as it is
    // at that moment, as a file opened for appending would.
    OVERLAPPED position{};
    position.Offset = 0xFFFFFFFFu;
    position.OffsetHigh = 0xFFFFFFFFu;
    DWORD written = 0;
    const bool ok = WriteFile(native(handle), data, DWORD(size), &written, &position);
    if (!ok) {
        failed();
        return -1;
    }
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(native(handle), LARGE_INTEGER{}, &end, FILE_CURRENT)) {
        failed();
        return -1;
    }
    if (qint64(written) != size) {
        errno = EIO;
        return -1;
    }
    return end.QuadPart - written;
}

bool flush(Handle handle) {
    return FlushFileBuffers(native(handle)) ? true : failed();
}

bool flushPath(const QString& path, bool folder) {
    // Windows keeps a folder's names on the disk itself and cannot be asked to.
    if (folder)
        return true;
    // Flushing needs the right to write; the file must already be there.
    const HANDLE handle = openNative(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE)
        return failed();
    const bool ok = FlushFileBuffers(handle) ? true : failed();
    const int error = errno;
    CloseHandle(handle);
    errno = error;
    return ok;
}

bool replace(const QString& from, const QString& to) {
    const std::wstring source = widePath(from);
    const std::wstring target = widePath(to);
    return retriedWhileHeld([&] {
        return MoveFileExW(source.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    })
               ? true
               : failed();
}

Lock::Lock(Handle handle, Kind kind, Wait wait)
    : m_handle(handle) {
    OVERLAPPED position = at(offset);
    const DWORD flags = (kind == Kind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) |
                        (wait == Wait::No ? LOCKFILE_FAIL_IMMEDIATELY : 0);
    m_locked = LockFileEx(native(m_handle), flags, 0, 1, 0, &position) != 0;
}

Lock::~Lock() {
    if (!m_locked)
        return;
    OVERLAPPED position = at(offset);
    UnlockFileEx(native(m_handle), 0, 1, 0, &position);
}

} // namespace tarvola::descriptor
