#include "platform/descriptor.h"

#include "platform/descriptor_system.h"

#include <cerrno>

// What both systems do alike: a read or a write is repeated until it is whole, as either
// system may do less than it was asked in one call.
namespace tarvola::descriptor {

qint64 readAt(Handle handle, char* data, qint64 size, qint64 offset) {
    qint64 done = 0;
    while (done < size) {
        const qint64 got = os::readOnce(handle, data + done, size - done, offset + done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool writeAt(Handle handle, const char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const qint64 n = os::writeOnce(handle, data, size, offset);
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        offset += n;
        size -= n;
    }
    return true;
}

} // namespace tarvola::descriptor
