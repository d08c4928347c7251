#pragma once

#include "ui/Control.h"

#include <QPushButton>

namespace zorva::ui {

// A push button; a non-zero modal result closes its modal window with that
// result before the click handler runs.
class Button : public QPushButton, public Control {
public:
    explicit Button(QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }

    void click();

private:
    int m_modalResult = 0;
};

} // namespace zorva::ui
