#include "ui/SpeedButton.h"

namespace zorva::ui {

SpeedButton::SpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::clicked, this, [this] { OnClick.dispatch(this, this); });
}

void SpeedButton::click()
{
    OnClick(this);
}

} // namespace zorva::ui
