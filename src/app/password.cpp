/*
 * Scrambles the stored password into hexadecimal text and back, and puts the first-access store in
 * place. encode and decode run the same key sequence from startKey and advance it with the
 * scrambled byte, not the plain one, so decode must read the pairs in the order encode wrote them.
 * storable tells whether encode keeps every character, and normalized gives the form in which a
 * typed password is compared.
 */
#include "app/password.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QFileInfo>

namespace tarvola::password {

namespace {

constexpr quint16 startKey = 31847;
constexpr quint16 multiplier = 40213;
constexpr quint16 addend = 28606;

// Next key from the scrambled byte. The sum is widened to 32 bits, and the cast keeps the result
// modulo 65536.
quint16 advance(quint16 key, quint8 c) {
    return static_cast<quint16>((static_cast<quint32>(c) + key) * multiplier + addend);
}

// Value of one hexadecimal digit in either case, or -1 for anything else, which decode treats as a
// bad pair.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString encode(const QString& plain) {
    static constexpr char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(plain.size() * 2);
    quint16 key = startKey;
    for (const QChar ch : plain) {
        // Only the low 8 bits take part, so a character 0x141 is scrambled as 0x41 and decodes as
        // 'A'. storable exists to reject such text first.
        const auto c = static_cast<quint8>((ch.unicode() & 0xFF) ^ (key >> 8));
        out += QLatin1Char(digits[c >> 4]);
        out += QLatin1Char(digits[c & 0x0F]);
        key = advance(key, c);
    }
    return out;
}

std::optional<QString> decode(const QString& hex) {
    const qsizetype pairs = hex.size() / 2;
    QString out;
    out.reserve(pairs);
    quint16 key = startKey;
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = hexValue(hex[2 * i]);
        const int low = hexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        const auto c = static_cast<quint8>(high * 16 + low);
        out += QChar(static_cast<char16_t>(c ^ (key >> 8)));
        key = advance(key, c);
    }
    return out;
}

QString normalized(const QString& typed) {
    return trimText(upperAZ(typed));
}

bool storable(const QString& plain) {
    for (const QChar c : plain) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

bool placeFirstAccessStore(const QString& programFolder) {
    const QString store = files::join(programFolder, QString::fromLatin1(storeFile));
    // An existing store is left untouched, whatever it holds.
    if (QFileInfo::exists(store))
        return true;
    const QString first =
        files::join(files::join(programFolder, QString::fromLatin1(firstAccessFolder)),
                    QString::fromLatin1(storeFile));
    // False when the first-access store is absent too, or the copy fails.
    return files::fileExists(first) && files::copyFile(first, store);
}

} // namespace tarvola::password
