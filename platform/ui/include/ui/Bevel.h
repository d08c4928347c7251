/*
 * Declares a widget that does its own painting and stores a shape, Box until setShape is called,
 * with Control's events, menu and tag.
 */
#pragma once

#include "ui/Control.h"

#include <QWidget>

namespace zorva::ui {

// A drawn line or box.
class Bevel : public QWidget, public Control {
public:
    enum Shape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
    explicit Bevel(QWidget *parent = nullptr);

    Shape shape() const { return m_shape; }
    void setShape(Shape shape);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape = Box;
};

} // namespace zorva::ui
