#pragma once

// A disk with no room left, for the stations of the fault tests (Linux only): a small tmpfs
// mounted in a mount namespace of the station's own, so nobody else sees it and it goes with
// the process, then filled to the last byte.

#include <QDir>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace tarvola::testing::smalldisk {

// The exit code of a station that cannot make the setting here, after "skip\t<why>".
inline constexpr int skipCode = 77;
// The file that takes up the room left.
inline const char* const filler = "riempimento.bin";

[[noreturn]] inline void skip(const char* why) {
    std::printf("skip\t%s: %s\n", why, std::strerror(errno));
    std::fflush(stdout);
    std::_Exit(skipCode);
}

// Mounts a tmpfs of 256 KB at the mountpoint. Both calls need a single-threaded process, so
// they come before any Qt application object.
inline void mount(const QString& mountpoint) {
    if (::unshare(CLONE_NEWNS) != 0)
        skip("no mount namespace of our own");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        skip("cannot keep mounts private");
    if (::mount("tmpfs", qPrintable(mountpoint), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=256k,mode=0755") != 0)
        skip("cannot mount a tmpfs");
}

// Writes into the filler until the file system refuses: first whole pages, then bytes.
inline void fill(const QString& disk) {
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

} // namespace tarvola::testing::smalldisk
