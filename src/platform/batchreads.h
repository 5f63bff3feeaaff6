#pragma once

#include "platform/descriptor.h"

#include <memory>
#include <vector>

namespace tarvola::descriptor {

// Reads many pieces of an open file. A read call costs more than copying a few kilobytes,
// so where the system takes a whole list of reads in one call (io_uring on Linux) the
// pieces go to it together; elsewhere, or when it refuses the list, each is one positioned
// read.
class BatchReads {
public:
    struct Piece {
        char* data;
        qint64 size;
        qint64 offset;
        qint64 got = 0; // the bytes read, short only at the end of the file, or -1
    };

    explicit BatchReads(Handle file);
    ~BatchReads();
    BatchReads(const BatchReads&) = delete;
    BatchReads& operator=(const BatchReads&) = delete;

    void read(std::vector<Piece>& pieces);

    // Lists of reads on or off for every batch made afterwards (on at start); the bench
    // times both.
    static void setEnabled(bool on);

private:
    struct Ring;
    Handle m_file;
    std::unique_ptr<Ring> m_ring;
};

} // namespace tarvola::descriptor
