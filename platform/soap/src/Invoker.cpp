/*
 * Carries out one SOAP call from arguments to decoded result. invoke wraps call, which looks up
 * the registration, picks a codec, posts the request, parses the answer and lets the codec fill
 * the caller's storage. A SoapFault or DecodeError on the way passes back through invoke, which
 * takes credential values out of its texts. The interface must be registered before it is invoked.
 */
#include "soap/Invoker.h"

#include "soap/DocumentLiteralCodec.h"
#include "soap/Redaction.h"
#include "soap/RpcEncodedCodec.h"
#include "soap/SoapEnvelope.h"
#include "soap/SoapError.h"

#include <QStringList>

namespace zorva::soap {

Invoker::Invoker(Transport &transport, QString endpoint, const InvokableRegistry &interfaces,
                 const TypeRegistry &types)
    : m_transport(transport)
    , m_endpoint(std::move(endpoint))
    , m_interfaces(interfaces)
    , m_types(types)
{
}

// Both hold from the next call on: limits bounds the parsing and also reaches the codec, maxDepth
// goes to the codec only.
void Invoker::setLimits(const XmlLimits &limits, int maxDepth)
{
    m_limits = limits;
    m_maxDepth = maxDepth;
}

namespace {

// Parameters that carry credentials: logins, passwords, access hashes and tokens
// of the outside services.
bool isSecretParameter(const char *name)
{
    static const char *const names[] = {"Login", "Senha", "Password", "SeacAut", "pHashAut", "usuario", "codatm",
                                        "token"};
    for (const char *secret : names)
        if (QLatin1String(name).compare(QLatin1String(secret), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The credential values of a call, so that a service echoing one back (in a
// Fault, in a value that does not decode) never puts it into an error text.
QStringList secretsOf(std::span<const Argument> arguments)
{
    QStringList secrets;
    for (const Argument &argument : arguments) {
        if (argument.param->type.kind != Kind::String || !isSecretParameter(argument.param->name)
            || argument.param->nullable)
            continue;
        // The value is an untyped pointer. The filter above leaves only String parameters that are
        // not nullable, and the cast relies on that.
        secrets.append(*static_cast<const QString *>(argument.value));
    }
    return secrets;
}

} // namespace

void Invoker::invoke(const InterfaceInfo &interface, const OperationInfo &operation,
                     std::span<const Argument> arguments, void *resultStorage) const
{
    try {
        call(interface, operation, arguments, resultStorage);
    } catch (const SoapFault &fault) {
        // Collected only once a call has failed, so a successful one pays nothing for it.
        const QStringList secrets = secretsOf(arguments);
        // With nothing to hide, the bare throw passes on the original exception object.
        if (secrets.isEmpty())
            throw;
        throw SoapFault(redacted(fault.faultCode(), secrets), redacted(fault.faultString(), secrets),
                        redacted(fault.faultActor(), secrets));
    } catch (const DecodeError &error) {
        const QStringList secrets = secretsOf(arguments);
        if (secrets.isEmpty())
            throw;
        throw DecodeError(redacted(error.path(), secrets), redacted(error.reason(), secrets));
    }
}

void Invoker::call(const InterfaceInfo &interface, const OperationInfo &operation,
                   std::span<const Argument> arguments, void *resultStorage) const
{
    // A copy, so codec choice and encoding come from one state of the registration even if it
    // changes during the call.
    const auto registration = m_interfaces.registrationOf(interface);
    if (!registration)
        throw RegistryError(QStringLiteral("interface %1 is not registered").arg(QLatin1String(interface.name)));
    if (!interface.soapPort)
        throw SoapError(QStringLiteral("interface %1 is a plain-HTTP port and cannot be called through SOAP")
                            .arg(QLatin1String(interface.name)));
    // Without the document option the runtime's default applies: RPC style, SOAP encoding.
    static const DocumentLiteralCodec documentLiteral;
    static const RpcEncodedCodec rpcEncoded;
    // The cast gives both branches the common type Codec; the two codec classes would not convert
    // to each other.
    const Codec &codec = (registration->options & unsigned(InvokeOption::Document)) ? static_cast<const Codec &>(documentLiteral)
                                                                                    : rpcEncoded;

    // Anything but ISO-8859-1, an empty encoding included, is sent as UTF-8. The request's charset
    // is taken from the same value, so header and body agree.
    const bool latin1 = registration->encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0;
    CallContext call{*registration, operation, m_types,
                     latin1 ? XmlWriter::Encoding::Latin1 : XmlWriter::Encoding::Utf8, m_limits, m_maxDepth,
                     arguments};

    HttpRequest request;
    request.url = m_endpoint;
    request.body = codec.writeRequest(call, arguments);
    request.soapAction = m_interfaces.soapAction(interface, QString::fromUtf8(operation.name));
    request.charset = XmlWriter::encodingName(call.encoding);
    const HttpResponse response = m_transport.post(request);

    const QString where = displayUrl(m_endpoint);
    const auto statusError = [&] {
        // The last two texts go in through one arg call: a "%20" in the address is then not taken
        // for a place marker.
        return TransportError(TransportError::Kind::HttpStatus,
                              QStringLiteral("HTTP status %1 from %2 (%3)")
                                  .arg(response.status)
                                  .arg(where, response.contentType.isEmpty() ? QStringLiteral("no content type")
                                                                             : response.contentType),
                              response.status);
    };
    std::optional<XmlDocument> document;
    try {
        // An answer without an encoding declaration is read in the charset of its Content-Type.
        QString charset;
        // For `text/xml; charset="iso-8859-1"` the second part, past the 8 characters of
        // "charset=" and without quotes, gives iso-8859-1. Without such a part charset stays
        // empty.
        for (const QString &part : response.contentType.split(QLatin1Char(';')))
            if (part.trimmed().startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
                charset = part.trimmed().mid(8).remove(QLatin1Char('"'));
        document.emplace(XmlDocument::parse(response.body, m_limits, charset));
    } catch (const XmlError &error) {
        // The status says more than the parse error: a 502 with an HTML page is reported as status
        // 502, and NotXml is kept for a 200.
        if (response.status != 200)
            throw statusError();
        throw TransportError(TransportError::Kind::NotXml,
                             QStringLiteral("answer from %1 is not readable XML: %2").arg(where, error.message()),
                             response.status);
    }
    XmlElement body;
    try {
        body = envelope::body(*document);  // raises SoapFault whatever the status
    } catch (const DecodeError &) {
        // The same order for XML that is no envelope; under a 200 the DecodeError goes on to
        // invoke.
        if (response.status != 200)
            throw statusError();
        throw;
    }
    // Even a readable envelope without a fault is refused unless the status is exactly 200, so a
    // 202 ends here with resultStorage untouched.
    if (response.status != 200)
        throw statusError();
    // Set before readResult, which receives it through call.
    call.answerBytes = response.body.size();
    codec.readResult(call, body, resultStorage);
}

} // namespace zorva::soap
