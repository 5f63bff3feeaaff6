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
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace tarvola::testing;

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const QString sources = QString::fromLocal8Bit(argv[1]);
    const QString list = QString::fromLocal8Bit(argv[2]);
    const QString disk = QString::fromLocal8Bit(argv[3]);
    const QString copy = QString::fromLocal8Bit(argv[4]);
    smalldisk::mount(disk);
    const QString name = QString::fromLatin1(tarvola::aifa::listFileName);
    if (!QFile::copy(list, QDir(disk).filePath(name)))
        smalldisk::skip("cannot put the list on the small disk");
    smalldisk::fill(disk);

    const tarvola::aifa::ImportOutcome outcome =
        tarvola::aifa::importFolder(sources, QDir(disk).filePath(name));
    QTextStream out(stdout);
    out << "ok\t" << (outcome.ok ? 1 : 0) << '\n';
    out << "message\t" << outcome.message.toUtf8().toPercentEncoding() << '\n';
    out.flush();
    if (!QDir().mkpath(copy))
        return 3;
    for (const QString& file : QDir(disk).entryList(QDir::Files | QDir::Hidden)) {
        if (file != QString::fromLatin1(smalldisk::filler) &&
            !QFile::copy(QDir(disk).filePath(file), QDir(copy).filePath(file)))
            return 3;
    }
    return 0;
}
