/*
 * Holds the current dataset and signals listeners when a different one is set.
 */
#include "grid/DataSource.h"

#include <data/Dataset.h>

namespace zorva::grid {

DataSource::DataSource(QObject *parent) : QObject(parent)
{
}

void DataSource::setDataSet(data::Dataset *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    m_dataSet = dataSet;
    emit dataSetChanged();
}

} // namespace zorva::grid
