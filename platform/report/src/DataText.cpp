/*
 * Prints the current row's field as the row source formats it, or nothing without a source.
 */
#include "report/DataText.h"

#include "report/RowSource.h"

namespace zorva::report {

DataText::DataText(QString name, QString field) : TextItem(std::move(name)), m_field(std::move(field)) {}

QString DataText::text(const PrintContext &context) const
{
    return context.rows ? context.rows->displayText(m_field) : QString();
}

} // namespace zorva::report
