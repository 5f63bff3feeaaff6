// Runs an import of AIFA's files onto a disk with no room left, for the import test:
//
//   aifa_import_station <sources> <list> <mountpoint> <copy>
//
// Mounts a small tmpfs at <mountpoint> in a mount namespace of this process only (it goes
// when the process ends), puts the list file <list> on it, fills what is left, imports
// <sources> over that list, then copies what the disk holds, the filler excepted, to <copy>.
// Prints "ok\t0|1" and "message\t<text, percent-encoded>"; "skip\t<why>" with exit code 77
// when this system cannot make the setting.

#include "farmaci/aifalist.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

constexpr int skipCode = 77;
const char* const filler = "riempimento.bin";

[[noreturn]] void skip(const char* why) {
    std::printf("skip\t%s: %s\n", why, std::strerror(errno));
    std::fflush(stdout);
    std::_Exit(skipCode);
}

void fill(const QString& disk) {
    FILE* file = std::fopen(qPrintable(QDir(disk).filePath(QString::fromLatin1(filler))), "wb");
    if (!file)
        skip("cannot create the filler");
    std::setvbuf(file, nullptr, _IONBF, 0);
    static const char page[4096] = {};
    while (std::fwrite(page, 1, sizeof page, file) == sizeof page) {
    }
    while (std::fwrite(page, 1, 1, file) == 1) {
    }
    std::fclose(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const QString sources = QString::fromLocal8Bit(argv[1]);
    const QString list = QString::fromLocal8Bit(argv[2]);
    const QString disk = QString::fromLocal8Bit(argv[3]);
    const QString copy = QString::fromLocal8Bit(argv[4]);
    if (::unshare(CLONE_NEWNS) != 0)
        skip("no mount namespace of our own");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        skip("cannot keep mounts private");
    if (::mount("tmpfs", qPrintable(disk), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") !=
        0)
        skip("cannot mount a tmpfs");
    const QString name = QString::fromLatin1(tarvola::aifa::listFileName);
    if (!QFile::copy(list, QDir(disk).filePath(name)))
        skip("cannot put the list on the small disk");
    fill(disk);

    const tarvola::aifa::ImportOutcome outcome =
        tarvola::aifa::importFolder(sources, QDir(disk).filePath(name));
    QTextStream out(stdout);
    out << "ok\t" << (outcome.ok ? 1 : 0) << '\n';
    out << "message\t" << outcome.message.toUtf8().toPercentEncoding() << '\n';
    out.flush();
    if (!QDir().mkpath(copy))
        return 3;
    for (const QString& file : QDir(disk).entryList(QDir::Files | QDir::Hidden)) {
        if (file != QString::fromLatin1(filler) &&
            !QFile::copy(QDir(disk).filePath(file), QDir(copy).filePath(file)))
            return 3;
    }
    return 0;
}
