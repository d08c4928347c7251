// The XML facade: what the reader refuses and what the writer keeps.
#include <soap/SoapError.h>
#include <soap/XmlReader.h>
#include <soap/XmlWriter.h>

#include <gtest/gtest.h>

using namespace zorva::soap;

TEST(XmlReader, RefusesDoctypeEntitiesAndOversizedOrDeepDocuments)
{
    const struct { const char *name; QByteArray xml; } refused[] = {
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;\">]><a>&y;</a>"},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"http://127.0.0.1:9/a.dtd\"><a/>"},
        {"undefined entity", "<a>&undefined;</a>"},
        {"not well-formed", "<a><b></a>"},
        {"control character", "<a>\x01</a>"},
        {"empty", ""},
    };
    for (const auto &c : refused)
        EXPECT_THROW(XmlDocument::parse(c.xml), XmlError) << c.name;

    try {
        XmlDocument::parse("<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>");
        FAIL() << "DOCTYPE accepted";
    } catch (const XmlError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("DOCTYPE"))) << e.what();
    }

    XmlLimits limits;
    limits.maxBytes = 64;
    EXPECT_THROW(XmlDocument::parse(QByteArray("<a>") + QByteArray(100, 'x') + "</a>", limits), XmlError);

    limits = XmlLimits();
    limits.maxDepth = 20;
    QByteArray deep;
    for (int i = 0; i < 21; ++i)
        deep += "<a>";
    for (int i = 0; i < 21; ++i)
        deep += "</a>";
    EXPECT_THROW(XmlDocument::parse(deep, limits), XmlError);
    EXPECT_NO_THROW(XmlDocument::parse(deep.mid(3, deep.size() - 7), limits));  // 20 levels
}

TEST(XmlReader, MatchesByNamespaceAndLocalName)
{
    const XmlDocument doc = XmlDocument::parse(
        "<p:a xmlns:p=\"urn:one\" xmlns:q=\"urn:two\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
        "<q:b>1</q:b><p:b t=\"xsd:int\">2</p:b><b><![CDATA[<3>]]></b></p:a>");
    const XmlElement root = doc.root();
    EXPECT_TRUE(root.is(QStringLiteral("urn:one"), QStringLiteral("a")));
    EXPECT_EQ(root.firstChild(QStringLiteral("urn:one"), QStringLiteral("b")).text(), QStringLiteral("2"));
    EXPECT_EQ(root.firstChild(QStringLiteral("urn:two"), QStringLiteral("b")).text(), QStringLiteral("1"));
    EXPECT_EQ(root.firstChild(QString(), QStringLiteral("b")).text(), QStringLiteral("<3>"));
    const XmlElement typed = root.firstChild(QStringLiteral("urn:one"), QStringLiteral("b"));
    const auto [ns, local] = typed.resolveQName(typed.attribute(QString(), QStringLiteral("t")));
    EXPECT_EQ(ns, QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    EXPECT_EQ(local, QStringLiteral("int"));
}

TEST(XmlWriter, RefusesCharactersXml10CannotCarry)
{
    for (const QString &bad : {QStringLiteral("a\x01") + QString(), QString(QChar(0xFFFE)), QString(QChar(0xD800)),
                               QStringLiteral("x") + QChar(0xDC00)}) {
        XmlWriter w;
        w.startElement(QStringLiteral("urn:t"), QStringLiteral("a"));
        EXPECT_THROW(w.text(bad), XmlError);
        EXPECT_THROW(w.attribute(QString(), QStringLiteral("x"), bad), XmlError);
    }
    XmlWriter w;
    w.startElement(QStringLiteral("urn:t"), QStringLiteral("a"));
    EXPECT_NO_THROW(w.text(QStringLiteral("tab\tline\ncr\r emoji ") + QString::fromUtf8("\xF0\x9F\x98\x80")));
}

TEST(XmlWriter, KeepsCarriageReturnsAndWritesLatin1)
{
    const QString text = QStringLiteral("linha 1\r\nlinha 2 Poupan") + QChar(0xE7) + QStringLiteral("a ") + QChar(0x20AC);
    for (const auto encoding : {XmlWriter::Encoding::Utf8, XmlWriter::Encoding::Latin1}) {
        XmlWriter w(encoding);
        w.startElement(QStringLiteral("urn:t"), QStringLiteral("a"));
        w.startElement(QString(), QStringLiteral("unqualified"));
        w.text(text);
        w.endElement();
        w.endElement();
        const QByteArray xml = w.finish();
        EXPECT_TRUE(xml.contains("&#13;")) << xml.constData();
        const XmlDocument doc = XmlDocument::parse(xml);
        const XmlElement child = doc.root().firstChild(QString(), QStringLiteral("unqualified"));
        ASSERT_FALSE(child.isNull());
        EXPECT_EQ(child.text(), text);
        if (encoding == XmlWriter::Encoding::Latin1) {
            EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << xml.constData();
            EXPECT_TRUE(xml.contains("Poupan\xE7" "a")) << "c-cedilla as one Latin-1 byte";
            EXPECT_TRUE(xml.contains("&#8364;")) << "the euro sign, outside Latin-1, as a reference";
        }
    }
}
