#pragma once

#include "data/Dataset.h"

#include <QList>

namespace zorva::data {

// A row set held in memory only: its columns are defined in code, rows are
// added, changed and deleted and never reach a database (the "WHERE 1 = 0"
// row sets and the inconsistency list). Cached updates may be switched on
// like on a query; applying them writes nothing.
class MemDataset : public Dataset {
    Q_OBJECT
public:
    explicit MemDataset(QObject *parent = nullptr);
    explicit MemDataset(const QList<FieldDef> &fieldDefs, QObject *parent = nullptr);

    QList<FieldDef> fieldDefs() const { return m_defs; }
    void setFieldDefs(const QList<FieldDef> &defs); // closes the row set

    // Copies the columns (names, classes, sizes) of another dataset.
    void defineLike(const Dataset &other);

    // Appends a posted row with values in field order.
    void appendRecord(const QVariantList &values);

    bool canModify() const override { return true; }

protected:
    void doOpen() override;

private:
    QList<FieldDef> m_defs;
};

} // namespace zorva::data
