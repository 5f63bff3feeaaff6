#pragma once

#include "bench/table.h"

#include <QList>
#include <QString>

namespace tarvola::bench {

// The national drug list: a registry of 160 000 packs generated in AIFA's exact format with
// AIFA's three real lists beside it; the import, the first reading of the list file and a
// search as you type of one and two words, against grep -c -i of the word over the
// registry, and the peak memory of a process with the list open.
void measureAifa(const QString& root, int runs, QList<Result>& results);

// In the child that measures memory: loads the list, searches, prints the peak in kilobytes.
int aifaPeakChild(const QString& listPath);

} // namespace tarvola::bench
