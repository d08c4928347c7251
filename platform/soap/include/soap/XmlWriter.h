#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace zorva::soap {

// Namespace-aware XML writer over libxml2's text writer. Every namespace of
// the document is declared once, on its outermost element, whichever element
// first uses it; its prefix is then reused everywhere. Prefixes are made up
// ("ns1", "ns2", ...) unless a preferred one is free. An element with an empty
// namespace is unqualified. Text is checked for characters that XML 1.0 cannot
// carry (XmlError); a carriage return is kept as "&#13;".
class XmlWriter
{
public:
    enum class Encoding { Utf8, Latin1 };

    explicit XmlWriter(Encoding encoding = Encoding::Utf8);
    ~XmlWriter();
    XmlWriter(const XmlWriter &) = delete;
    XmlWriter &operator=(const XmlWriter &) = delete;

    static QString encodingName(Encoding encoding);  // "utf-8", "ISO-8859-1"

    // preferredPrefix names the namespace when it is not declared yet.
    void startElement(const QString &namespaceUri, const QString &localName, const QString &preferredPrefix = {});
    // Declares prefix for namespaceUri unless the namespace is declared already.
    void declareNamespace(const QString &prefix, const QString &namespaceUri);
    // The prefix of namespaceUri, declared when new; empty for the empty namespace.
    QByteArray prefixFor(const QString &namespaceUri, const QString &preferredPrefix = {});
    // Starts an element from a prefix got from prefixFor (empty: unqualified)
    // and a UTF-8 local name.
    void startElement(const QByteArray &prefix, const char *localName);
    void attribute(const QString &namespaceUri, const QString &localName, const QString &value);
    // A QName value ("xsd:int") for namespaceUri, declaring a prefix when none is in scope.
    QString qualifiedValue(const QString &namespaceUri, const QString &localName);
    void text(const QString &value);
    // Text known to need neither checking nor escaping (numbers, Booleans).
    void plainText(const QByteArray &ascii);
    // Well-formed XML that declares its own namespaces (an XmlFragment), as it stands.
    void raw(const QByteArray &utf8Xml);
    void endElement();
    QByteArray finish();

    // Throws XmlError when text holds a character XML 1.0 cannot carry.
    static void checkCharacters(const QString &text);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zorva::soap
