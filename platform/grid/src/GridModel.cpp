/*
 * Lays per-column looks over a dataset model: captions, alignments and check boxes are found by
 * column number, and whatever a look does not answer falls through to the base class. For a check
 * box column, reads and writes are translated between Qt's check state and two stored texts. Looks
 * match columns by position alone, so they must be given in the order of the model's columns.
 */
#include "grid/GridModel.h"

namespace zorva::grid {

GridModel::GridModel(QObject *parent) : data::DatasetModel(nullptr, parent)
{
}

void GridModel::setLooks(const QVector<ColumnLook> &looks)
{
    m_looks = looks;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

const GridModel::ColumnLook &GridModel::look(int column) const
{
    static const ColumnLook plain;
    // The fallback is static because a reference to it is returned; columns beyond the given looks
    // get it.
    return column >= 0 && column < m_looks.size() ? m_looks[column] : plain;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    const ColumnLook &l = look(index.column());
    if (l.checkBox) {
        // The comparison is by text, so a value that matches neither stored text shows as
        // unchecked.
        if (role == Qt::CheckStateRole)
            return data::DatasetModel::data(index, Qt::EditRole).toString() == l.checkedValue ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return QVariant();
    }
    if (role == Qt::TextAlignmentRole && l.alignment)
        return QVariant::fromValue(l.alignment);
    return data::DatasetModel::data(index, role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const ColumnLook &l = look(section);
        if (role == Qt::DisplayRole && !l.caption.isEmpty())
            return l.caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(l.headerAlignment);
    }
    return data::DatasetModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = data::DatasetModel::flags(index);
    // Without the checkable flag a read-only cell still draws its box, but clicks do not toggle
    // it.
    if (look(index.column()).checkBox && (f & Qt::ItemIsEditable))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const ColumnLook &l = look(index.column());
    if (l.checkBox && role == Qt::CheckStateRole)
        return data::DatasetModel::setData(index, value.toInt() == Qt::Checked ? l.checkedValue : l.uncheckedValue, Qt::EditRole);
    return data::DatasetModel::setData(index, value, role);
}

} // namespace zorva::grid
