/*
 * Steps a cursor over rows held in memory and looks values up by field name. With no rows, first()
 * sets the cursor to -1, which makes next() fail and value() return an invalid QVariant.
 */
#include "report/VectorRowSource.h"

namespace zorva::report {

VectorRowSource::VectorRowSource(QStringList fields, std::vector<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

bool VectorRowSource::first()
{
    m_current = m_rows.empty() ? -1 : 0;
    return m_current == 0;
}

bool VectorRowSource::next()
{
    if (m_current < 0)
        return false;
    // Past the last row the cursor stays on it, as a dataset at its end does.
    if (m_current + 1 >= int(m_rows.size()))
        return false;
    ++m_current;
    return true;
}

QVariant VectorRowSource::value(const QString &field) const
{
    if (m_current < 0)
        return {};
    // An exact match wins; only without one does the first field differing in case count.
    const int column = m_fields.indexOf(field, 0);
    if (column < 0) {
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return m_rows[m_current].value(i);
        }
        return {};
    }
    // A row shorter than the field list yields an invalid QVariant here.
    return m_rows[m_current].value(column);
}

} // namespace zorva::report
