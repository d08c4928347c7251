#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct _xmlNode;
struct _xmlDoc;

namespace zorva::soap {

struct XmlLimits
{
    qsizetype maxBytes = 16 * 1024 * 1024;
    int maxDepth = 200;
    // libxml2's time grows faster than the document with these; no answer a
    // binding reads comes near them (an envelope carries about ten
    // attributes, namespace declarations included; a contract reaches at
    // most 24 namespaces, the bindings 1,500 names).
    int maxAttributes = 64;   // on one element, namespace declarations included
    int maxNamespaces = 64;   // namespace declarations in scope at one element
    // distinct names (of elements, attributes and instructions), namespaces
    // and short texts: libxml2 keeps each once in a dictionary that slows
    // down as it grows
    int maxNames = 10000;
};

// A read-only view of one element of an XmlDocument; valid while the document lives.
class XmlElement
{
public:
    XmlElement() = default;
    _xmlNode *node() const { return m_node; }
    explicit XmlElement(_xmlNode *node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    QString localName() const;
    QString namespaceUri() const;  // empty when unqualified
    bool is(const QString &namespaceUri, const QString &localName) const;
    bool hasLocalName(const char *utf8) const;  // without converting the name

    bool hasAttribute(const QString &namespaceUri, const QString &localName) const;
    QString attribute(const QString &namespaceUri, const QString &localName) const;
    // The text of the element's own text and CDATA children.
    QString text() const;
    std::vector<XmlElement> children() const;
    XmlElement firstChild() const;
    XmlElement firstChild(const QString &namespaceUri, const QString &localName) const;
    // Splits a QName value ("xsd:int") into namespace and local name, with the
    // prefixes in scope at this element.
    std::pair<QString, QString> resolveQName(const QString &value) const;
    int line() const;
    // The element and its content as standalone XML (UTF-8), every namespace
    // it uses declared on it.
    QByteArray serialize() const;
    // The same, appended to out.
    void serializeTo(QByteArray &out) const;

private:
    _xmlNode *m_node = nullptr;
};

// A parsed document. Parsing never touches the network, loads no DTD, expands
// no entity and refuses a document that carries a DOCTYPE or an entity
// reference; it enforces the limits, the ones beyond the size in one linear
// pass before libxml2 reads the document, so that no document within the
// size takes libxml2 long. Failures raise XmlError.
class XmlDocument
{
public:
    static XmlDocument parse(const QByteArray &data, const XmlLimits &limits = {});
    // The same, for a document that does not declare its own encoding and
    // comes with one from outside (the charset of an HTTP answer): that one is
    // used. A declared encoding always wins.
    static XmlDocument parse(const QByteArray &data, const XmlLimits &limits, const QString &outsideEncoding);
    ~XmlDocument();
    XmlDocument(XmlDocument &&other) noexcept;
    XmlDocument &operator=(XmlDocument &&other) noexcept;

    XmlElement root() const;

private:
    XmlDocument() = default;
    _xmlDoc *m_doc = nullptr;
};

} // namespace zorva::soap
