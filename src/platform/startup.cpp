#include "platform/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <string>

#include <windows.h>
#endif

namespace tarvola::startup {

bool isDynamicLoader(const QString& path) {
    static const QRegularExpression loader(
        QStringLiteral(R"(^ld(-[A-Za-z0-9_.+-]+)?\.so(\.[0-9]+)*$)"));
    return loader.match(QFileInfo(path).fileName()).hasMatch();
}

QString programFolderOf(const QString& processExecutable, const QString& startedAs,
                        const QString& workingFolder) {
    if (processExecutable.isEmpty())
        return {};
    if (!isDynamicLoader(processExecutable))
        return QFileInfo(processExecutable).absolutePath();
    if (startedAs.isEmpty() || isDynamicLoader(startedAs))
        return {};
    const QFileInfo program(QDir(workingFolder), startedAs);
    // The folder is that of the executable itself, as /proc/self/exe gives it when the
    // program starts on its own: a link to it does not move its folder.
    const QString real = program.canonicalFilePath();
    return QFileInfo(real.isEmpty() ? program.absoluteFilePath() : real).absolutePath();
}

QString programFolder(const QString& startedAs) {
#if defined(Q_OS_LINUX)
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return programFolderOf(executable, startedAs, QDir::currentPath());
#elif defined(Q_OS_WIN)
    Q_UNUSED(startedAs);
    // The executable's own path, however long: the buffer grows until the name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return QFileInfo(QDir::fromNativeSeparators(QString::fromStdWString(name))).absolutePath();
#else
    Q_UNUSED(startedAs);
    return {};
#endif
}

void endProcess(int code) {
    std::fflush(nullptr);
#ifdef Q_OS_WIN
    TerminateProcess(GetCurrentProcess(), UINT(code));
#endif
    std::exit(code);
}

} // namespace tarvola::startup
