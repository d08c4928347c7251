#pragma once

#include <QString>

#include <stdexcept>

namespace zorva::report {

// A report that could not be written or printed; the message is the user's.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message);

    QString message() const;
};

} // namespace zorva::report
