#include "ui/TabSheet.h"

#include "ui/AlignLayout.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace zorva::ui {

TabSheet::TabSheet(QWidget *parent) : QWidget(parent)
{
    new AlignLayout(this);
}

void TabSheet::setCaption(const QString &caption)
{
    m_caption = caption;
    // The page sits in the tab widget's stack.
    if (QWidget *stack = parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setTabText(tabs->indexOf(this), caption);
}

} // namespace zorva::ui
