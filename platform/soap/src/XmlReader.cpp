#include "soap/XmlReader.h"

#include "soap/SoapError.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <mutex>

namespace zorva::soap {

namespace {

QString fromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

struct ParseState
{
    bool doctype = false;
};

// Called by libxml2 when it meets "<!DOCTYPE": stop before any declaration is read.
void refuseInternalSubset(void *context, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(context);
    static_cast<ParseState *>(ctxt->_private)->doctype = true;
    xmlStopParser(ctxt);
}

int depthOf(xmlNodePtr node, int depth, int limit)
{
    if (depth > limit)
        return depth;
    int deepest = depth;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        deepest = std::max(deepest, depthOf(child, depth + 1, limit));
        if (deepest > limit)
            break;
    }
    return deepest;
}

} // namespace

XmlDocument XmlDocument::parse(const QByteArray &data, const XmlLimits &limits)
{
    return parse(data, limits, QString());
}

XmlDocument XmlDocument::parse(const QByteArray &data, const XmlLimits &limits, const QString &outsideEncoding)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });

    if (data.size() > limits.maxBytes)
        throw XmlError(QStringLiteral("XML document of %1 bytes exceeds the limit of %2 bytes")
                           .arg(data.size())
                           .arg(limits.maxBytes));
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw XmlError(QStringLiteral("XML parser could not be created"));
    ParseState state;
    ctxt->_private = &state;
    ctxt->sax->internalSubset = refuseInternalSubset;
    // No XML_PARSE_NOENT (entities stay unexpanded), no DTD loading, no network.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    // Only a document without an encoding declaration of its own takes the outside one.
    const qsizetype declarationEnd = data.startsWith("<?xml") ? data.indexOf("?>") : -1;
    const bool declares = declarationEnd > 0 && data.left(declarationEnd).contains("encoding");
    const QByteArray encoding = declares ? QByteArray() : outsideEncoding.trimmed().toLatin1();
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, data.constData(), int(data.size()), nullptr,
                                      encoding.isEmpty() ? nullptr : encoding.constData(), options);
    const bool wellFormed = ctxt->wellFormed;
    QString error;
    if (const xmlError *last = xmlCtxtGetLastError(ctxt); last && last->message)
        error = QString::fromUtf8(last->message).trimmed();
    xmlFreeParserCtxt(ctxt);

    XmlDocument result;
    result.m_doc = doc;
    if (state.doctype || (doc && (doc->intSubset || doc->extSubset)))
        throw XmlError(QStringLiteral("XML document with a DOCTYPE refused"));
    if (!doc || !wellFormed)
        throw XmlError(QStringLiteral("XML document is not well-formed: %1").arg(error));
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root)
        throw XmlError(QStringLiteral("XML document has no root element"));
    if (depthOf(root, 1, limits.maxDepth) > limits.maxDepth)
        throw XmlError(QStringLiteral("XML document nests deeper than %1 levels").arg(limits.maxDepth));
    return result;
}

XmlDocument::~XmlDocument()
{
    if (m_doc)
        xmlFreeDoc(m_doc);
}

XmlDocument::XmlDocument(XmlDocument &&other) noexcept
    : m_doc(std::exchange(other.m_doc, nullptr))
{
}

XmlDocument &XmlDocument::operator=(XmlDocument &&other) noexcept
{
    if (this != &other) {
        if (m_doc)
            xmlFreeDoc(m_doc);
        m_doc = std::exchange(other.m_doc, nullptr);
    }
    return *this;
}

XmlElement XmlDocument::root() const
{
    return XmlElement(m_doc ? xmlDocGetRootElement(m_doc) : nullptr);
}

QString XmlElement::localName() const
{
    return fromXml(m_node->name);
}

QString XmlElement::namespaceUri() const
{
    return m_node->ns ? fromXml(m_node->ns->href) : QString();
}

bool XmlElement::is(const QString &namespaceUri, const QString &localName) const
{
    return m_node && this->localName() == localName && this->namespaceUri() == namespaceUri;
}

bool XmlElement::hasAttribute(const QString &namespaceUri, const QString &localName) const
{
    const QByteArray name = localName.toUtf8();
    const QByteArray ns = namespaceUri.toUtf8();
    return xmlHasNsProp(m_node, BAD_CAST name.constData(), namespaceUri.isEmpty() ? nullptr : BAD_CAST ns.constData())
        != nullptr;
}

QString XmlElement::attribute(const QString &namespaceUri, const QString &localName) const
{
    const QByteArray name = localName.toUtf8();
    const QByteArray ns = namespaceUri.toUtf8();
    xmlChar *value = namespaceUri.isEmpty() ? xmlGetNoNsProp(m_node, BAD_CAST name.constData())
                                            : xmlGetNsProp(m_node, BAD_CAST name.constData(), BAD_CAST ns.constData());
    const QString result = fromXml(value);
    xmlFree(value);
    return result;
}

QString XmlElement::text() const
{
    QString result;
    for (xmlNodePtr child = m_node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            result += fromXml(child->content);
        else if (child->type == XML_ENTITY_REF_NODE)
            throw XmlError(QStringLiteral("entity reference &%1; refused").arg(fromXml(child->name)));
    }
    return result;
}

std::vector<XmlElement> XmlElement::children() const
{
    std::vector<XmlElement> result;
    for (xmlNodePtr child = m_node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            result.emplace_back(child);
    return result;
}

XmlElement XmlElement::firstChild() const
{
    for (xmlNodePtr child = m_node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return XmlElement(child);
    return {};
}

XmlElement XmlElement::firstChild(const QString &namespaceUri, const QString &localName) const
{
    for (xmlNodePtr child = m_node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && XmlElement(child).is(namespaceUri, localName))
            return XmlElement(child);
    return {};
}

std::pair<QString, QString> XmlElement::resolveQName(const QString &value) const
{
    const QString trimmed = value.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : trimmed.left(colon);
    const QString local = colon < 0 ? trimmed : trimmed.mid(colon + 1);
    const QByteArray prefixBytes = prefix.toUtf8();
    xmlNsPtr ns = xmlSearchNs(m_node->doc, m_node, prefix.isEmpty() ? nullptr : BAD_CAST prefixBytes.constData());
    return {ns ? fromXml(ns->href) : QString(), local};
}

int XmlElement::line() const
{
    return int(xmlGetLineNo(m_node));
}

QByteArray XmlElement::serialize() const
{
    if (!m_node)
        return {};
    // A copy in a document of its own, with the namespace declarations of its
    // ancestors that it uses moved onto it.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlNewDoc(BAD_CAST "1.0"), &xmlFreeDoc);
    xmlNodePtr copy = xmlDocCopyNode(m_node, doc.get(), 1);
    if (!copy)
        throw XmlError(QStringLiteral("element %1 could not be copied").arg(localName()));
    xmlDocSetRootElement(doc.get(), copy);
    xmlReconciliateNs(doc.get(), copy);
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), &xmlBufferFree);
    if (xmlNodeDump(buffer.get(), doc.get(), copy, 0, 0) < 0)
        throw XmlError(QStringLiteral("element %1 could not be serialised").arg(localName()));
    return QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())), xmlBufferLength(buffer.get()));
}

} // namespace zorva::soap
