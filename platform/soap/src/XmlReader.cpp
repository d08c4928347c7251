#include "soap/XmlReader.h"

#include "MarkupScan.h"

#include "soap/SoapError.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace zorva::soap {

namespace {

QString fromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

// Whether a text of the caller's equals one of libxml2's (UTF-8), without
// converting either when the caller's is ASCII (every name the codecs ask for).
bool sameText(const QString &text, const xmlChar *utf8)
{
    if (!utf8)
        return text.isEmpty();
    const xmlChar *p = utf8;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return text == fromXml(utf8);
        if (*p != c.unicode())
            return false;
        ++p;
    }
    return *p == 0;
}

// An attribute of the element: without a namespace when none is given.
const xmlAttr *attributeNode(const xmlNode *node, const QString &namespaceUri, const QString &localName)
{
    for (const xmlAttr *a = node->properties; a; a = a->next) {
        if (!sameText(localName, a->name))
            continue;
        if (namespaceUri.isEmpty() ? !a->ns : a->ns && sameText(namespaceUri, a->ns->href))
            return a;
    }
    return nullptr;
}

bool isXmlNamespace(const xmlNs *ns)
{
    return ns->prefix && xmlStrEqual(ns->prefix, BAD_CAST "xml");
}

// An element of a parsed tree as standalone XML (UTF-8), written in one
// pass over its subtree: a copy of the subtree in a document of its own
// would cost an answer of many small elements kept whole far more than
// reading it. The namespaces of its ancestors that it uses are declared on
// it; text is escaped as libxml2 escapes it.
class ElementText
{
public:
    explicit ElementText(QByteArray &out) : m_out(out) {}

    void write(const xmlNode *root)
    {
        collect(root);
        node(root, true);
    }

private:
    // The namespaces the subtree uses that no element of it declares on the
    // way down to the user (at most the limit in scope each way).
    void collect(const xmlNode *n)
    {
        const std::size_t mark = m_inside.size();
        for (const xmlNs *d = n->nsDef; d; d = d->next)
            m_inside.push_back(d);
        use(n->ns);
        for (const xmlAttr *a = n->properties; a; a = a->next)
            use(a->ns);
        for (const xmlNode *child = n->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE)
                collect(child);
        m_inside.resize(mark);
    }

    void use(const xmlNs *ns)
    {
        if (!ns || isXmlNamespace(ns) || std::find(m_inside.begin(), m_inside.end(), ns) != m_inside.end()
            || std::find(m_outer.begin(), m_outer.end(), ns) != m_outer.end())
            return;
        m_outer.push_back(ns);
    }

    void name(const xmlNs *ns, const xmlChar *local)
    {
        if (ns && ns->prefix) {
            m_out += reinterpret_cast<const char *>(ns->prefix);
            m_out += ':';
        }
        m_out += reinterpret_cast<const char *>(local);
    }

    void declaration(const xmlNs *ns)
    {
        m_out += " xmlns";
        if (ns->prefix) {
            m_out += ':';
            m_out += reinterpret_cast<const char *>(ns->prefix);
        }
        m_out += "=\"";
        escaped(ns->href, true);
        m_out += '"';
    }

    void node(const xmlNode *n, bool root = false)
    {
        switch (n->type) {
        case XML_ELEMENT_NODE: break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE: escaped(n->content, false); return;
        case XML_COMMENT_NODE:
            m_out += "<!--";
            m_out += reinterpret_cast<const char *>(n->content);
            m_out += "-->";
            return;
        case XML_PI_NODE:
            m_out += "<?";
            m_out += reinterpret_cast<const char *>(n->name);
            if (n->content && *n->content) {
                m_out += ' ';
                m_out += reinterpret_cast<const char *>(n->content);
            }
            m_out += "?>";
            return;
        default: return;
        }
        m_out += '<';
        name(n->ns, n->name);
        for (const xmlNs *d = n->nsDef; d; d = d->next)
            declaration(d);
        if (root)
            for (const xmlNs *ns : m_outer)
                declaration(ns);
        for (const xmlAttr *a = n->properties; a; a = a->next) {
            m_out += ' ';
            name(a->ns, a->name);
            m_out += "=\"";
            for (const xmlNode *t = a->children; t; t = t->next)
                if (t->type == XML_TEXT_NODE)
                    escaped(t->content, true);
            m_out += '"';
        }
        if (!n->children) {
            m_out += "/>";
            return;
        }
        m_out += '>';
        for (const xmlNode *child = n->children; child; child = child->next)
            node(child);
        m_out += "</";
        name(n->ns, n->name);
        m_out += '>';
    }

    void escaped(const xmlChar *text, bool attribute)
    {
        if (!text)
            return;
        const char *p = reinterpret_cast<const char *>(text);
        const char *run = p;
        for (; *p; ++p) {
            const char *replacement = nullptr;
            switch (*p) {
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '&': replacement = "&amp;"; break;
            case '\r': replacement = "&#13;"; break;
            case '"': replacement = attribute ? "&quot;" : nullptr; break;
            case '\n': replacement = attribute ? "&#10;" : nullptr; break;
            case '\t': replacement = attribute ? "&#9;" : nullptr; break;
            default: break;
            }
            if (!replacement)
                continue;
            m_out.append(run, p - run);
            m_out += replacement;
            run = p + 1;
        }
        m_out.append(run, p - run);
    }

    QByteArray &m_out;
    std::vector<const xmlNs *> m_inside;
    std::vector<const xmlNs *> m_outer;
};

// The first fatal error libxml2 raises: the one that ends the document,
// where later ones may only follow from it.
struct FirstError
{
    int code = XML_ERR_OK;
    int line = 0;
};

void keepFirstError(void *userData, xmlErrorPtr error)
{
    auto *first = static_cast<FirstError *>(static_cast<xmlParserCtxtPtr>(userData)->_private);
    if (first->code == XML_ERR_OK && error && error->level == XML_ERR_FATAL) {
        first->code = error->code;
        first->line = error->line;
    }
}

// What libxml2 refuses for a limit of its own, not for the document: a
// well-formed document it does not read is no fault of the peer's.
const struct
{
    xmlParserErrors code;
    const char *what;
} ReaderLimits[] = {
    {XML_ERR_NAME_TOO_LONG, "a name of more than " QT_STRINGIFY(XML_MAX_TEXT_LENGTH) " bytes"},
    {XML_ERR_NO_MEMORY, "the memory it may take"},
    {XML_ERR_INTERNAL_ERROR, "an internal limit"},
};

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
    // libxml2 reads in the encoding the markup was checked in, whatever the
    // document declares.
    const detail::MarkupScan::Encoding encoding = detail::MarkupScan::encodingOf(data, outsideEncoding);
    detail::MarkupScan::check(data, encoding, limits);

    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw XmlError(QStringLiteral("XML parser could not be created"));
    FirstError first;
    ctxt->_private = &first;
    ctxt->sax->serror = keepFirstError;
    // No XML_PARSE_NOENT (entities stay unexpanded), no DTD loading, no network.
    //
    // XML_PARSE_HUGE: without it libxml2 refuses well-formed answers within
    // the size limit ("Huge input lookup" past 10 MB of long start tags).
    // What it lifts is bounded before libxml2 reads, by the markup pass and
    // the size limit, so that no answer takes it long:
    //  - nesting (256 levels without it, none with it): the pass's maxDepth;
    //  - a name (50,000 bytes without it, 10,000,000 with it): the size
    //    limit, at a cost that grows with the name's length; a longer one is
    //    still refused, as a limit of the reader (ReaderLimits);
    //  - a text node, an attribute value, a comment, a CDATA section or an
    //    instruction (10,000,000 bytes without it, 1,000,000,000 with it) and
    //    how far libxml2 reads its input before it moves on: the size limit;
    //  - its dictionary of names: the pass's limit of distinct names and
    //    short texts, each of them within the size limit;
    //  - attributes and namespace declarations of an element, which libxml2
    //    bounds neither way: the pass's maxAttributes and maxNamespaces.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA
        | XML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, data.constData(), int(data.size()), nullptr,
                                      encoding.name.isEmpty() ? nullptr : encoding.name.constData(), options);
    const bool wellFormed = ctxt->wellFormed;
    QString error;
    if (const xmlError *last = xmlCtxtGetLastError(ctxt); last && last->message)
        error = QString::fromUtf8(last->message).trimmed();
    xmlFreeParserCtxt(ctxt);

    XmlDocument result;
    result.m_doc = doc;
    if (!doc || !wellFormed) {
        for (const auto &limit : ReaderLimits)
            if (first.code == limit.code)
                throw XmlError(QStringLiteral("XML document exceeds a limit of the reader: %1 on line %2")
                                   .arg(QLatin1String(limit.what))
                                   .arg(first.line));
        throw XmlError(QStringLiteral("XML document is not well-formed: %1").arg(error));
    }
    if (!xmlDocGetRootElement(doc))
        throw XmlError(QStringLiteral("XML document has no root element"));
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
    return m_node && sameText(localName, m_node->name)
        && (m_node->ns ? sameText(namespaceUri, m_node->ns->href) : namespaceUri.isEmpty());
}

bool XmlElement::hasLocalName(const char *utf8) const
{
    return m_node && xmlStrEqual(m_node->name, BAD_CAST utf8);
}

bool XmlElement::hasAttribute(const QString &namespaceUri, const QString &localName) const
{
    return attributeNode(m_node, namespaceUri, localName) != nullptr;
}

QString XmlElement::attribute(const QString &namespaceUri, const QString &localName) const
{
    const xmlAttr *a = attributeNode(m_node, namespaceUri, localName);
    if (!a)
        return {};
    if (a->children && !a->children->next)
        return fromXml(a->children->content);
    QString value;
    for (const xmlNode *t = a->children; t; t = t->next)
        value += fromXml(t->content);
    return value;
}

QString XmlElement::text() const
{
    const xmlNode *first = m_node->children;
    if (first && !first->next && (first->type == XML_TEXT_NODE || first->type == XML_CDATA_SECTION_NODE))
        return fromXml(first->content);
    // Joined as UTF-8 and converted once: a text split by comments comes in
    // many pieces.
    QByteArray utf8;
    for (xmlNodePtr child = m_node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            utf8 += reinterpret_cast<const char *>(child->content);
        else if (child->type == XML_ENTITY_REF_NODE)
            throw XmlError(QStringLiteral("entity reference &%1; refused").arg(fromXml(child->name)));
    }
    return QString::fromUtf8(utf8);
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
    QByteArray out;
    serializeTo(out);
    return out;
}

void XmlElement::serializeTo(QByteArray &out) const
{
    if (m_node)
        ElementText(out).write(m_node);
}

} // namespace zorva::soap
