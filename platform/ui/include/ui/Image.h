#pragma once

#include "ui/Control.h"

#include <QLabel>

namespace zorva::ui {

// A picture (from a resource path), optionally stretched to the control.
class Image : public QLabel, public Control {
public:
    explicit Image(QWidget *parent = nullptr);
    void setStretch(bool on) { setScaledContents(on); }
};

} // namespace zorva::ui
