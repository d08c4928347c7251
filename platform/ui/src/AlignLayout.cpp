/*
 * Docks child widgets to the edges of their parent and gives what remains to the client-aligned
 * ones. The alignment lives in a dynamic property on each widget, so setAlign works before the
 * widget has a parent or a layout. Qt calls setGeometry on a resize and realign forces the same
 * pass after a change; both end in arrange.
 */
#include "ui/AlignLayout.h"

#include <QWidget>

namespace zorva::ui {

namespace {
const char alignProperty[] = "zorvaAlign";
}

AlignLayout::AlignLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

AlignLayout::~AlignLayout()
{
    // Frees the layout items only; the widgets belong to their parent.
    qDeleteAll(m_items);
}

void AlignLayout::setAlign(QWidget *widget, Align align)
{
    widget->setProperty(alignProperty, int(align));
    if (widget->parentWidget())
        realign(widget->parentWidget());
}

Align AlignLayout::align(const QWidget *widget)
{
    return Align(widget->property(alignProperty).toInt());
}

void AlignLayout::realign(QWidget *parent)
{
    if (QLayout *layout = parent ? parent->layout() : nullptr) {
        layout->invalidate();
        layout->activate();
        // activate() does nothing on a disabled layout and may leave an outdated rectangle, so the
        // geometry is then applied directly.
        if (!layout->isEnabled() || layout->geometry() != parent->contentsRect())
            layout->setGeometry(parent->contentsRect());
    }
}

void AlignLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *AlignLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *AlignLayout::takeAt(int index)
{
    // The caller takes ownership of the returned item; null for a bad index is how Qt's loops
    // detect the end.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int AlignLayout::count() const
{
    return m_items.size();
}

QSize AlignLayout::sizeHint() const
{
    return parentWidget() ? parentWidget()->size() : QSize();
}

QSize AlignLayout::minimumSize() const
{
    // A zero minimum lets the parent shrink below the size of its children.
    return QSize(0, 0);
}

void AlignLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect);
}

void AlignLayout::arrange(const QRect &rect)
{
    QRect free = rect;
    // Top and bottom come first and so span the full width; left and right share the height
    // between them. Within a pass, insertion order decides who sits nearer the edge. Align::None
    // is absent, so those widgets keep their own geometry.
    const Align order[] = {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client};
    for (Align pass : order) {
        for (QLayoutItem *item : std::as_const(m_items)) {
            QWidget *w = item->widget();
            // isVisibleTo ignores whether the parent itself is shown, so a window can be arranged
            // before it appears, while hidden children take no room.
            if (!w || align(w) != pass || !w->isVisibleTo(parentWidget()))
                continue;
            switch (pass) {
            case Align::Top:
                w->setGeometry(free.left(), free.top(), free.width(), w->height());
                free.setTop(free.top() + w->height());
                break;
            case Align::Bottom:
                // QRect::bottom() is the last row inside, hence the + 1. With rows 0 to 79 free
                // and a height of 20, the widget starts at 60 and the free area then ends at 59.
                w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(), w->height());
                free.setBottom(free.bottom() - w->height());
                break;
            case Align::Left:
                w->setGeometry(free.left(), free.top(), w->width(), free.height());
                free.setLeft(free.left() + w->width());
                break;
            case Align::Right:
                w->setGeometry(free.right() + 1 - w->width(), free.top(), w->width(), free.height());
                free.setRight(free.right() - w->width());
                break;
            case Align::Client:
                // The free area isn't reduced here, so several client widgets overlap in the same
                // rectangle.
                w->setGeometry(free);
                break;
            case Align::None:
                break;
            }
        }
    }
}

} // namespace zorva::ui
