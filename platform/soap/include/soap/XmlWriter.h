#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace zorva::soap {

// Namespace-aware XML writer over libxml2's text writer. Prefixes are made up
// as namespaces appear ("ns1", "ns2", ...) unless declared first; an element
// with an empty namespace is unqualified. Text is checked for characters that
// XML 1.0 cannot carry (XmlError); a carriage return is kept as "&#13;".
class XmlWriter
{
public:
    enum class Encoding { Utf8, Latin1 };

    explicit XmlWriter(Encoding encoding = Encoding::Utf8);
    ~XmlWriter();
    XmlWriter(const XmlWriter &) = delete;
    XmlWriter &operator=(const XmlWriter &) = delete;

    static QString encodingName(Encoding encoding);  // "utf-8", "ISO-8859-1"

    // preferredPrefix names the namespace when it is not in scope yet.
    void startElement(const QString &namespaceUri, const QString &localName, const QString &preferredPrefix = {});
    // Declares prefix for namespaceUri on the element just started.
    void declareNamespace(const QString &prefix, const QString &namespaceUri);
    void attribute(const QString &namespaceUri, const QString &localName, const QString &value);
    // A QName value ("xsd:int") for namespaceUri, declaring a prefix when none is in scope.
    QString qualifiedValue(const QString &namespaceUri, const QString &localName);
    void text(const QString &value);
    void endElement();
    QByteArray finish();

    // Throws XmlError when text holds a character XML 1.0 cannot carry.
    static void checkCharacters(const QString &text);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zorva::soap
