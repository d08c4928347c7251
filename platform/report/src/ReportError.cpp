/*
 * Carries the message through std::runtime_error as UTF-8, so message() restores accented letters.
 */
#include "report/ReportError.h"

namespace zorva::report {

ReportError::ReportError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString ReportError::message() const
{
    return QString::fromStdString(what());
}

} // namespace zorva::report
