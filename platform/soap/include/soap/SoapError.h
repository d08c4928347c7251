#pragma once

#include <QString>

#include <stdexcept>

namespace zorva::soap {

// Base of every failure the SOAP runtime raises. The text never carries a
// request body, a parameter value or the credentials of an endpoint address.
class SoapError : public std::runtime_error
{
public:
    explicit SoapError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A value whose text is not a valid lexical form of its XML Schema type.
class LexicalError : public SoapError
{
public:
    using SoapError::SoapError;
};

// XML that cannot be written (a character XML 1.0 cannot carry) or read
// (not well-formed, a DOCTYPE, too large, too deep).
class XmlError : public SoapError
{
public:
    using SoapError::SoapError;
};

// A registration that breaks the registry's rules (an item name for a class
// not registered, an option text that does not parse).
class RegistryError : public SoapError
{
public:
    using SoapError::SoapError;
};

// An answer whose content does not fit the registered types; path names the
// element where reading stopped ("BuscarResult/Objeto/Itens/int[2]").
class DecodeError : public SoapError
{
public:
    DecodeError(const QString &path, const QString &reason);
    QString path() const { return m_path; }
    QString reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

// A request that cannot be written from the given values.
class EncodeError : public SoapError
{
public:
    using SoapError::SoapError;
};

// The exchange failed below SOAP: no connection, time-out, an HTTP status
// other than 200 without a Fault, an answer that is no XML or too large.
class TransportError : public SoapError
{
public:
    enum class Kind { Connect, Timeout, TooLarge, HttpStatus, NotXml, Other };
    TransportError(Kind kind, const QString &message, int httpStatus = 0);
    Kind kind() const { return m_kind; }
    int httpStatus() const { return m_httpStatus; }

private:
    Kind m_kind;
    int m_httpStatus;
};

// The service answered with a SOAP Fault.
class SoapFault : public SoapError
{
public:
    SoapFault(const QString &faultCode, const QString &faultString, const QString &faultActor = {});
    QString faultCode() const { return m_faultCode; }
    QString faultString() const { return m_faultString; }
    QString faultActor() const { return m_faultActor; }

private:
    QString m_faultCode;
    QString m_faultString;
    QString m_faultActor;
};

} // namespace zorva::soap
