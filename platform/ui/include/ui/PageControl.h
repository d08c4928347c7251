/*
 * Lets code reach Qt's tab pages as TabSheet objects instead of plain widgets, and adds a change
 * event.
 */
#pragma once

#include "ui/Control.h"

#include <QTabWidget>

namespace zorva::ui {

class TabSheet;

// Pages with tabs.
class PageControl : public QTabWidget, public Control {
public:
    explicit PageControl(QWidget *parent = nullptr);

    TabSheet *activePage() const;
    void setActivePage(TabSheet *page);
    void addPage(TabSheet *page);

    NotifyEvent OnChange;
};

} // namespace zorva::ui
