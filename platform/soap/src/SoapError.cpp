/*
 * Builds the exceptions of the SOAP layer, each passing one finished message to the common base
 * and keeping its parts for handlers.
 */
#include "soap/SoapError.h"

namespace zorva::soap {

SoapError::SoapError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

DecodeError::DecodeError(const QString &path, const QString &reason)
    : SoapError(path.isEmpty() ? reason : QStringLiteral("%1: %2").arg(path, reason))
    , m_path(path)
    , m_reason(reason)
{
}

TransportError::TransportError(Kind kind, const QString &message, int httpStatus)
    : SoapError(message)
    , m_kind(kind)
    , m_httpStatus(httpStatus)
{
}

SoapFault::SoapFault(const QString &faultCode, const QString &faultString, const QString &faultActor)
    : SoapError(QStringLiteral("SOAP Fault %1: %2").arg(faultCode, faultString))
    , m_faultCode(faultCode)
    , m_faultString(faultString)
    , m_faultActor(faultActor)
{
}

} // namespace zorva::soap
