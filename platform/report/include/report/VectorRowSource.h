#pragma once

#include "report/RowSource.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

namespace zorva::report {

// Rows held in memory: field names and one value list per row.
class VectorRowSource : public RowSource
{
public:
    VectorRowSource(QStringList fields, std::vector<QVariantList> rows);

    bool first() override;
    bool next() override;
    QVariant value(const QString &field) const override;

    int rowCount() const { return int(m_rows.size()); }

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    int m_current = -1;
};

} // namespace zorva::report
