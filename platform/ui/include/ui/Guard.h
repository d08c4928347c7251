#pragma once

#include <QObject>

#include <exception>
#include <functional>

namespace zorva::ui {

// The application's exception handler: every exception that leaves a handler
// dispatched from the event loop ends here (the library installs its error
// window). A silent abort never reaches it.
using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

// Installs the handler; returns the previous one. An empty handler restores
// the default, which shows the message through the dialog service.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Runs `work` and keeps every exception inside: a silent abort is passed over,
// any other exception goes to the exception handler. Every handler dispatched
// from Qt (signals, events, key routing) runs through here, so no exception
// ever crosses Qt's event loop.
void runGuarded(QObject *sender, const std::function<void()> &work) noexcept;

// Hands an exception that was caught elsewhere to the exception handler, as
// the guard does (silent aborts are passed over).
void handleException(QObject *sender, std::exception_ptr error) noexcept;

} // namespace zorva::ui

namespace zorva::ui {
// Ends the current handler silently (the platform's Abort).
[[noreturn]] void Abort();
} // namespace zorva::ui
