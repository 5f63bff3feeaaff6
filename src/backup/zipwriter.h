#pragma once

#include "backup/backup.h"
#include "backup/sources.h"

// Writing a backup's zip: the data files read once each, as libzip compresses them, and the
// manifest of what was written.
namespace tarvola::backup {

struct Written {
    Manifest manifest;
    QString error; // empty when the zip was written whole
};

// Writes the zip of the files and folders at path, encrypted when the options give a
// password; the manifest describes exactly the bytes the zip holds.
Written writeZip(const QString& path, const Options& options, const Collected& data);

// Removes what a failed write may have left: the temporary file and libzip's own one.
void removeLeftovers(const QString& temporary);

} // namespace tarvola::backup
