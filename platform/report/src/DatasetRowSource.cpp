/*
 * Lets a report read a dataset by moving the dataset's own cursor, so startReading and stopReading
 * must bracket the reading to bring the former record back. An inactive dataset reads as having no
 * rows.
 */
#include "report/DatasetRowSource.h"

#include "data/Dataset.h"

namespace zorva::report {

DatasetRowSource::DatasetRowSource(data::Dataset &dataset) : m_dataset(dataset) {}

void DatasetRowSource::startReading()
{
    m_dataset.disableControls();
    // Zero means there is no place to return to; stopReading then leaves the cursor alone.
    m_savedRecNo = m_dataset.isActive() ? m_dataset.recNo() : 0;
}

void DatasetRowSource::stopReading()
{
    if (m_dataset.isActive() && m_savedRecNo > 0)
        m_dataset.setRecNo(m_savedRecNo);
    // Comes after the cursor is back, so that controls wake on the restored record.
    m_dataset.enableControls();
}

bool DatasetRowSource::first()
{
    if (!m_dataset.isActive())
        return false;
    m_dataset.first();
    return !m_dataset.isEmpty();
}

bool DatasetRowSource::next()
{
    if (!m_dataset.isActive())
        return false;
    m_dataset.next();
    return !m_dataset.eof();
}

QVariant DatasetRowSource::value(const QString &field) const
{
    const data::Field *f = m_dataset.isActive() && !m_dataset.isEmpty() ? m_dataset.findField(field) : nullptr;
    return f ? f->value() : QVariant();
}

QString DatasetRowSource::displayText(const QString &field) const
{
    const data::Field *f = m_dataset.isActive() && !m_dataset.isEmpty() ? m_dataset.findField(field) : nullptr;
    return f ? f->displayText() : QString();
}

} // namespace zorva::report
