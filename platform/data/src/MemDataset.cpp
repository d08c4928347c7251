/*
 * Keeps records that code supplies instead of a statement. The definitions stay in m_defs and
 * become fields when they are set and again at each open.
 */
#include "data/MemDataset.h"

namespace zorva::data {

MemDataset::MemDataset(QObject *parent) : Dataset(parent) {}

MemDataset::MemDataset(const QList<FieldDef> &fieldDefs, QObject *parent) : Dataset(parent)
{
    setFieldDefs(fieldDefs);
}

void MemDataset::setFieldDefs(const QList<FieldDef> &defs)
{
    close();
    m_defs = defs;
    defineFields(defs);
}

void MemDataset::defineLike(const Dataset &other)
{
    QList<FieldDef> defs;
    for (int i = 0; i < other.fieldCount(); ++i) {
        const Field &f = other.field(i);
        defs << FieldDef{f.fieldName(), f.dataType(), f.size(), f.scale()};
    }
    setFieldDefs(defs);
}

void MemDataset::appendRecord(const QVariantList &values)
{
    append();
    // Surplus values are ignored, and fields beyond the end of the list keep what append() gave
    // them.
    for (int i = 0; i < values.size() && i < fieldCount(); ++i)
        field(i).setValue(values.at(i));
    post();
}

void MemDataset::doOpen()
{
    defineFields(m_defs);
}

} // namespace zorva::data
