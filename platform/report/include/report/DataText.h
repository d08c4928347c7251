#pragma once

#include "report/TextItem.h"

namespace zorva::report {

// A field of the current row. With word wrap and stretch on it is a memo
// bound to a field.
class DataText : public TextItem
{
public:
    explicit DataText(QString name = {}, QString field = {});

    const QString &field() const { return m_field; }
    void setField(const QString &field) { m_field = field; }

    QString text(const PrintContext &context) const override;

private:
    QString m_field;
};

} // namespace zorva::report
