#include "backup/sources.h"

#include "backup/backup.h"
#include "platform/descriptor.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace tarvola::backup {

namespace {

// The length of the archive that is whole records, read while no station of ours is in
// the middle of an append: appends take the same lock exclusively and only ever add bytes
// after this length. The records below it are read under the lock too (see the zip writer),
// as a save in place may rewrite one of them meanwhile.
std::optional<qint64> wholeRecordLength(const QString& path, int recordSize) {
    const descriptor::Handle fd = descriptor::open(path, descriptor::Access::Read);
    if (fd == descriptor::invalid)
        return std::nullopt;
    qint64 length;
    {
        const descriptor::Lock lock(fd, descriptor::Lock::Kind::Shared);
        length = descriptor::length(fd);
    }
    descriptor::close(fd);
    if (length < 0)
        return std::nullopt;
    return length - length % recordSize;
}

// What a folder holds, every level of it, in path order.
QList<QFileInfo> inside(const QString& folder) {
    QDirIterator it(
        folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
        QDirIterator::Subdirectories);
    QList<QFileInfo> found;
    while (it.hasNext()) {
        it.next();
        found << it.fileInfo();
    }
    std::sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.absoluteFilePath() < b.absoluteFilePath();
    });
    return found;
}

} // namespace

Collected collect(const QString& programFolder, const DataFiles& data) {
    const QDir top(programFolder);
    const QFileInfoList entries = top.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                        QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                    QDir::Name);
    Collected collected;
    auto addFile = [&](const QFileInfo& info, const QString& name) {
        Source source{name, info.absoluteFilePath(), info.size(), info.lastModified(), 0};
        if (const std::optional<int> recordSize = data.recordSize(name)) {
            const std::optional<qint64> whole = wholeRecordLength(source.path, *recordSize);
            if (!whole)
                return false;
            source.length = *whole;
            source.recordSize = *recordSize;
        }
        collected.files << source;
        return true;
    };
    auto failed = [&collected](const QString& name) {
        collected.files.clear();
        collected.folders.clear();
        collected.failed = name;
        return collected;
    };
    for (const QFileInfo& info : entries) {
        const QString name = info.fileName();
        if (info.isFile()) {
            if (data.isFile(name) && !addFile(info, name))
                return failed(name);
            continue;
        }
        if (!data.isFolder(name))
            continue;
        collected.folders << name;
        for (const QFileInfo& child : inside(info.absoluteFilePath())) {
            const QString relative = top.relativeFilePath(child.absoluteFilePath());
            if (child.isDir())
                collected.folders << relative;
            else if (!addFile(child, relative))
                return failed(relative);
        }
    }
    return collected;
}

qint64 dataSize(const QString& programFolder, const DataFiles& data) {
    qint64 total = 0;
    for (const Source& file : collect(programFolder, data).files)
        total += file.length;
    return total;
}

} // namespace tarvola::backup
