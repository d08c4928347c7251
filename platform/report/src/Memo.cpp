/*
 * Prints its lines as paragraphs of one wrapped text that grows downwards.
 */
#include "report/Memo.h"

namespace zorva::report {

Memo::Memo(QString name) : TextItem(std::move(name))
{
    setWordWrap(true);
    setStretch(true);
}

QString Memo::text(const PrintContext &) const
{
    return m_lines.join(QLatin1Char('\n'));
}

} // namespace zorva::report
