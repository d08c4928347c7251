/*
 * Joins Qt's progress bar to the shared Control base and declares only a constructor.
 */
#pragma once

#include "ui/Control.h"

#include <QProgressBar>

namespace zorva::ui {

class ProgressBar : public QProgressBar, public Control {
public:
    explicit ProgressBar(QWidget *parent = nullptr);
};

} // namespace zorva::ui
