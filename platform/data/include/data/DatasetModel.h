#pragma once

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

namespace zorva::data {

// A table model over a dataset for the grids: one row per record, one
// column per visible field (or the fields named by setColumns). Display
// text follows each field's display format; EditRole gives the value.
// The model follows the dataset (opening, closing, inserts, deletes,
// edits); currentRow() is the dataset's current record, and
// setCurrentRow() moves the dataset.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset = nullptr, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);

    // Field names shown as columns, in order; empty = every visible field.
    void setColumns(const QStringList &fieldNames);
    QStringList columns() const { return m_columns; }
    // Field index of a column (-1 when the field is missing).
    int fieldIndex(int column) const;

    int currentRow() const;
    void setCurrentRow(int row);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);

private:
    void rebuildColumns();
    void reset();

    QPointer<Dataset> m_dataset;
    QStringList m_columns;
    QVector<int> m_fieldIndexes;
    bool m_readOnly = false;
};

} // namespace zorva::data
