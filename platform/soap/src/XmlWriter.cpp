#include "soap/XmlWriter.h"

#include "soap/SoapError.h"

#include <libxml/xmlwriter.h>

#include <map>
#include <vector>

namespace zorva::soap {

struct XmlWriter::Impl
{
    xmlBufferPtr buffer = nullptr;
    xmlTextWriterPtr writer = nullptr;
    // One map per open element: namespace URI -> prefix declared there.
    std::vector<std::map<QString, QString>> scopes;
    int nextPrefix = 1;
    bool finished = false;

    QString prefixInScope(const QString &uri) const
    {
        for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
            const auto found = it->find(uri);
            if (found != it->end())
                return found->second;
        }
        return {};
    }
    bool prefixTaken(const QString &prefix) const
    {
        for (const auto &scope : scopes)
            for (const auto &entry : scope)
                if (entry.second == prefix)
                    return true;
        return false;
    }
    QString newPrefix()
    {
        QString prefix;
        do
            prefix = QStringLiteral("ns%1").arg(nextPrefix++);
        while (prefixTaken(prefix));
        return prefix;
    }
    void check(int rc, const char *what)
    {
        if (rc < 0)
            throw XmlError(QStringLiteral("XML writer failed at %1").arg(QLatin1String(what)));
    }
    void writeDeclaration(const QString &prefix, const QString &uri)
    {
        const QByteArray name = "xmlns:" + prefix.toUtf8();
        check(xmlTextWriterWriteAttribute(writer, BAD_CAST name.constData(), BAD_CAST uri.toUtf8().constData()),
              "namespace declaration");
        scopes.back()[uri] = prefix;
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

void XmlWriter::startElement(const QString &namespaceUri, const QString &localName, const QString &preferredPrefix)
{
    QString prefix;
    bool declare = false;
    if (!namespaceUri.isEmpty()) {
        prefix = d->prefixInScope(namespaceUri);
        if (prefix.isEmpty()) {
            prefix = preferredPrefix.isEmpty() || d->prefixTaken(preferredPrefix) ? d->newPrefix() : preferredPrefix;
            declare = true;
        }
    }
    const QByteArray qname = (prefix.isEmpty() ? localName : prefix + QLatin1Char(':') + localName).toUtf8();
    d->check(xmlTextWriterStartElement(d->writer, BAD_CAST qname.constData()), "element start");
    d->scopes.emplace_back();
    if (declare)
        d->writeDeclaration(prefix, namespaceUri);
}

void XmlWriter::declareNamespace(const QString &prefix, const QString &namespaceUri)
{
    if (d->prefixInScope(namespaceUri) == prefix)
        return;
    d->writeDeclaration(prefix, namespaceUri);
}

QString XmlWriter::qualifiedValue(const QString &namespaceUri, const QString &localName)
{
    QString prefix = d->prefixInScope(namespaceUri);
    if (prefix.isEmpty()) {
        prefix = d->newPrefix();
        d->writeDeclaration(prefix, namespaceUri);
    }
    return prefix + QLatin1Char(':') + localName;
}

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

void XmlWriter::endElement()
{
    // Full end tags: an empty value reads as an empty element either way,
    // and some services parse "<a></a>" more kindly than "<a/>".
    d->check(xmlTextWriterFullEndElement(d->writer), "element end");
    d->scopes.pop_back();
}

QByteArray XmlWriter::finish()
{
    if (!d->finished) {
        d->check(xmlTextWriterEndDocument(d->writer), "document end");
        xmlFreeTextWriter(d->writer);
        d->writer = nullptr;
        d->finished = true;
    }
    return QByteArray(reinterpret_cast<const char *>(xmlBufferContent(d->buffer)), xmlBufferLength(d->buffer));
}

} // namespace zorva::soap
