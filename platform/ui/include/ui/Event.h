#pragma once

#include "ui/Guard.h"

#include <QString>

#include <functional>

namespace zorva::ui {

template <class Signature>
class Event;

// An event of a component or window: the handler that the stored definition
// bound by name (or that code assigned). Calling it from code runs the
// handler directly, so its exceptions reach the caller; `dispatch` is for
// calls that come from Qt and runs the handler inside the guard.
template <class... Args>
class Event<void(Args...)> {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(Function function, QString handlerName = {})
        : m_function(std::move(function)), m_name(std::move(handlerName)) {}

    explicit operator bool() const { return static_cast<bool>(m_function); }
    // The bound handler's name ("B_SairClick"), empty when assigned by code.
    QString handlerName() const { return m_name; }
    const Function &function() const { return m_function; }

    void operator()(Args... args) const
    {
        if (m_function)
            m_function(std::forward<Args>(args)...);
    }

    void dispatch(QObject *sender, Args... args) const
    {
        if (m_function)
            runGuarded(sender, [&] { m_function(std::forward<Args>(args)...); });
    }

    void clear() { *this = Event(); }

private:
    Function m_function;
    QString m_name;
};

// The platform's event signatures.
using NotifyEvent = Event<void(QObject *Sender)>;
// Key is the platform's virtual key code (VK_RETURN 13, VK_F3 114 ...);
// setting it to 0 swallows the key.
using KeyEvent = Event<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;
// Key is the typed character; setting it to 0 (QChar()) swallows it.
using KeyPressEvent = Event<void(QObject *Sender, QChar &Key)>;

enum class CloseAction { None, Hide, Free, Minimize };
using CloseEvent = Event<void(QObject *Sender, CloseAction &Action)>;
using CloseQueryEvent = Event<void(QObject *Sender, bool &CanClose)>;

} // namespace zorva::ui
