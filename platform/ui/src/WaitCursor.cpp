/*
 * Shows the wait cursor application-wide during an object's lifetime; nested objects stack.
 */
#include "ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zorva::ui {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace zorva::ui
