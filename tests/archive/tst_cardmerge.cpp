/*
 * Checks mergeCard, the three-way merge of one card: the record as it was loaded, the record as
 * edited at this station, and the card's bytes as they are now on disk. Each data row gives the
 * three inputs and expects an outcome, the indices of the conflicting fields and the merged texts.
 * The outcome is Unchanged when the disk still matches what was loaded, Merged when disk changes
 * are taken in, and Conflict when both sides changed one field differently. Cards are built by
 * hand from 11-byte fields, so rows can plant junk fillers and damaged length bytes.
 * conflictQuestion is checked for the prompt it builds from field names.
 */
#include "archive/cardmerge.h"
#include "archive/record.h"
#include "archive/recordlayout.h"

#include <QTest>

using namespace tarvola;

namespace {

// Three fields of capacity 10, as in a card of 33 bytes.
const RecordLayout& layout() {
    // Built once on the first call and kept for the whole run, so every Record the tests make
    // shares one layout. Each field takes a length byte on top of its capacity of 10, so the card
    // is 3 × 11 = 33 bytes.
    static const RecordLayout l = [] {
        RecordLayout r;
        r.field(QStringLiteral("A"), 10)
            .field(QStringLiteral("B"), 10)
            .field(QStringLiteral("C"), 10);
        return r;
    }();
    return l;
}

// Packs three literals into one row's field texts, decoding them as UTF-8 so the non-ASCII texts
// of the rows come out as the QStrings the rows expect.
QStringList t(const char* a, const char* b, const char* c) {
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
}

// Fills the record field by field through setAt, so texts.at(0) goes to field A, texts.at(1) to
// field B, and so on.
Record record(const QStringList& texts) {
    Record r(layout());
    for (qsizetype i = 0; i < texts.size(); ++i)
        r.setAt(i, texts.at(i));
    return r;
}

// One field's 11 bytes, written by hand: a length byte, the text, then filler (what a
// station that does not clear the tail leaves there).
QByteArray field(const QByteArray& text, char filler = '\0', int length = -1) {
    // The length byte can be forced apart from the text's size to plant a damaged card.
    // field("uno") gives the byte 3, the three letters, then seven filler bytes. Passing length
    // 200 keeps the same bytes but claims 200, far past the capacity of 10.
    QByteArray bytes(1, static_cast<char>(length < 0 ? text.size() : length));
    bytes += text;
    // Pads to 11 bytes whatever the text's length up to 10: for "due", that is 1 + 3 bytes and
    // then 7 bytes of filler.
    bytes += QByteArray(11 - bytes.size(), filler);
    return bytes;
}

// Every field gets its true length and zero filler, the shape of a card that was saved soundly.
QByteArray card(const QByteArray& a, const QByteArray& b, const QByteArray& c) {
    return field(a) + field(b) + field(c);
}

using Outcome = CardMerge::Outcome;

} // namespace

// Lets Outcome be used as a test data column and be read back with QFETCH.
Q_DECLARE_METATYPE(CardMerge::Outcome)

class TestCardMerge : public QObject {
    Q_OBJECT
private slots:
    void merge_data() {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("here");
        QTest::addColumn<QByteArray>("disk");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QStringList>("merged");
        QTest::addColumn<QList<qsizetype>>("conflicts");
        const QStringList loaded = t("uno", "due", "tre");
        // Starts a named row with its loaded column filled in. This is the shared uno/due/tre
        // unless the row passes its own, and the remaining columns follow with <<.
        const auto row = [&loaded](const char* name, const QStringList& from = {}) -> QTestData& {
            return QTest::newRow(name) << (from.isEmpty() ? loaded : from);
        };
        const QByteArray same = card("uno", "due", "tre");

        row("nothing changed anywhere")
            << loaded << same << Outcome::Unchanged << loaded << QList<qsizetype>{};
        row("changed only here") << t("uno", "DUE", "tre") << same << Outcome::Unchanged
                                 << t("uno", "DUE", "tre") << QList<qsizetype>{};
        row("changed only there") << loaded << card("uno", "altro", "tre") << Outcome::Merged
                                  << t("uno", "altro", "tre") << QList<qsizetype>{};
        row("both, in different fields")
            << t("UNO", "due", "tre") << card("uno", "due", "altro") << Outcome::Merged
            << t("UNO", "due", "altro") << QList<qsizetype>{};
        row("both, one field, the same text")
            << t("uno", "nuovo", "tre") << card("uno", "nuovo", "tre") << Outcome::Merged
            << t("uno", "nuovo", "tre") << QList<qsizetype>{};
        // This station's text has blanks around it but still counts as the disk's "nuovo", because
        // the texts are compared as they would be stored. So there is no conflict, and the merged
        // field reads back without the blanks.
        row("both, one field, the same text once stored")
            << t("uno", "  nuovo ", "tre") << card("uno", "nuovo", "tre") << Outcome::Merged
            << t("uno", "nuovo", "tre") << QList<qsizetype>{};
        // The conflicting field keeps this station's text in merged, and its index, 1, is
        // reported.
        row("both, one field, different texts")
            << t("uno", "mio", "tre") << card("uno", "suo", "tre") << Outcome::Conflict
            << t("uno", "mio", "tre") << QList<qsizetype>{1};
        // A conflict does not stop the rest of the merge. Field 2, changed only on disk, is still
        // taken in while field 0 is listed as a conflict.
        row("a conflict beside a change there only")
            << t("mio", "due", "tre") << card("suo", "due", "altro") << Outcome::Conflict
            << t("mio", "due", "altro") << QList<qsizetype>{0};
        // Emptying a field on disk counts as a change like any other.
        row("emptied there, changed here")
            << t("uno", "due", "mio") << card("uno", "due", "") << Outcome::Conflict
            << t("uno", "due", "mio") << QList<qsizetype>{2};
        // Each field's length byte still says 3, so the filler after the text ('x', 0xff, blanks)
        // is not part of the text, and the disk counts as unchanged.
        row("junk after a length changed on disk")
            << t("uno", "DUE", "tre")
            << field("uno", 'x') + field("due", '\xff') + field("tre", ' ') << Outcome::Unchanged
            << t("uno", "DUE", "tre") << QList<qsizetype>{};
        // Loaded already holds "tre oltre", and the edit here is longer than the capacity of 10.
        // Cut to 10 it is "tre oltre ", the same as the disk's, so field 2 changed on neither
        // side. The disk's field 1 is merged in, and field 2 reads back as "tre oltre".
        row("a text cut to its capacity here is no change", t("uno", "due", "tre oltre"))
            << t("uno", "due", "tre oltre la capienza") << card("uno", "altro", "tre oltre ")
            << Outcome::Merged << t("uno", "altro", "tre oltre") << QList<qsizetype>{};
        // Field 2 claims 200 bytes. With the field left alone here, the disk counts as changed and
        // its ten bytes are read back as the field's text.
        const QByteArray damaged = field("uno") + field("due") + field("tre\xe0zzzzzz", '\0', 200);
        row("damaged length byte, field left alone here")
            << loaded << damaged << Outcome::Merged << t("uno", "due", "tre\u00e0zzzzzz")
            << QList<qsizetype>{};
        // With field 2 also edited here, the damaged field on disk counts as a change there too,
        // so field 2 conflicts.
        row("damaged length byte, field changed here")
            << t("uno", "due", "mio") << damaged << Outcome::Conflict << t("uno", "due", "mio")
            << QList<qsizetype>{2};
    }
    void merge() {
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, here);
        QFETCH(QByteArray, disk);
        QFETCH(Outcome, outcome);
        QFETCH(QStringList, merged);
        QFETCH(QList<qsizetype>, conflicts);
        // record() builds both sides from texts, while the disk side stays raw bytes, so a row can
        // damage only what the other station wrote.
        const CardMerge result = mergeCard(record(loaded), record(here), disk);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.conflicts, conflicts);
        // For Unchanged rows only the outcome and the empty conflict list are checked; their
        // merged column is not compared.
        if (outcome == Outcome::Unchanged)
            return;
        // The merged record is checked as another station would see it: written to bytes and read
        // back. This way, cutting to capacity and dropping blanks show up in the texts being
        // compared.
        const Record written = Record::fromBytes(layout(), result.merged.toBytes());
        for (qsizetype i = 0; i < merged.size(); ++i)
            QCOMPARE(written.at(i), merged.at(i));
    }

    // A card read with a damaged length byte: its field changed on disk only when its bytes did.
    void damagedWhenLoaded_data() {
        QTest::addColumn<QStringList>("here");
        QTest::addColumn<QByteArray>("disk");
        QTest::addColumn<Outcome>("outcome");
        const QByteArray tail = field("tre\xe0zzzzzz", '\0', 200);
        QTest::newRow("nobody touched it")
            << t("uno", "due", "tre\u00e0zzzzzz") << field("uno") + field("due") + tail
            << Outcome::Unchanged;
        // Only field 0 differs, and only here. The disk bytes are exactly those that were loaded,
        // so nothing came from the other station.
        QTest::newRow("another field changed here")
            << t("UNO", "due", "tre\u00e0zzzzzz") << field("uno") + field("due") + tail
            << Outcome::Unchanged;
        // Field 2 holds the same text, but its length byte is 201 instead of 200. The bytes
        // differ, so the disk counts as changed and is merged.
        QTest::newRow("its length byte damaged otherwise there")
            << t("UNO", "due", "tre\u00e0zzzzzz")
            << field("uno") + field("due") + field("tre\xe0zzzzzz", '\0', 201) << Outcome::Merged;
        QTest::newRow("saved sound there, another text")
            << t("UNO", "due", "tre\u00e0zzzzzz") << card("uno", "due", "altro") << Outcome::Merged;
        // The disk now holds field 2 saved with its true length of 10. Its bytes differ from the
        // damaged ones that were loaded, but the text is the same, so the outcome stays Unchanged.
        QTest::newRow("saved sound there, the same text")
            << t("UNO", "due", "tre\u00e0zzzzzz") << card("uno", "due", "tre\xe0zzzzzz")
            << Outcome::Unchanged;
        // Field 2 is edited here to "mio" and written on disk as "suo" under a damaged length
        // byte. Both sides changed it, so the result is a Conflict.
        QTest::newRow("changed on both sides")
            << t("uno", "due", "mio") << field("uno") + field("due") + field("suo", '\0', 200)
            << Outcome::Conflict;
    }
    void damagedWhenLoaded() {
        QFETCH(QStringList, here);
        QFETCH(QByteArray, disk);
        QFETCH(Outcome, outcome);
        // The assertion right after pins down how the damaged field reads: as the ten bytes the
        // field holds, not the 200 its length byte claims.
        const Record loaded = Record::fromBytes(layout(), field("uno") + field("due") +
                                                              field("tre\xe0zzzzzz", '\0', 200));
        QCOMPARE(loaded.at(2), QStringLiteral("tre\u00e0zzzzzz"));
        QCOMPARE(mergeCard(loaded, record(here), disk).outcome, outcome);
    }

    // DATA is passed twice but named once. The names keep their first order, are joined with ", "
    // and end with a full stop, and CRLF pairs separate the question.
    void questionNamesEachFieldOnce() {
        QCOMPARE(
            conflictQuestion({QStringLiteral("DATA"), QStringLiteral("Prestazione 12 - Importo"),
                              QStringLiteral("DATA")}),
            QStringLiteral("Attenzione: un'altra postazione ha modificato questa scheda dopo "
                           "che è stata aperta, anche nei campi: DATA, Prestazione 12 - "
                           "Importo.\r\n\r\nSovrascriverli con i valori di questa "
                           "postazione?"));
    }
};

// No application object is made: merging and building the question need no event loop or widgets.
QTEST_APPLESS_MAIN(TestCardMerge)
#include "tst_cardmerge.moc"
