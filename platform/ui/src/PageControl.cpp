/*
 * Tab widget for TabSheet pages that reports a change of current page through OnChange.
 */
#include "ui/PageControl.h"

#include "ui/TabSheet.h"

namespace zorva::ui {

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this] { OnChange.dispatch(this, this); });
}

// Null when there are no pages or the current one is not a TabSheet.
TabSheet *PageControl::activePage() const
{
    return dynamic_cast<TabSheet *>(currentWidget());
}

void PageControl::setActivePage(TabSheet *page)
{
    setCurrentWidget(page);
}

void PageControl::addPage(TabSheet *page)
{
    addTab(page, page->caption());
}

} // namespace zorva::ui
