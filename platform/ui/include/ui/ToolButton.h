#pragma once

#include "ui/Control.h"

#include <QToolButton>

namespace zorva::ui {

// A tool-bar item: a button, or a separator or divider (a gap).
class ToolButton : public QToolButton, public Control {
public:
    enum Style { Button, Separator, Divider };
    explicit ToolButton(QWidget *parent = nullptr);

    Style style() const { return m_style; }
    void setStyle(Style style);
    void click();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style = Button;
};

} // namespace zorva::ui
