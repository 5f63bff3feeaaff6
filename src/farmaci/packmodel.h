#pragma once

#include "farmaci/aifalist.h"

#include <QAbstractTableModel>
#include <QList>

namespace tarvola {

// The packs of a national list shown in a grid: the model holds only the packs' positions in
// the list and builds a cell when the view asks for it, so a result of a hundred thousand
// packs is shown at once.
class PackModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Column { Name, Description, Ingredients, Class, Price, Holder, Aic, Difference };

    PackModel(QList<Column> columns, QObject* parent = nullptr);

    // The packs at these positions of the list, in this order; reference is the price the
    // difference column subtracts (empty: no difference shown).
    void show(const aifa::DrugList& list, QList<int> packs, const QString& reference = {});
    void clear();
    // The pack shown in bold: the one the equivalents are of (-1 for none).
    void setMarked(int pack);

    // The position in the list of the pack of a row; -1 for no such row.
    int packAt(int row) const;
    const QList<int>& packs() const { return m_packs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(const aifa::Pack& pack, Column column) const;

    QList<Column> m_columns;
    aifa::DrugList m_list;
    QList<int> m_packs;
    QString m_reference;
    int m_marked = -1;
    // The view asks for a row's cells one after the other: the pack is built once for them.
    mutable int m_cachedRow = -1;
    mutable aifa::Pack m_cached;
};

} // namespace tarvola
