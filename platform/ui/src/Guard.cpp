/*
 * Stops exceptions from escaping event code: runGuarded() passes what its work throws to
 * handleException(), which sorts it by type and lets deliver() call the installed handler or,
 * without one, show an error box. SilentAbort, thrown by Abort(), ends the work with no message.
 */
#include "ui/Guard.h"

#include "ui/Dialogs.h"

#include <data/DataError.h>

#include <QString>

namespace zorva::ui {

namespace {

// A local static is built on first use, so the handler can be set even during static
// initialization.
ExceptionHandler &installed()
{
    static ExceptionHandler handler;
    return handler;
}

void showDefault(QObject *, const std::exception &error)
{
    MessageDlg(QString::fromUtf8(error.what()), MsgType::Error, Buttons::Ok);
}

class UnknownException : public std::exception {
public:
    const char *what() const noexcept override { return "Erro desconhecido"; }
};

void deliver(QObject *sender, const std::exception &error) noexcept
{
    try {
        // Works on a copy, so a handler may install another one while it runs.
        const ExceptionHandler handler = installed();
        if (handler)
            handler(sender, error);
        else
            showDefault(sender, error);
    } catch (const data::SilentAbort &) {
    } catch (const std::exception &inner) {
        // The handler itself failed: show the original text plainly rather
        // than letting anything reach the event loop.
        try {
            showDefault(sender, inner);
        } catch (...) {
        }
    } catch (...) {
    }
}

} // namespace

// Returns the previous handler so a caller can put it back; an empty one brings back the default
// message box.
ExceptionHandler setExceptionHandler(ExceptionHandler handler)
{
    ExceptionHandler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}

void handleException(QObject *sender, std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const data::SilentAbort &) {
    } catch (const std::exception &e) {
        deliver(sender, e);
    } catch (...) {
        deliver(sender, UnknownException());
    }
}

void runGuarded(QObject *sender, const std::function<void()> &work) noexcept
{
    try {
        work();
    } catch (...) {
        handleException(sender, std::current_exception());
    }
}

} // namespace zorva::ui

namespace zorva::ui {
void Abort()
{
    throw data::SilentAbort();
}
} // namespace zorva::ui
