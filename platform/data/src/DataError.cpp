/*
 * Builds the exception's texts; an empty detail falls back to the message, leaving detail filled
 * whenever message is.
 */
#include "data/DataError.h"

namespace zorva::data {

DataError::DataError(const QString &message, const QString &nativeCode, const QString &detail)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_nativeCode(nativeCode)
    , m_detail(detail.isEmpty() ? message : detail)
{
}

} // namespace zorva::data
