/*
 * Prints a fixed caption, whatever the page or row.
 */
#include "report/Label.h"

namespace zorva::report {

Label::Label(QString name, QString caption) : TextItem(std::move(name)), m_caption(std::move(caption)) {}

QString Label::text(const PrintContext &) const
{
    return m_caption;
}

} // namespace zorva::report
