#pragma once

#include "ui/Control.h"

#include <QToolButton>

namespace zorva::ui {

// A tool-bar button that takes no focus. click() runs the click handler
// even when the button is disabled or hidden, as the platform's Click.
class SpeedButton : public QToolButton, public Control {
public:
    explicit SpeedButton(QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);
    QString hint() const { return toolTip(); }
    void setHint(const QString &hint) { setToolTip(hint); }
    void setFlat(bool flat) { setAutoRaise(flat); }

    void click();
};

} // namespace zorva::ui
