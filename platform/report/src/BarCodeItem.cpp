/*
 * Turns a pattern of '0' (narrow) and '1' (wide) elements into bars placed for the renderer.
 */
#include "report/BarCodeItem.h"

namespace zorva::report {

BarCodeItem::BarCodeItem(QString name) : Item(std::move(name)) {}

int BarCodeItem::moduleCount(const QString &pattern)
{
    // The sum is in narrow widths: "010" gives 1 + kWideRatio + 1. Any other character makes the
    // count 0, so place() emits no bars.
    int modules = 0;
    for (QChar element : pattern) {
        if (element == QLatin1Char('0'))
            modules += 1;
        else if (element == QLatin1Char('1'))
            modules += kWideRatio;
        else
            return 0;
    }
    return modules;
}

double BarCodeItem::place(const PrintContext &, std::vector<PlacedItem> &out) const
{
    if (moduleCount(m_pattern) > 0)
        out.emplace_back(PlacedBars{geometry(), m_pattern, m_quietZone});
    return geometry().bottom();
}

} // namespace zorva::report
