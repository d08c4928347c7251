/*
 * Progress bar that starts with its text hidden.
 */
#include "ui/ProgressBar.h"

namespace zorva::ui {

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
}

} // namespace zorva::ui
