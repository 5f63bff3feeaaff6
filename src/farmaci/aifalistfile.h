#pragma once

// The file the national drug list is kept in, and the list in memory as read from it. The
// file is read whole into one buffer and used as it is: the packs' texts are one block of
// UTF-8 with the offsets of every field, and beside them the text every search looks
// through, folded beforehand (lower case, no accents), one stretch per pack. Packs are
// stored in the order the list shows them, by name and then description, so a search gives
// them sorted by going through them in order.
//
// Layout (numbers little-endian):
//   header   "TVAIFAEL", u32 version, u32 packs, u64 payload length, u64 checksum of the
//            payload, u32 sources, u32 zero
//   payload  per source: u32 length + UTF-8 file name, u32 length + UTF-8 kind, i64 Julian
//            day (minimum: no date); u64 texts length, u64 search text length;
//            u32 field offsets (packs * fieldCount + 1); u32 search offsets (packs + 1);
//            the texts; the search text.

#include "farmaci/aifalist.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace tarvola::aifa {

// The fields of a pack in the file, in this order.
enum PackField {
    fieldAic,
    fieldName,
    fieldDescription,
    fieldHolder,
    fieldForm,
    fieldAtc,
    fieldIngredients,
    fieldSupply,
    fieldClass,
    fieldPublicPrice,
    fieldReferencePrice,
    fieldNote,
    fieldGroup,
    fieldCount
};

// The member of a pack each field of the file holds, by PackField: what the writer takes
// from a pack and the reader puts back.
inline constexpr QString Pack::*packFields[fieldCount] = {
    &Pack::aic,       &Pack::name,        &Pack::description,    &Pack::holder,
    &Pack::form,      &Pack::atc,         &Pack::ingredients,    &Pack::supply,
    &Pack::drugClass, &Pack::publicPrice, &Pack::referencePrice, &Pack::note,
    &Pack::group};

inline constexpr qsizetype listHeaderSize = 40;
inline constexpr quint32 listVersion = 1;

// Text as searches compare it: lower case, accents taken off, UTF-8.
void appendFolded(QByteArray& out, QStringView text);
QByteArray folded(QStringView text);

// The checksum of the payload (any bytes).
quint64 listChecksum(QByteArrayView bytes);

// The whole file for the packs, in the order given.
QByteArray encodeListFile(const QList<Pack>& packs, const QList<ListSource>& sources);

struct DrugListData {
    QByteArray file; // the file as read; what follows points into it
    QString problem;
    QList<ListSource> sources;
    int count = 0;
    const char* fieldOffsets = nullptr;  // count * fieldCount + 1 offsets into texts
    const char* searchOffsets = nullptr; // count + 1 offsets into searchText
    const char* texts = nullptr;
    const char* searchText = nullptr;
    qsizetype searchSize = 0;

    QByteArrayView field(int pack, PackField which) const;
    QByteArrayView searchTextOf(int pack) const;
    quint32 searchOffset(int pack) const; // where the pack's search text begins
};

// Takes the file's bytes as the list in data; false (and data left empty) when the file is
// not a whole list file of this version.
bool decodeListFile(QByteArray bytes, DrugListData& data);

} // namespace tarvola::aifa
