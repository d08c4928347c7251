/*
 * Parses XML and flattens it to one indented line per element, in document order, so that a failed
 * comparison shows readable text.
 */
#include "XmlCompare.h"

#include <soap/SoapEnvelope.h>
#include <soap/XmlReader.h>

#include <QStringList>

namespace zorva::soap::testing {

namespace {

// Of the attributes, only nil and type from the XSI namespace are written. A child `b` of the root
// in namespace `urn:x` holding 5 gives "  {urn:x}b text=[5]".
void append(const XmlElement &e, int depth, QStringList &out)
{
    QString line = QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("{%1}%2").arg(e.namespaceUri(), e.localName());
    if (e.hasAttribute(envelope::XsiNs, QStringLiteral("nil")))
        line += QStringLiteral(" nil=%1").arg(e.attribute(envelope::XsiNs, QStringLiteral("nil")));
    if (e.hasAttribute(envelope::XsiNs, QStringLiteral("type"))) {
        const auto [ns, local] = e.resolveQName(e.attribute(envelope::XsiNs, QStringLiteral("type")));
        line += QStringLiteral(" type={%1}%2").arg(ns, local);
    }
    const auto children = e.children();
    // Text is written only for elements without children, which drops the whitespace used for
    // indentation.
    if (children.empty())
        line += QStringLiteral(" text=[%1]").arg(e.text());
    out.append(line);
    for (const XmlElement &child : children)
        append(child, depth + 1, out);
}

} // namespace

QString normalizedXml(const QByteArray &xml)
{
    const XmlDocument doc = XmlDocument::parse(xml);
    QStringList out;
    append(doc.root(), 0, out);
    return out.join(QLatin1Char('\n'));
}

} // namespace zorva::soap::testing
