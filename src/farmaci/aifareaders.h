#pragma once

// The readers of AIFA's open-data files. Each file is recognised by its header, whatever its
// name: the class A and class H lists, the transparency list and the registry of authorised
// packs (in its present 15-column form and in the older 13-column one). A reader takes a
// file's bytes and gives the packs of its rows as that file describes them; the join of the
// files into one list is done elsewhere.

#include "farmaci/aifalist.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace tarvola::aifa {

enum class SourceKind { Unknown, ClassA, ClassH, Transparency, Registry };

// The name by which the summary and the credit line call a kind of file ("Classe A", ...).
QString kindName(SourceKind kind);

// Why a row was left out: the summary names each reason with how many rows it took.
inline constexpr const char* wrongFieldCount = "numero di campi errato";
inline constexpr const char* badAic = "codice AIC non valido";

// What one file gave.
struct FileReading {
    SourceKind kind = SourceKind::Unknown;
    QDate date;        // the list's date from its header; null when it gives none
    QList<Pack> packs; // only the fields this kind of file gives are filled
    // The rows left out, by reason, in the order the reasons were first met.
    QList<std::pair<QString, int>> leftOut;
    int rowsLeftOut() const;
};

// Reads a whole file. A file of no known kind gives SourceKind::Unknown and no packs.
// progress(bytesDone) is called now and then while the rows are read; it may be empty.
FileReading readAifaFile(QByteArrayView bytes,
                         const std::function<void(qint64 bytesDone)>& progress = {});

// A price as the lists write it ("5,63", "5,63 €", "1.234,5") as the list keeps it
// ("5,63", "1234,50"); empty for anything that is not an amount ("-", "6,55/m³", "").
QString normalizedListPrice(QStringView text);

// An AIC code as the lists write it, zero-padded to nine digits ("44155024" gives
// "044155024"); empty when it is not one to nine digits.
QString normalizedAic(QStringView text);

} // namespace tarvola::aifa
