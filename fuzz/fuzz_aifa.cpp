// AIFA's files and the national drug list's own file, both of which come from outside: any
// bytes read as a list of AIFA give well-formed packs and no fault, the packs read survive
// being written to a list file and read back, and any list file either loads whole or is
// refused as damaged.
//
// The first byte picks what the rest is: 0 a file of AIFA, 1 a list file (its length and
// checksum set right, so that the fuzzer gets past them to the rest), 2 a list file as is.

#include "fuzzing.h"

#include "farmaci/aifajoin.h"
#include "farmaci/aifalist.h"
#include "farmaci/aifalistfile.h"
#include "farmaci/aifareaders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

using namespace tarvola;
using namespace tarvola::aifa;

namespace {

const QString& listPath() {
    static QTemporaryDir dir(QDir(QDir(QStringLiteral("/dev/shm")).exists()
                                      ? QStringLiteral("/dev/shm")
                                      : QDir::tempPath())
                                 .filePath(QStringLiteral("fuzz_aifa-XXXXXX")));
    static const QString path = dir.filePath(QString::fromLatin1(listFileName));
    return path;
}

bool isPrice(const QString& price) {
    if (price.isEmpty())
        return true;
    const qsizetype comma = price.indexOf(u',');
    if (comma < 1 || comma != price.size() - 3)
        return false;
    for (const QChar c : price) {
        if (c != u',' && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

// Everything a window asks of a list, on whatever list was loaded.
void useList(const DrugList& list) {
    FUZZ_CHECK(list.isEmpty() == (list.size() == 0));
    FUZZ_CHECK(list.isEmpty() || list.problem().isEmpty());
    const int n = list.size();
    for (int i = 0; i < n && i < 64; ++i) {
        (void)list.pack(i);
        for (const int member : list.equivalents(i))
            FUZZ_CHECK(member >= 0 && member < n);
    }
    const QString words[] = {QStringLiteral("a"), QStringLiteral("mg 10"), QStringLiteral("000000"),
                             QStringLiteral("è 1")};
    for (const QString& typed : words) {
        int previous = -1;
        for (const int found : list.search(typed)) {
            FUZZ_CHECK(found > previous && found < n);
            previous = found;
        }
    }
}

void readAifa(QByteArrayView bytes) {
    FileReading reading = readAifaFile(bytes);
    FUZZ_CHECK(reading.kind != SourceKind::Unknown || reading.packs.isEmpty());
    for (const Pack& pack : reading.packs) {
        FUZZ_CHECK(pack.aic.size() == 9);
        for (const QChar c : pack.aic)
            FUZZ_CHECK(c >= u'0' && c <= u'9');
        FUZZ_CHECK(isPrice(pack.publicPrice) && isPrice(pack.referencePrice));
    }
    if (reading.kind == SourceKind::Unknown)
        return;
    // What was read, written as a list and read back, is the same.
    const QList<ListSource> sources = {
        {QStringLiteral("file.csv"), kindName(reading.kind), reading.date}};
    PackJoin join;
    join.add(std::move(reading));
    const QList<Pack> packs = join.takePacks();
    DrugListData data;
    FUZZ_CHECK(decodeListFile(encodeListFile(packs, sources), data));
    FUZZ_CHECK(data.count == packs.size());
    FUZZ_CHECK(data.sources.size() == 1 && data.sources.front().date == sources.front().date);
    for (int i = 0; i < data.count; ++i) {
        FUZZ_CHECK(QString::fromUtf8(data.field(i, fieldAic)) == packs[i].aic);
        FUZZ_CHECK(QString::fromUtf8(data.field(i, fieldName)).toUtf8() == packs[i].name.toUtf8());
    }
}

void loadList(QByteArray bytes, bool fixChecksum) {
    if (fixChecksum && bytes.size() >= listHeaderSize) {
        const QByteArrayView payload = QByteArrayView(bytes).sliced(listHeaderSize);
        qToLittleEndian(quint64(payload.size()), bytes.data() + 16);
        qToLittleEndian(listChecksum(payload), bytes.data() + 24);
        std::memcpy(bytes.data(), "TVAIFAEL", 8);
        qToLittleEndian(listVersion, bytes.data() + 8);
    }
    {
        QFile file(listPath());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    useList(DrugList::load(listPath()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input = fuzzing::view(data, size);
    if (input.isEmpty())
        return 0;
    const QByteArrayView rest = input.sliced(1);
    switch (static_cast<unsigned char>(input.front()) % 3) {
    case 0:
        readAifa(rest);
        break;
    case 1:
        loadList(rest.toByteArray(), true);
        break;
    default:
        loadList(rest.toByteArray(), false);
        break;
    }
    return 0;
}
