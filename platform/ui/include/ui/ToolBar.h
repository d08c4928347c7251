#pragma once

#include "ui/Control.h"

#include <QWidget>

namespace zorva::ui {

// A tool bar: its controls stand left to right in the order of their left
// edges, each right after the previous one; a button with a caption is at
// least as wide as the caption needs. Moving a control (its left
// edge) and calling arrange() re-orders them.
class ToolBar : public QWidget, public Control {
public:
    explicit ToolBar(QWidget *parent = nullptr);

    int buttonWidth() const { return m_buttonWidth; }
    void setButtonWidth(int width) { m_buttonWidth = width; }
    int buttonHeight() const { return m_buttonHeight; }
    void setButtonHeight(int height) { m_buttonHeight = height; }
    void arrange();

private:
    int m_buttonWidth = 23;
    int m_buttonHeight = 22;
};

} // namespace zorva::ui
