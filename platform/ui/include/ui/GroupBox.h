#pragma once

#include "ui/Control.h"

#include <QGroupBox>

namespace zorva::ui {

// A framed group with a caption; its children follow the align layout.
class GroupBox : public QGroupBox, public Control {
public:
    explicit GroupBox(QWidget *parent = nullptr);
};

} // namespace zorva::ui
