#pragma once

#include "grid/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace zorva::grid {

// The link of a data control to one field of its data source's dataset:
// calls `refresh` whenever what the control shows may have changed (another
// record, the field's value, opening or closing).
class FieldLink : public QObject {
public:
    explicit FieldLink(QObject *parent, std::function<void()> refresh);

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);

    data::Dataset *dataSet() const;
    // The field, or null while the dataset is closed or has no such field.
    data::Field *field() const;
    // Puts the dataset into edit state when it browses a record.
    void edit() const;
    // Called, instead of `refresh`, when the value of the linked field
    // itself changed in the current record.
    void setOnFieldChanged(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    void rewire();

    QPointer<DataSource> m_source;
    QString m_fieldName;
    std::function<void()> m_refresh;
    std::function<void()> m_changed;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace zorva::grid
