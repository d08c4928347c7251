#pragma once

#include <data/Dataset.h>

#include <QObject>
#include <QPointer>

namespace zorva::grid {

// Connects data controls and grids to a dataset.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);

    data::Dataset *dataSet() const { return m_dataSet; }
    void setDataSet(data::Dataset *dataSet);

signals:
    void dataSetChanged();

private:
    QPointer<data::Dataset> m_dataSet;
};

} // namespace zorva::grid
