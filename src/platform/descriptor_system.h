#pragma once

#include "platform/descriptor.h"

// The one call of each system that the shared loops of descriptor.cpp repeat until a read or
// a write is whole; descriptor_posix.cpp and descriptor_windows.cpp give them.
namespace tarvola::descriptor::os {

// Reads at most size bytes at offset, once: the number read (0 at the end of the file), or
// -1 with errno set.
qint64 readOnce(Handle handle, char* data, qint64 size, qint64 offset);

// Writes at most size bytes at offset, once: the number written, or -1 with errno set.
qint64 writeOnce(Handle handle, const char* data, qint64 size, qint64 offset);

} // namespace tarvola::descriptor::os
