// Another station's hold on an archive's lock, as a process of its own (built for Windows too,
// so a Windows station under Wine can meet a Linux one).
// Usage: lock_probe <file> shared|exclusive hold|try
//   hold: takes the lock, waiting for it; prints "held"; keeps it until its input ends, then
//         prints "released";
//   try:  asks for the lock without waiting and prints "free" or "busy".
#include "platform/descriptor.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tarvola;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    const auto kind = args[2] == QStringLiteral("shared") ? descriptor::Lock::Kind::Shared
                                                          : descriptor::Lock::Kind::Exclusive;
    const bool hold = args[3] == QStringLiteral("hold");
    const descriptor::Handle file = descriptor::open(args[1], descriptor::Access::ReadWrite);
    if (file == descriptor::invalid)
        return 3;
    {
        const descriptor::Lock lock(
            file, kind, hold ? descriptor::Lock::Wait::UntilFree : descriptor::Lock::Wait::No);
        if (!hold) {
            std::puts(lock.held() ? "free" : "busy");
        } else {
            if (!lock.held())
                return 4;
            std::puts("held");
            std::fflush(stdout);
            while (std::fgetc(stdin) != EOF) {
            }
        }
    }
    if (hold)
        std::puts("released");
    std::fflush(stdout);
    return descriptor::close(file) ? 0 : 5;
}
