#include "archive/archivefile.h"

#include "platform/descriptor.h"

#include <cerrno>
#include <cstring>

namespace tarvola {

QString archiveAccessMessage() {
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

ArchiveFile::ArchiveFile(const QString& path, const RecordLayout& layout)
    : m_path(path)
    , m_layout(layout) {
    m_fd = descriptor::open(path, descriptor::Access::ReadWrite);
    if (m_fd == descriptor::invalid)
        fail("open");
    if (!descriptor::isRegularFile(m_fd)) {
        descriptor::close(m_fd);
        m_fd = descriptor::invalid;
        fail("not a regular file", EISDIR);
    }
}

ArchiveFile::~ArchiveFile() {
    if (m_fd != descriptor::invalid)
        descriptor::close(m_fd);
}

void ArchiveFile::close() {
    const descriptor::Handle fd = m_fd;
    m_fd = descriptor::invalid;
    if (fd != descriptor::invalid && !descriptor::close(fd))
        fail("close");
}

qint64 ArchiveFile::count() const {
    return length() / m_layout.size();
}

Record ArchiveFile::read(qint64 position) const {
    checkPosition(position);
    QByteArray bytes(m_layout.size(), Qt::Uninitialized);
    readAt((position - 1) * m_layout.size(), bytes.data(), bytes.size());
    return Record::fromBytes(m_layout, bytes);
}

void ArchiveFile::write(qint64 position, const Record& record) {
    checkPosition(position);
    writeAt((position - 1) * m_layout.size(), record.toBytes());
    flush();
}

qint64 ArchiveFile::append(const Record& record) {
    const QByteArray bytes = record.toBytes();
    const qint64 size = m_layout.size();
    // Held while the append decides where the record goes. Without locks on the file system
    // appends at the end of the file are still safe; only the rare repair of a cut-off tail
    // is not serialised.
    const descriptor::Lock lock(m_fd, descriptor::Lock::Kind::Exclusive);
    const qint64 end = length();
    qint64 at = end - end % size;
    if (at == end) {
        // The end as the system finds it at the moment of writing, so a record another
        // station appended meanwhile is never overwritten.
        at = writeAtEnd(bytes);
        if (at % size == 0) {
            flush();
            return at / size + 1;
        }
        // A station that does not lock left a cut-off tail just before: the record goes
        // over it instead, onto the boundary where it belongs.
        at -= at % size;
    }
    writeAt(at, bytes);
    flush();
    return at / size + 1;
}

void ArchiveFile::rewrite(
    qint64 position, const std::function<std::optional<Record>(QByteArrayView stored)>& decide) {
    const descriptor::Lock lock(m_fd, descriptor::Lock::Kind::Exclusive);
    checkPosition(position);
    const qint64 offset = (position - 1) * m_layout.size();
    QByteArray stored(m_layout.size(), Qt::Uninitialized);
    readAt(offset, stored.data(), stored.size());
    if (const std::optional<Record> record = decide(stored)) {
        writeAt(offset, record->toBytes());
        flush();
    }
}

qint64 ArchiveFile::length() const {
    if (m_fd == descriptor::invalid)
        fail("closed", EBADF);
    const qint64 size = descriptor::length(m_fd);
    if (size < 0)
        fail("stat");
    return size;
}

void ArchiveFile::readAt(qint64 offset, char* data, qint64 size) const {
    const qint64 got = descriptor::readAt(m_fd, data, size, offset);
    if (got != size)
        fail("read", got < 0 ? errno : EIO);
}

void ArchiveFile::writeAt(qint64 offset, const QByteArray& bytes) {
    if (!descriptor::writeAt(m_fd, bytes.constData(), bytes.size(), offset))
        fail("write");
}

qint64 ArchiveFile::writeAtEnd(const QByteArray& bytes) {
    // One write call, or the record would not be one piece at the end of the file; what
    // a short write left is a cut-off tail that the next append overwrites.
    const qint64 at = descriptor::appendAtEnd(m_fd, bytes.constData(), bytes.size());
    if (at < 0)
        fail("append");
    return at;
}

void ArchiveFile::flush() {
    if (!descriptor::flush(m_fd))
        fail("flush");
}

void ArchiveFile::checkPosition(qint64 position) const {
    if (position < 1 || position > count())
        throw ArchiveError(
            QStringLiteral("%1: no record at position %2").arg(m_path).arg(position).toStdString());
}

void ArchiveFile::fail(const char* what, int error) const {
    throw ArchiveError(
        QStringLiteral("%1: %2: %3")
            .arg(m_path, QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(error)))
            .toStdString());
}

} // namespace tarvola
