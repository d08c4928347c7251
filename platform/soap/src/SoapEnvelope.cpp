/*
 * Writes the SOAP envelope around a message and unwraps it from an answer. begin leaves Envelope
 * and Body open for the caller's content and end closes both, so the calls come in pairs. body
 * either returns a non-null Body without a Fault child or throws.
 */
#include "soap/SoapEnvelope.h"

#include "soap/SoapError.h"

namespace zorva::soap::envelope {

void begin(XmlWriter &writer)
{
    writer.startElement(SoapNs, QStringLiteral("Envelope"), QStringLiteral("soap"));
    writer.declareNamespace(QStringLiteral("xsd"), XsdNs);
    writer.declareNamespace(QStringLiteral("xsi"), XsiNs);
    writer.startElement(SoapNs, QStringLiteral("Body"));
}

void end(XmlWriter &writer)
{
    writer.endElement();
    writer.endElement();
}

XmlElement body(const XmlDocument &answer)
{
    const XmlElement root = answer.root();
    if (!root.is(SoapNs, QStringLiteral("Envelope")))
        throw DecodeError({}, QStringLiteral("answer is no SOAP 1.1 envelope (root element %1 in \"%2\")")
                                  .arg(root.localName(), root.namespaceUri()));
    const XmlElement body = root.firstChild(SoapNs, QStringLiteral("Body"));
    if (body.isNull())
        throw DecodeError({}, QStringLiteral("SOAP envelope has no Body"));
    const XmlElement fault = body.firstChild(SoapNs, QStringLiteral("Fault"));
    if (!fault.isNull()) {
        // faultcode and faultstring are unqualified in SOAP 1.1; accept them qualified too.
        const auto childText = [&](const QString &name) {
            // The first child with this local name wins, whatever its namespace; a missing one
            // gives a null string, so a sparse fault still gets thrown.
            for (const XmlElement &child : fault.children())
                if (child.localName() == name)
                    return child.text().trimmed();
            return QString();
        };
        throw SoapFault(childText(QStringLiteral("faultcode")), childText(QStringLiteral("faultstring")),
                        childText(QStringLiteral("faultactor")));
    }
    return body;
}

bool isNil(const XmlElement &element)
{
    // A missing attribute reads as empty and so is not nil; " 1 " is nil after trimming, "True" is
    // not.
    const QString nil = element.attribute(XsiNs, QStringLiteral("nil")).trimmed();
    return nil == QLatin1String("true") || nil == QLatin1String("1");
}

} // namespace zorva::soap::envelope
