#pragma once

#include <QString>

class QFileDevice;

// The system calls on open files that the archives and the backups make themselves: a file
// descriptor on Linux, a file handle on Windows, behind one small interface. Failures leave
// the reason in errno (Windows' own error codes are turned into the nearest errno value), so
// callers word it one way on both systems.
namespace tarvola::descriptor {

// An open file of the system; invalid when none.
using Handle = qintptr;
inline constexpr Handle invalid = -1;

enum class Access {
    Read,      // reading only
    ReadWrite, // reading and writing, creating the file empty when it is missing
};

// Opens the file in binary mode, letting other stations read, write, rename and remove it
// meanwhile, and not inherited by child processes: the handle, or invalid with errno set.
Handle open(const QString& path, Access access);

// Closes the handle; false (errno set) when the system reports a failure, such as data it
// could not write after all.
bool close(Handle handle);

// The handle of a file Qt opened, for the calls below; invalid when it is not open.
Handle of(const QFileDevice& file);

// The file's length in bytes, or -1 with errno set.
qint64 length(Handle handle);

// True when the handle is an ordinary file (not a folder, a device or a pipe).
bool isRegularFile(Handle handle);

// Reads size bytes at offset: the number read, short only at the end of the file, or -1
// with errno set.
qint64 readAt(Handle handle, char* data, qint64 size, qint64 offset);

// Writes all size bytes at offset: true, or false with errno set.
bool writeAt(Handle handle, const char* data, qint64 size, qint64 offset);

// Writes the bytes at the end of the file as the system finds it at that moment, in one
// call, so that bytes another station appended meanwhile are never overwritten: the offset
// they were written at, or -1 with errno set (EIO for a write the system cut short, whose
// part is then a tail at the end of the file).
qint64 appendAtEnd(Handle handle, const char* data, qint64 size);

// Puts the file's data on the disk: true, or false with errno set.
bool flush(Handle handle);

// Puts a file's data, or a folder's list of names, on the disk. Systems and file systems that
// cannot do this for a folder count it done.
bool flushPath(const QString& path, bool folder);

// Renames from over to, replacing what is there, so that to is either the old file or the
// new one and never half of each: true, or false with errno set.
bool replace(const QString& from, const QString& to);

// Holds an advisory lock while it lives: exclusive for a station that writes (appends, saves
// in place), shared for one that copies. The lock covers one byte far beyond any data the
// file will ever hold, never its records: Windows' locks are mandatory, and a lock over the
// records would make every other station's reads of them fail. Linux and Windows lock the
// same byte, so on a shared folder their stations exclude each other. File systems without
// locks simply go on unlocked.
class Lock {
public:
    enum class Kind { Shared, Exclusive };
    enum class Wait { UntilFree, No };
    Lock(Handle handle, Kind kind, Wait wait = Wait::UntilFree);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // Whether the lock is held. Waiting, it is unless the file system has no locks; not
    // waiting, it is not when another station holds the lock against it.
    bool held() const { return m_locked; }

    // The byte the lock covers.
    static constexpr qint64 offset = qint64(1) << 62;

private:
    Handle m_handle;
    bool m_locked = false;
};

} // namespace tarvola::descriptor
