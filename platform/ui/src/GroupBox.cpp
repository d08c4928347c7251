/*
 * Group box that installs an AlignLayout on itself when built.
 */
#include "ui/GroupBox.h"

#include "ui/AlignLayout.h"

namespace zorva::ui {

GroupBox::GroupBox(QWidget *parent) : QGroupBox(parent)
{
    new AlignLayout(this);
}

} // namespace zorva::ui
