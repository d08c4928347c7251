#pragma once

#include <QString>

#include <stdexcept>

namespace zorva::ui {

// A stored definition that cannot be turned into a window: unknown class,
// property, handler or component, a reference that does not resolve, or a
// handler of the wrong signature.
class LoadError : public std::runtime_error {
public:
    explicit LoadError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace zorva::ui
