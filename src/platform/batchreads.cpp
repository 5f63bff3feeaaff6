#include "platform/batchreads.h"

#include <algorithm>
#include <atomic>

#ifdef TARVOLA_HAVE_URING
#include <cerrno>

#include <liburing.h>
#endif

namespace tarvola::descriptor {

namespace {
std::atomic<bool> batchedReads{true};
} // namespace

#ifdef TARVOLA_HAVE_URING
struct BatchReads::Ring {
    explicit Ring(Handle file)
        : m_file(file) {
        m_broken = io_uring_queue_init(depth, &m_uring, 0) != 0;
        m_made = !m_broken;
    }
    ~Ring() {
        if (m_made)
            io_uring_queue_exit(&m_uring);
    }

    bool usable() const { return !m_broken; }

    static constexpr unsigned depth = 256;

    // Reads pieces from..from+count with one call; a piece the ring read short or not at
    // all (an error, a read interrupted, a system without ring reads) is read again on its
    // own, which tells a true end of the file or error. False when the ring itself fails;
    // it is then given up.
    bool readTogether(std::vector<Piece>& pieces, size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i) {
            io_uring_sqe* sqe = io_uring_get_sqe(&m_uring);
            if (!sqe) {
                m_broken = true;
                return false;
            }
            Piece& p = pieces[i];
            io_uring_prep_read(sqe, int(m_file), p.data, unsigned(p.size), quint64(p.offset));
            io_uring_sqe_set_data64(sqe, i);
            p.got = -1;
        }
        int submitted;
        do
            submitted = io_uring_submit_and_wait(&m_uring, unsigned(count));
        while (submitted == -EINTR);
        if (submitted < 0 || size_t(submitted) != count) {
            drop(size_t(std::max(submitted, 0)));
            m_broken = true;
            return false;
        }
        for (size_t left = count; left > 0;) {
            io_uring_cqe* cqe = nullptr;
            const int waited = io_uring_wait_cqe(&m_uring, &cqe);
            if (waited == -EINTR)
                continue;
            if (waited < 0) {
                drop(left);
                m_broken = true;
                return false;
            }
            Piece& p = pieces[size_t(io_uring_cqe_get_data64(cqe))];
            p.got = cqe->res;
            io_uring_cqe_seen(&m_uring, cqe);
            --left;
        }
        for (size_t i = from; i < from + count; ++i) {
            Piece& p = pieces[i];
            if (p.got != p.size)
                p.got = readAt(m_file, p.data, p.size, p.offset);
        }
        return true;
    }

    // Waits out the reads already handed to a ring being given up, so none of them writes
    // into memory after it is freed.
    void drop(size_t inFlight) {
        while (inFlight > 0) {
            io_uring_cqe* cqe = nullptr;
            const int waited = io_uring_wait_cqe(&m_uring, &cqe);
            if (waited == -EINTR)
                continue;
            if (waited < 0)
                return; // the ring is gone; its exit below waits for what is left
            io_uring_cqe_seen(&m_uring, cqe);
            --inFlight;
        }
    }

    Handle m_file;
    io_uring m_uring{};
    bool m_made = false;
    bool m_broken = false;
};
#else
struct BatchReads::Ring {
    static constexpr unsigned depth = 1;
    bool usable() const { return false; }
    bool readTogether(std::vector<Piece>&, size_t, size_t) { return false; }
};
#endif

BatchReads::BatchReads(Handle file)
    : m_file(file) {
#ifdef TARVOLA_HAVE_URING
    if (batchedReads.load(std::memory_order_relaxed))
        m_ring = std::make_unique<Ring>(file);
#endif
}

BatchReads::~BatchReads() = default;

void BatchReads::read(std::vector<Piece>& pieces) {
    size_t done = 0;
    while (m_ring && m_ring->usable() && done < pieces.size()) {
        const size_t batch = std::min<size_t>(Ring::depth, pieces.size() - done);
        if (!m_ring->readTogether(pieces, done, batch))
            break;
        done += batch;
    }
    // Without the ring, or after it failed, one read each (of pieces read twice, the second
    // read is the one that counts).
    for (size_t i = done; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        p.got = readAt(m_file, p.data, p.size, p.offset);
    }
}

void BatchReads::setEnabled(bool on) {
    batchedReads = on;
}

} // namespace tarvola::descriptor
