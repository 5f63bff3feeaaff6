#pragma once

// An editor over a program folder of its own, with the doubles of every service, and its
// archive file written and read byte by byte; with the hand-made card bytes the tests store
// there, so the tests do not rely on the codec they check.

#include "support/reportfakes.h"
#include "support/widgets.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>

namespace tarvola::testing {

// Where a text of a card lies, as the archive file format fixes it: offset of the length
// byte and capacity.
struct StoredField {
    const char* field;
    int offset;
    int capacity;
};

// Writes the text (Windows-1252 bytes) into the card's bytes as the archive holds it: the
// length byte, the text, filler up to the capacity.
inline void putStored(QByteArray& card, const StoredField& f, const QByteArray& text) {
    Q_ASSERT(text.size() <= f.capacity);
    QByteArray stored(1, static_cast<char>(text.size()));
    stored += text;
    stored += QByteArray(f.capacity + 1 - stored.size(), '\0');
    card.replace(f.offset, f.capacity + 1, stored);
}

// The text a card holds in a field, read byte by byte.
inline QByteArray storedAt(const QByteArray& card, const StoredField& f) {
    return card.mid(f.offset + 1, static_cast<unsigned char>(card[f.offset]));
}

// Card is the hand-made card type, with its bytes in bytes; CardSize its size in the archive.
template <class Editor, class Card, int CardSize> struct EditorFixture : FormAccess {
    explicit EditorFixture(const QString& archiveName)
        : FormAccess(&window)
        , m_archiveName(archiveName) {}

    QTemporaryDir dir;
    FakeReportServices fake{dir.path()};
    Editor window{fake.services};

    QString archive() const { return dir.filePath(m_archiveName); }
    bool open() { return showActive(&window); }

    QByteArray stored() const {
        QFile f(archive());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Replaces the archive with the cards, each with its bytes.
    void store(const QList<Card>& cards) const {
        QByteArray bytes;
        for (const Card& c : cards)
            bytes += c.bytes;
        QFile f(archive());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            QTest::qFail("cannot write the archive", __FILE__, __LINE__);
    }
    // The card at a position of the archive file, as bytes.
    QByteArray storedCard(int position) const {
        return stored().mid((position - 1) * CardSize, CardSize);
    }

private:
    QString m_archiveName;
};

} // namespace tarvola::testing
