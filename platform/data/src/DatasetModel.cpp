/*
 * Presents a Dataset to Qt views as a table and writes cell edits back to it. Cell values are not
 * copied: rowCount() and data() read the dataset on each call, and the state built here is
 * m_fieldIndexes, which maps a view column to a field index. Dataset signals become the matching
 * model notifications, and the mapping is rebuilt inside each model reset. An edit passes through
 * flags(), setCurrentRow() and a Field setter; dataChanged is emitted only in answer to the
 * dataset's rowChanged.
 */
#include "data/DatasetModel.h"

#include "data/Dataset.h"

namespace zorva::data {

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent)
{
    setDataset(dataset);
}

void DatasetModel::setDataset(Dataset *dataset)
{
    beginResetModel();
    // Drops all connections from the old dataset, lambdas included because they use this model as
    // context; otherwise its signals would keep changing a model that shows another dataset.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &Dataset::rowsReset, this, &DatasetModel::reset);
        connect(dataset, &Dataset::rowInserted, this, [this](int row) {
            beginInsertRows({}, row, row);
            endInsertRows();
        });
        connect(dataset, &Dataset::rowRemoved, this, [this](int row) {
            beginRemoveRows({}, row, row);
            endRemoveRows();
        });
        connect(dataset, &Dataset::rowChanged, this, [this](int row) {
            // With no columns the last index would be column -1, which is not a valid cell.
            if (columnCount() > 0)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        connect(dataset, &Dataset::currentChanged, this, &DatasetModel::currentRowChanged);
        connect(dataset, &QObject::destroyed, this, [this] { reset(); });
    }
    rebuildColumns();
    endResetModel();
}

void DatasetModel::setColumns(const QStringList &fieldNames)
{
    beginResetModel();
    m_columns = fieldNames;
    rebuildColumns();
    endResetModel();
}

void DatasetModel::rebuildColumns()
{
    m_fieldIndexes.clear();
    if (!m_dataset)
        return;
    if (m_columns.isEmpty()) {
        for (int i = 0; i < m_dataset->fieldCount(); ++i) {
            if (m_dataset->field(i).isVisible())
                m_fieldIndexes << i;
        }
        return;
    }
    for (const QString &name : m_columns) {
        const Field *f = m_dataset->findField(name);
        // An unknown name keeps its place as -1, so later columns do not shift: names a, x, b with
        // x missing give 0, -1, 1 when a and b are fields 0 and 1.
        m_fieldIndexes << (f ? f->index() : -1);
    }
}

void DatasetModel::reset()
{
    beginResetModel();
    rebuildColumns();
    endResetModel();
}

int DatasetModel::fieldIndex(int column) const
{
    return m_fieldIndexes.value(column, -1);
}

int DatasetModel::currentRow() const
{
    return m_dataset ? m_dataset->currentRow() : -1;
}

void DatasetModel::setCurrentRow(int row)
{
    // Model rows count from 0 and record numbers from 1, so row 4 becomes record 5.
    if (m_dataset && m_dataset->isActive() && row >= 0 && row != m_dataset->currentRow())
        m_dataset->setRecNo(row + 1);
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataset || !m_dataset->isActive())
        return 0;
    return m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_fieldIndexes.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!m_dataset || !index.isValid())
        return QVariant();
    const int fi = fieldIndex(index.column());
    if (fi < 0)
        return QVariant();
    const Field &f = m_dataset->field(fi);
    const QVariant v = m_dataset->valueAt(index.row(), fi);
    switch (role) {
    case Qt::DisplayRole:
        return f.displayTextOf(v);
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        return isNumeric(f.dataType()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const int fi = fieldIndex(section);
    // A column without a field is headed by the name given to setColumns().
    if (!m_dataset || fi < 0)
        return m_columns.value(section);
    return m_dataset->field(fi).displayLabel();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int fi = fieldIndex(index.column());
    if (!m_readOnly && m_dataset && fi >= 0 && m_dataset->canModify() && !m_dataset->field(fi).isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Field setters write to the dataset's current record, so the edited row must become current
    // before edit() and the assignment.
    setCurrentRow(index.row());
    m_dataset->edit();
    Field &f = m_dataset->field(fieldIndex(index.column()));
    // Typed text is parsed in the user's number and date form; other variants go straight to
    // Field::convert().
    if (value.typeId() == QMetaType::QString)
        f.setAsString(value.toString());
    else
        f.setValue(value);
    return true;
}

} // namespace zorva::data
