/*
 * Flat tool bar button that takes no focus and passes its clicks to OnClick; in its other styles
 * it becomes a narrow spacer, with a line if a divider.
 */
#include "ui/ToolButton.h"

#include <QPainter>

namespace zorva::ui {

ToolButton::ToolButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] { OnClick.dispatch(this, this); });
}

void ToolButton::setStyle(Style style)
{
    m_style = style;
    if (style != Button)
        resize(8, height());
    update();
}

void ToolButton::click()
{
    OnClick(this);
}

void ToolButton::paintEvent(QPaintEvent *event)
{
    if (m_style == Button) {
        QToolButton::paintEvent(event);
    } else if (m_style == Divider) {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Mid));
        // At width 8 the line stands at x = 4.
        p.drawLine(width() / 2, 2, width() / 2, height() - 3);
    }
}

} // namespace zorva::ui
