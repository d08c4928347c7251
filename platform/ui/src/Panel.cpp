/*
 * Framed container that installs an AlignLayout on itself, starts with a raised bevel and paints
 * its caption in the centre.
 */
#include "ui/Panel.h"

#include "ui/AlignLayout.h"

#include <QPainter>

namespace zorva::ui {

Panel::Panel(QWidget *parent) : QFrame(parent)
{
    new AlignLayout(this);
    setBevelOuter(Raised);
}

void Panel::setCaption(const QString &caption)
{
    m_caption = caption;
    // Only schedules a repaint, so several changes in a row can share one.
    update();
}

void Panel::setBevelOuter(Bevel bevel)
{
    switch (bevel) {
    case None: setFrameStyle(QFrame::NoFrame); break;
    case Lowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case Raised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
    setLineWidth(1);
}

void Panel::paintEvent(QPaintEvent *event)
{
    // The frame is painted first so that the caption lies on top of it.
    QFrame::paintEvent(event);
    if (!m_caption.isEmpty()) {
        QPainter p(this);
        p.drawText(contentsRect(), Qt::AlignCenter, m_caption);
    }
}

} // namespace zorva::ui
