#pragma once

#include "archive/recordlayout.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <utility>

namespace tarvola {

// One record in memory: the texts of its fields, in the order of its layout. The layout
// must outlive the record (layouts are program-wide constants).
class Record {
public:
    explicit Record(const RecordLayout& layout);

    // The record held by the layout's size in bytes, every field decoded and trimmed.
    static Record fromBytes(const RecordLayout& layout, QByteArrayView bytes);
    // The bytes to store: every field encoded in file order (textfield::encode).
    QByteArray toBytes() const;

    const RecordLayout& layout() const { return *m_layout; }

    // By field name; naming a field the layout lacks is a programming error.
    QString value(const QString& field) const;
    void setValue(const QString& field, const QString& text);

    const QString& at(qsizetype index) const { return m_values.at(index); }
    void setAt(qsizetype index, const QString& text);

    // The bytes read for a field whose length byte exceeds its capacity (a card damaged
    // elsewhere), length byte included; empty for a sound field, for a record not read from
    // bytes and for a field set since. Such a field decodes to its whole capacity, a text a
    // sound save could give too: only its bytes tell whether it changed on disk since.
    QByteArray damagedBytes(qsizetype index) const;

private:
    qsizetype indexOf(const QString& field) const;

    const RecordLayout* m_layout;
    QStringList m_values;
    // Damaged cards are rare: a short list, empty on every sound card.
    QList<std::pair<qsizetype, QByteArray>> m_damaged;
};

} // namespace tarvola
