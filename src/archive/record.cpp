/*
 * Converts a record between its fixed-size bytes and its field texts, using the layout's offsets
 * and capacities with textfield's encode and decode. It also keeps the raw bytes of any field
 * whose length byte exceeds its capacity, so a merge can tell whether that field changed on disk.
 * Setting a field drops its kept bytes.
 */
#include "archive/record.h"

#include "archive/textfield.h"

namespace tarvola {

Record::Record(const RecordLayout& layout)
    : m_layout(&layout) {
    // Every field starts as an empty string, one per field of the layout.
    m_values.resize(layout.count());
}

Record Record::fromBytes(const RecordLayout& layout, QByteArrayView bytes) {
    Q_ASSERT(bytes.size() == layout.size());
    Record record(layout);
    for (qsizetype i = 0; i < layout.count(); ++i) {
        const FieldDef& f = layout.at(i);
        const QByteArrayView field = bytes.sliced(f.offset, f.bytes());
        record.m_values[i] = textfield::decode(field, f.capacity);
        // The first byte of a field is its length: a value above the capacity marks the field
        // damaged, and its raw bytes are kept.
        if (static_cast<unsigned char>(field.front()) > f.capacity)
            record.m_damaged.append({i, field.toByteArray()});
    }
    return record;
}

QByteArray Record::toBytes() const {
    QByteArray bytes;
    bytes.reserve(m_layout->size());
    for (qsizetype i = 0; i < m_layout->count(); ++i)
        bytes += textfield::encode(m_values.at(i), m_layout->at(i).capacity);
    Q_ASSERT(bytes.size() == m_layout->size());
    return bytes;
}

QString Record::value(const QString& field) const {
    return m_values.at(indexOf(field));
}

void Record::setValue(const QString& field, const QString& text) {
    setAt(indexOf(field), text);
}

void Record::setAt(qsizetype index, const QString& text) {
    m_values[index] = text;
    if (!m_damaged.isEmpty())
        m_damaged.removeIf([index](const auto& damaged) { return damaged.first == index; });
}

QByteArray Record::damagedBytes(qsizetype index) const {
    for (const auto& [i, bytes] : m_damaged) {
        if (i == index)
            return bytes;
    }
    return {};
}

qsizetype Record::indexOf(const QString& field) const {
    const qsizetype index = m_layout->indexOf(field);
    if (index < 0)
        qFatal("Record: no field named %s", qUtf8Printable(field));
    return index;
}

} // namespace tarvola
