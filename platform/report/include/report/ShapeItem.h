#pragma once

#include "report/Item.h"

namespace zorva::report {

// A line or a shape. Lines run through the middle of the item's rectangle.
class ShapeItem : public Item
{
public:
    explicit ShapeItem(QString name = {}, ShapeKind kind = ShapeKind::HorizontalLine);

    ShapeKind kind() const { return m_kind; }
    void setKind(ShapeKind kind) { m_kind = kind; }
    const QPen &pen() const { return m_pen; }
    void setPen(const QPen &pen) { m_pen = pen; }
    const QBrush &brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }

    double place(const PrintContext &context, std::vector<PlacedItem> &out) const override;

private:
    ShapeKind m_kind;
    QPen m_pen{Qt::black, 1};
    QBrush m_brush{Qt::NoBrush};
};

} // namespace zorva::report
