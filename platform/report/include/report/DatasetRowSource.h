#pragma once

#include "report/RowSource.h"

namespace zorva::data {
class Dataset;
}

namespace zorva::report {

// The rows of a dataset, printed as its fields display them. While the
// report reads them the dataset's controls stay quiet; afterwards the
// dataset is back on the record it was on.
class DatasetRowSource : public RowSource
{
public:
    explicit DatasetRowSource(data::Dataset &dataset);

    data::Dataset &dataset() const { return m_dataset; }

    void startReading() override;
    void stopReading() override;
    bool first() override;
    bool next() override;
    QVariant value(const QString &field) const override;
    QString displayText(const QString &field) const override;

private:
    data::Dataset &m_dataset;
    int m_savedRecNo = 0;
};

} // namespace zorva::report
