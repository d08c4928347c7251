#pragma once

#include "report/PreviewWidget.h"

#include <ui/Control.h>

// The report viewer as a window component: the page view with its page
// change and status change events.
class TppViewer : public zorva::report::PreviewWidget, public zorva::ui::Control
{
public:
    explicit TppViewer(QWidget *parent = nullptr);

    zorva::ui::NotifyEvent OnPageChange;
    zorva::ui::NotifyEvent OnStatusChange;
};
