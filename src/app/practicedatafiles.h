#pragma once

#include "backup/datafiles.h"

namespace tarvola {

// The practice's data files as their rooms name them: the archives of the four apps with the
// size of their records, so that a backup copies each of them as whole records only, and
// every other file and folder the program keeps in its folder.
backup::DataFiles practiceDataFiles();

} // namespace tarvola
