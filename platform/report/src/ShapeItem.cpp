/*
 * A shape adds one PlacedShape with its own geometry and returns its bottom edge, whatever the
 * print context.
 */
#include "report/ShapeItem.h"

namespace zorva::report {

ShapeItem::ShapeItem(QString name, ShapeKind kind) : Item(std::move(name)), m_kind(kind) {}

double ShapeItem::place(const PrintContext &, std::vector<PlacedItem> &out) const
{
    out.emplace_back(PlacedShape{geometry(), m_kind, m_pen, m_brush});
    return geometry().bottom();
}

} // namespace zorva::report
