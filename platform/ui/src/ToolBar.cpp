#include "ui/ToolBar.h"

#include "ui/AlignLayout.h"

#include <QAbstractButton>

#include <algorithm>

namespace zorva::ui {

namespace {

// Left to right by the controls' left edges (ties keep creation order).
class ToolBarLayout : public AlignLayout {
public:
    using AlignLayout::AlignLayout;

protected:
    void arrange(const QRect &rect) override
    {
        QList<QWidget *> widgets;
        for (QLayoutItem *item : std::as_const(m_items))
            if (QWidget *w = item->widget(); w && w->isVisibleTo(parentWidget()))
                widgets.append(w);
        std::stable_sort(widgets.begin(), widgets.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        int x = rect.left();
        for (QWidget *w : widgets) {
            // A button is at least as wide as its caption needs.
            int width = w->width();
            if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
                width = std::max(width, button->sizeHint().width());
            w->setGeometry(x, rect.top(), width, w->height());
            x += width;
        }
    }
};

} // namespace

ToolBar::ToolBar(QWidget *parent) : QWidget(parent)
{
    new ToolBarLayout(this);
}

void ToolBar::arrange()
{
    AlignLayout::realign(this);
}

} // namespace zorva::ui
