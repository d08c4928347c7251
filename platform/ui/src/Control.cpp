/*
 * Tells whether a widget can take the focus right now; null gives false.
 */
#include "ui/Control.h"

#include <QWidget>

namespace zorva::ui {

bool Control::canFocus(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus
        && widget->window()->isVisible();
}

} // namespace zorva::ui
