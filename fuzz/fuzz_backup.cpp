// A restore's checks of a zip that may come from anywhere. Bytes that begin as a zip does
// are read as a backup held in memory; any other bytes are taken for a manifest alone and go
// through its checks. Nothing faults, and whatever the checks accept holds only the
// practice's data files, each at a path that stays inside the program folder.
//
// The seeds are two backups the program made (backup::create) of a folder holding one drug
// card, Velmora.ini, an attached file and an empty clinical folder, one of them with the
// password below, and the manifest of the first.

#include "fuzzing.h"

#include "app/practicedatafiles.h"
#include "backup/zipreader.h"

#include <QDir>

using namespace tarvola;

namespace {

// The seed corpus holds a backup with this password beside one without.
const QString password = QStringLiteral("chiave");

const backup::DataFiles& dataFiles() {
    static const backup::DataFiles files = practiceDataFiles();
    return files;
}

bool staysInside(const QString& name) {
    const QString root = QStringLiteral("/studio");
    const QString path = QDir::cleanPath(root + u'/' + name);
    return !name.isEmpty() && !QDir::isAbsolutePath(name) && !name.contains(u'\\') &&
           !name.contains(u':') && path.startsWith(root + u'/') && dataFiles().holds(name);
}

void checkAccepted(const backup::Manifest& manifest) {
    for (const backup::FileEntry& file : manifest.files)
        FUZZ_CHECK(staysInside(file.name));
    for (const QString& folder : manifest.folders)
        FUZZ_CHECK(staysInside(folder));
    // What was accepted is written back as a manifest that reads as the same.
    const std::optional<backup::Manifest> again = backup::Manifest::fromJson(manifest.toJson());
    FUZZ_CHECK(again && again->files.size() == manifest.files.size() &&
               again->folders == manifest.folders && again->totalSize() == manifest.totalSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input = fuzzing::view(data, size);
    if (input.startsWith("PK")) {
        const backup::Outcome outcome =
            backup::readBackup(input, backup::Reading{password, dataFiles(), {}, {}, {}});
        FUZZ_CHECK(outcome.ok == outcome.error.isEmpty());
        if (outcome.ok)
            checkAccepted(outcome.manifest);
        return 0;
    }
    const std::optional<backup::Manifest> manifest =
        backup::Manifest::fromJson(input.toByteArray());
    if (manifest && !backup::manifestProblem(*manifest, dataFiles()))
        checkAccepted(*manifest);
    return 0;
}
