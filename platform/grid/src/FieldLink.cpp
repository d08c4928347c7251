/*
 * Connects a control to one field of a data source's dataset and calls the control's refresh when
 * the row, the values, the row set or the state changes. A new source or dataset goes through
 * rewire, which replaces the dataset connections and then refreshes. The field is looked up by
 * name on each call, so no field pointer is stored between openings.
 */
#include "grid/FieldLink.h"

#include "grid/DataSource.h"

#include <data/Dataset.h>
#include <data/Field.h>

namespace zorva::grid {

FieldLink::FieldLink(QObject *parent, std::function<void()> refresh) : QObject(parent), m_refresh(std::move(refresh))
{
}

void FieldLink::setDataSource(DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source)
        connect(source, &DataSource::dataSetChanged, this, [this] { rewire(); });
    rewire();
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    m_refresh();
}

data::Dataset *FieldLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

data::Field *FieldLink::field() const
{
    data::Dataset *ds = dataSet();
    return ds && ds->isActive() && !m_fieldName.isEmpty() ? ds->findField(m_fieldName) : nullptr;
}

void FieldLink::edit() const
{
    data::Dataset *ds = dataSet();
    // A dataset already editing or inserting needs no call, and an empty one has no row to edit.
    if (ds && ds->state() == data::DatasetState::Browse && !ds->isEmpty())
        ds->edit();
}

void FieldLink::rewire()
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (data::Dataset *ds = dataSet()) {
        auto refresh = [this] { m_refresh(); };
        // m_changed replaces the full refresh only when it is set and the changed field is the
        // linked one.
        auto changed = [this](int index) {
            const data::Field *f = field();
            if (m_changed && f && f->index() == index)
                m_changed();
            else
                m_refresh();
        };
        m_connections << connect(ds, &data::Dataset::currentChanged, this, refresh)
                      << connect(ds, &data::Dataset::fieldChanged, this, changed)
                      << connect(ds, &data::Dataset::rowsReset, this, refresh)
                      << connect(ds, &data::Dataset::stateChanged, this, refresh);
    }
    m_refresh();
}

} // namespace zorva::grid
