/*
 * Presents a list of pack positions as a read-only table for a view. show replaces the positions,
 * the list they point into and the reference price in one model reset. data builds a Pack from the
 * list only when the row asked for differs from the last one, so the cells of one row share a
 * single lookup. The marked pack is shown in bold through the font role, and the price and
 * difference columns are right-aligned in both cells and headings.
 */
#include "farmaci/packmodel.h"

#include <QFont>

namespace tarvola {

namespace {

// The heading of each column kind, which headerData gives for the horizontal header.
QString heading(PackModel::Column column) {
    switch (column) {
    case PackModel::Column::Name:
        return QStringLiteral("Farmaco");
    case PackModel::Column::Description:
        return QStringLiteral("Confezione");
    case PackModel::Column::Ingredients:
        return QStringLiteral("Principio attivo");
    case PackModel::Column::Class:
        return QStringLiteral("Classe");
    case PackModel::Column::Price:
        return QStringLiteral("Prezzo €");
    case PackModel::Column::Holder:
        return QStringLiteral("Titolare");
    case PackModel::Column::Aic:
        return QStringLiteral("AIC");
    case PackModel::Column::Difference:
        return QStringLiteral("Differenza €");
    }
    return {};
}

// Amounts are right-aligned so that their digits line up.
bool isAmount(PackModel::Column column) {
    return column == PackModel::Column::Price || column == PackModel::Column::Difference;
}

} // namespace

PackModel::PackModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns)) {}

void PackModel::show(const aifa::DrugList& list, QList<int> packs, const QString& reference) {
    beginResetModel();
    m_list = list;
    m_packs = std::move(packs);
    m_reference = reference;
    // The cache is dropped because the row numbers now stand for other packs.
    m_cachedRow = -1;
    endResetModel();
}

void PackModel::clear() {
    // An empty list and no positions, so the grid shows no rows.
    show(aifa::DrugList(), {});
}

void PackModel::setMarked(int pack) {
    m_marked = pack;
    // Only the font role is announced as changed, for every cell, because the bold row may be
    // anywhere. With no rows there is no valid range to name.
    if (!m_packs.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

int PackModel::packAt(int row) const {
    return row >= 0 && row < m_packs.size() ? m_packs[row] : -1;
}

int PackModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_packs.size());
}

int PackModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PackModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_packs.size() || index.column() >= m_columns.size())
        return {};
    const Column column = m_columns[index.column()];
    if (role == Qt::TextAlignmentRole)
        return isAmount(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::FontRole) {
        // A row is bold when its pack position equals the marked one; every other row keeps the
        // view's default font.
        if (m_packs[index.row()] != m_marked)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // Display and tooltip give the same text, so a cell that is cut off can be read in full by
    // hovering over it.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (m_cachedRow != index.row()) {
        m_cached = m_list.pack(m_packs[index.row()]);
        m_cachedRow = index.row();
    }
    return text(m_cached, column);
}

QString PackModel::text(const aifa::Pack& pack, Column column) const {
    switch (column) {
    case Column::Name:
        return pack.name;
    case Column::Description:
        return pack.description;
    case Column::Ingredients:
        return pack.ingredients;
    case Column::Class:
        return pack.drugClass;
    case Column::Price:
        return pack.publicPrice;
    case Column::Holder:
        return pack.holder;
    case Column::Aic:
        return pack.aic;
    case Column::Difference:
        // The difference is computed for each cell from the pack's public price and the reference
        // set by show.
        return aifa::priceDifference(pack.publicPrice, m_reference);
    }
    return {};
}

QVariant PackModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections beyond the configured columns are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return heading(m_columns[section]);
    if (role == Qt::TextAlignmentRole && isAmount(m_columns[section]))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tarvola
