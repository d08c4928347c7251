#pragma once

#include <QByteArray>
#include <QString>

#include "QtPrinters.h"

namespace zorva::soap::testing {

// A canonical text of an XML document for comparison: elements and attributes
// by namespace URI and local name, namespace declarations and prefixes
// dropped, QName values of xsi:type resolved, whitespace between elements
// ignored. Two documents that mean the same give the same text.
QString normalizedXml(const QByteArray &xml);

} // namespace zorva::soap::testing
