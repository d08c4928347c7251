/*
 * Paints an etched line or a plain frame from the palette's colours, as the shape selects, and
 * lets mouse events pass through to what lies beneath.
 */
#include "ui/Bevel.h"

#include <QPainter>

namespace zorva::ui {

Bevel::Bevel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::setShape(Shape shape)
{
    m_shape = shape;
    update();
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor dark = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    const int w = width(), h = height();
    auto line = [&](int x1, int y1, int x2, int y2) {
        p.setPen(dark);
        p.drawLine(x1, y1, x2, y2);
        p.setPen(light);
        // The light line lies one pixel below a horizontal dark line, or right of a vertical one.
        p.drawLine(x1 + (x1 == x2), y1 + (y1 == y2), x2 + (x1 == x2), y2 + (y1 == y2));
    };
    switch (m_shape) {
    case TopLine: line(0, 0, w - 1, 0); break;
    // Starting at h - 2 leaves the last row for the light line: at height 50, dark is row 48 and
    // light row 49.
    case BottomLine: line(0, h - 2, w - 1, h - 2); break;
    case LeftLine: line(0, 0, 0, h - 1); break;
    case RightLine: line(w - 2, 0, w - 2, h - 1); break;
    case Box:
    case Frame:
        p.setPen(dark);
        p.drawRect(0, 0, w - 1, h - 1);
        break;
    case Spacer: break;
    }
}

} // namespace zorva::ui
