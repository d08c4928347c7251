/*
 * Builds an XML document in memory with libxml2 and collects the namespace declarations while
 * elements are being written. A new namespace URI gets a prefix in a shared table, whether an
 * element, an attribute or a qualified value brings it in, and its declaration text is set aside.
 * The byte offset behind the outermost element's name is noted when that element starts, and
 * finish() inserts the collected text there. A namespace first used deep in the tree is therefore
 * still declared at the top. Failed write calls surface as XmlError.
 */
#include "soap/XmlWriter.h"

#include "soap/SoapError.h"

#include <libxml/xmlwriter.h>

#include <utility>
#include <vector>

namespace zorva::soap {

struct XmlWriter::Impl
{
    xmlBufferPtr buffer = nullptr;
    xmlTextWriterPtr writer = nullptr;
    // Every declaration of the document: namespace URI and its prefix. They
    // are all written on the outermost element when the document is finished.
    std::vector<std::pair<QString, QByteArray>> declared;
    QByteArray declarations;        // ' xmlns:p="uri"' texts, in order of first use
    qsizetype declarationsAt = -1;  // inside the outermost start tag, after its name
    int depth = 0;
    int nextPrefix = 1;
    bool finished = false;
    QByteArray qname;  // reused for each element name

    const QByteArray *prefixOf(const QString &uri) const
    {
        for (const auto &entry : declared)
            if (entry.first == uri)
                return &entry.second;
        return nullptr;
    }
    // Two URIs must not share a prefix: all declarations land on one element, where a repeated
    // xmlns attribute would make the document ill-formed.
    bool prefixTaken(const QByteArray &prefix) const
    {
        for (const auto &entry : declared)
            if (entry.second == prefix)
                return true;
        return false;
    }
    QByteArray newPrefix()
    {
        QByteArray prefix;
        // The loop skips numbers already claimed as a preferred prefix: if a caller took "ns1",
        // the first generated prefix is "ns2".
        do
            prefix = "ns" + QByteArray::number(nextPrefix++);
        while (prefixTaken(prefix));
        return prefix;
    }
    void check(int rc, const char *what)
    {
        if (rc < 0)
            throw XmlError(QStringLiteral("XML writer failed at %1").arg(QLatin1String(what)));
    }
    // Adds a table entry only on the first use of a URI, so a different preferred prefix given
    // later is ignored. The returned reference points into the vector and may dangle after the
    // next new declaration, so callers copy or convert it at once.
    const QByteArray &declare(const QString &uri, const QString &preferred)
    {
        if (const QByteArray *known = prefixOf(uri))
            return *known;
        QByteArray prefix = preferred.toUtf8();
        if (prefix.isEmpty() || prefixTaken(prefix))
            prefix = newPrefix();
        // This text bypasses the writer's own attribute escaping, so an ampersand or quote in the
        // URI has to be escaped here.
        xmlChar *escaped = xmlEncodeSpecialChars(nullptr, BAD_CAST uri.toUtf8().constData());
        declarations += " xmlns:" + prefix + "=\"" + reinterpret_cast<const char *>(escaped) + '"';
        xmlFree(escaped);
        declared.emplace_back(uri, std::move(prefix));
        return declared.back().second;
    }
    void start(const QByteArray &prefix, const char *localName)
    {
        qname.resize(0);
        if (!prefix.isEmpty()) {
            qname += prefix;
            qname += ':';
        }
        qname += localName;
        check(xmlTextWriterStartElement(writer, BAD_CAST qname.constData()), "element start");
        if (depth++ == 0) {
            // libxml2 leaves the start tag open until content, a child or the end follows.
            // Flushing moves the pending bytes into the buffer, so its length is exactly the
            // offset behind the element name and before any attribute.
            check(xmlTextWriterFlush(writer), "element start");
            declarationsAt = xmlBufferLength(buffer);
        }
    }
};

XmlWriter::XmlWriter(Encoding encoding)
    : d(std::make_unique<Impl>())
{
    d->buffer = xmlBufferCreate();
    d->writer = xmlNewTextWriterMemory(d->buffer, 0);
    if (!d->buffer || !d->writer)
        throw XmlError(QStringLiteral("XML writer could not be created"));
    const QByteArray name = encodingName(encoding).toLatin1();
    d->check(xmlTextWriterStartDocument(d->writer, nullptr, name.constData(), nullptr), "document start");
}

XmlWriter::~XmlWriter()
{
    // The writer goes first because freeing it flushes into the buffer. After finish() it is
    // already null.
    if (d->writer)
        xmlFreeTextWriter(d->writer);
    if (d->buffer)
        xmlBufferFree(d->buffer);
}

QString XmlWriter::encodingName(Encoding encoding)
{
    return encoding == Encoding::Latin1 ? QStringLiteral("ISO-8859-1") : QStringLiteral("utf-8");
}

void XmlWriter::checkCharacters(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        bool ok = false;
        // A high surrogate counts only together with the low one after it; both are consumed here,
        // so the low half does not reach the branch that refuses lone ones.
        if (QChar::isHighSurrogate(c)) {
            ok = i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode());
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            ok = false;
        } else {
            ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xFFFD);
        }
        if (!ok)
            throw XmlError(QStringLiteral("text holds the character U+%1, which XML 1.0 cannot carry")
                               .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    }
}

QByteArray XmlWriter::prefixFor(const QString &namespaceUri, const QString &preferredPrefix)
{
    if (namespaceUri.isEmpty())
        return {};
    return d->declare(namespaceUri, preferredPrefix);
}

void XmlWriter::startElement(const QString &namespaceUri, const QString &localName, const QString &preferredPrefix)
{
    d->start(prefixFor(namespaceUri, preferredPrefix), localName.toUtf8().constData());
}

void XmlWriter::startElement(const QByteArray &prefix, const char *localName)
{
    d->start(prefix, localName);
}

void XmlWriter::declareNamespace(const QString &prefix, const QString &namespaceUri)
{
    d->declare(namespaceUri, prefix);
}

QString XmlWriter::qualifiedValue(const QString &namespaceUri, const QString &localName)
{
    return QString::fromUtf8(d->declare(namespaceUri, {})) + QLatin1Char(':') + localName;
}

// Works only while the start tag is open, so attributes must come before the element's text and
// children.
void XmlWriter::attribute(const QString &namespaceUri, const QString &localName, const QString &value)
{
    checkCharacters(value);
    QString name = localName;
    if (!namespaceUri.isEmpty())
        name = qualifiedValue(namespaceUri, localName);
    d->check(xmlTextWriterWriteAttribute(d->writer, BAD_CAST name.toUtf8().constData(),
                                         BAD_CAST value.toUtf8().constData()),
             "attribute");
}

void XmlWriter::text(const QString &value)
{
    checkCharacters(value);
    d->check(xmlTextWriterWriteString(d->writer, BAD_CAST value.toUtf8().constData()), "text");
}

// Nothing is escaped or checked, so the caller must pass text without markup characters such as
// the ampersand.
void XmlWriter::plainText(const QByteArray &ascii)
{
    d->check(xmlTextWriterWriteRaw(d->writer, BAD_CAST ascii.constData()), "text");
}

// The fragment goes in unchanged, so it must be well-formed, and a prefix it uses must be declared
// either inside it or through this writer.
void XmlWriter::raw(const QByteArray &utf8Xml)
{
    d->check(xmlTextWriterWriteRaw(d->writer, BAD_CAST utf8Xml.constData()), "raw XML");
}

void XmlWriter::endElement()
{
    // Full end tags: an empty value reads as an empty element either way,
    // and some services parse "<a></a>" more kindly than "<a/>".
    d->check(xmlTextWriterFullEndElement(d->writer), "element end");
    --d->depth;
}

QByteArray XmlWriter::finish()
{
    if (!d->finished) {
        d->check(xmlTextWriterEndDocument(d->writer), "document end");
        // Freeing the writer pushes its remaining output into the buffer, which is read below. The
        // flag lets a second call skip this and return the document again.
        xmlFreeTextWriter(d->writer);
        d->writer = nullptr;
        d->finished = true;
    }
    QByteArray xml(reinterpret_cast<const char *>(xmlBufferContent(d->buffer)), xmlBufferLength(d->buffer));
    // The offset is still -1 when no element was started. The insertion changes only the copy, so
    // the buffer never holds the declarations and repeated calls do not double them.
    if (d->declarationsAt >= 0)
        xml.insert(d->declarationsAt, d->declarations);
    return xml;
}

} // namespace zorva::soap
