/*
 * A tool button whose user clicks and code-driven clicks both reach OnClick.
 */
#include "ui/SpeedButton.h"

#include "ui/Accelerators.h"

namespace zorva::ui {

SpeedButton::SpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::clicked, this, [this] { OnClick.dispatch(this, this); });
}

// Calls the handler directly, without emitting the Qt clicked signal.
void SpeedButton::click()
{
    OnClick(this);
}

void SpeedButton::setCaption(const QString &caption)
{
    setText(caption);
    acceleratorChanged(this);
}

} // namespace zorva::ui
