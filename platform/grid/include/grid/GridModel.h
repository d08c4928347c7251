#pragma once

// DatasetModel.h needs the complete Dataset for its QPointer.
#include <data/Dataset.h>
#include <data/DatasetModel.h>

#include <QHash>
#include <QVector>

namespace zorva::grid {

// The grids' model: the dataset's records with the columns' captions,
// alignments and check columns (a field shown as a check box, checked for
// one stored value, "1", and clear for another, "0").
class GridModel : public data::DatasetModel {
public:
    struct ColumnLook {
        QString caption;           // empty: the field's display label
        Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        Qt::Alignment alignment;   // empty: by the field's type
        bool checkBox = false;
        QString checkedValue = QStringLiteral("1");
        QString uncheckedValue = QStringLiteral("0");
    };

    explicit GridModel(QObject *parent = nullptr);

    void setLooks(const QVector<ColumnLook> &looks);
    const ColumnLook &look(int column) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QVector<ColumnLook> m_looks;
};

} // namespace zorva::grid
