#pragma once

#include "soap/XmlReader.h"
#include "soap/XmlWriter.h"

#include <QString>

namespace zorva::soap::envelope {

inline const QString SoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString SoapEncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString XsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString XsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Opens Envelope and Body, with the SOAP, XML Schema and instance prefixes declared.
void begin(XmlWriter &writer);
void end(XmlWriter &writer);

// The Body of a SOAP 1.1 answer; raises SoapFault when it carries a Fault and
// DecodeError when the document is no SOAP 1.1 envelope.
XmlElement body(const XmlDocument &answer);

bool isNil(const XmlElement &element);

} // namespace zorva::soap::envelope
