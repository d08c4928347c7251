// The XML facade: what the reader refuses and what the writer keeps.
#include "XmlCompare.h"

#include <soap/SoapError.h>
#include <soap/XmlReader.h>
#include <soap/XmlWriter.h>

#include <gtest/gtest.h>

using namespace zorva::soap;

namespace {

// count attributes a0="1" a1="1" …, the first declarations of them namespace declarations.
QByteArray attributes(int count, int declarations = 0)
{
    // The index runs on across both kinds, so no name repeats: attributes(3, 1) gives xmlns:p0, a1
    // and a2, and the last plain attribute is always a(count - 1). Each piece starts with a blank,
    // so the result can follow an element name directly.
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += (i < declarations ? " xmlns:p" : " a") + QByteArray::number(i) + (i < declarations ? "=\"urn:p\"" : "=\"1\"");
    return text;
}

QByteArray utf16(const QString &text, QSysInfo::Endian order)
{
    // The byte order mark comes first because some callers pass text without an XML declaration,
    // and then nothing else states the byte order.
    QByteArray bytes = order == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        // A QChar is one UTF-16 code unit, so splitting it in two bytes is the whole conversion,
        // surrogates included. The euro sign, 0x20AC, has high 0x20 and low 0xAC and is written AC
        // 20 in little-endian order.
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += order == QSysInfo::LittleEndian ? low : high;
        bytes += order == QSysInfo::LittleEndian ? high : low;
    }
    return bytes;
}

} // namespace

TEST(XmlReader, RefusesDoctypeEntitiesAndOversizedOrDeepDocuments)
{
    QByteArray namesAndTexts[2] = {"<r>", "<r>"};
    // The bound is inclusive: 0 to 10000 makes 10,001 different names in the first document and
    // 10,001 different texts in the second, one more than the limit of 10,000. Base 36 keeps the
    // texts short, at most three characters (10000 is 7ps).
    for (int i = 0; i <= 10000; ++i) {
        namesAndTexts[0] += "<n" + QByteArray::number(i) + "/>";
        namesAndTexts[1] += "<t>" + QByteArray::number(i, 36) + "</t>";
    }
    for (QByteArray &document : namesAndTexts)
        document += "</r>";
    // Four nested elements declare 20 prefixes each. None comes near 64 attributes by itself, but
    // at the third level 60 declarations are in scope and at the fourth 80. The levels declare the
    // same p0 to p19 again, so a repeated prefix has to count each time.
    QByteArray declarationsInScope = "<r>";
    for (int level = 0; level < 4; ++level)
        declarationsInScope += "<d" + attributes(20, 20) + ">";
    declarationsInScope += "</d></d></d></d></r>";
    // libxml2's work on these grows faster than their size (an element of
    // 50,000 attributes took it a minute): they are refused before it reads them.
    const struct { const char *name; QByteArray xml; const char *inMessage; } refused[] = {
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;\">]><a>&y;</a>"},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"http://127.0.0.1:9/a.dtd\"><a/>"},
        {"undefined entity", "<a>&undefined;</a>"},
        {"not well-formed", "<a><b></a>"},
        {"control character", "<a>\x01</a>"},
        {"empty", ""},
        {"50,000 attributes on one element", "<r>\n<e" + attributes(50000) + "/></r>",
         "XML element e on line 2 has more than 64 attributes"},
        {"65 attributes, namespace declarations among them", "<r><p0:e" + attributes(65, 10) + "/></r>",
         "XML element p0:e on line 1 has more than 64 attributes"},
        {"65 attributes in UTF-16", utf16(QStringLiteral("<r><e%1/></r>").arg(QLatin1String(attributes(65))),
                                         QSysInfo::BigEndian),
         "XML element e on line 1 has more than 64 attributes"},
        {"65 namespace declarations in scope", declarationsInScope,
         "XML element d on line 1 has more than 64 namespace declarations in scope"},
        {"10,001 distinct names", namesAndTexts[0], "XML document has more than 10000 distinct names"},
        {"10,001 distinct short texts", namesAndTexts[1], "XML document has more than 10000 distinct names"},
        // libxml2 would end the comment or the instruction at the fault and
        // read the attributes in it.
        {"a character XML does not allow in a comment", "<r><!-- \x01 <e" + attributes(65) + "/> --></r>",
         "character U+0001, which XML does not allow, on line 1"},
        {"a processing instruction without a target", "<r><? <e" + attributes(65) + "/> ?></r>",
         "processing instruction without a target on line 1"},
        {"'<' in a value", "<r><e v=\"<f" + attributes(65) + "/>\"/></r>", "'<' in the value of attribute v of e"},
        // Well-formed, but beyond what libxml2 reads even of a huge document:
        // not the peer's fault.
        {"a name of more than 10,000,000 bytes", "<r><" + QByteArray(10'000'001, 'n') + "/></r>",
         "XML document exceeds a limit of the reader: a name of more than 10000000 bytes on line 1"},
    };
    // Failures are added without leaving the loop, so one document that is read does not hide the
    // result of those after it.
    for (const auto &c : refused) {
        try {
            XmlDocument::parse(c.xml);
            ADD_FAILURE() << c.name << ": read";
        } catch (const XmlError &e) {
            // The rows that give no message leave inMessage null; for them any XmlError will do.
            if (c.inMessage)
                EXPECT_TRUE(e.message().contains(QLatin1String(c.inMessage))) << c.name << ": " << e.what();
        }
    }

    // The table asks only for some XmlError from its DOCTYPE rows. Here the message must name the
    // DOCTYPE, so that an error about the entity alone does not pass.
    try {
        XmlDocument::parse("<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>");
        FAIL() << "DOCTYPE accepted";
    } catch (const XmlError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("DOCTYPE"))) << e.what();
    }

    XmlLimits limits;
    limits.maxBytes = 64;
    // The document has 107 bytes, 100 of text and 7 of tags, against a limit of 64.
    EXPECT_THROW(XmlDocument::parse(QByteArray("<a>") + QByteArray(100, 'x') + "</a>", limits), XmlError);

    // The limits start afresh: the deep document has 21 times 7, that is 147 bytes, and the limit
    // of 64 bytes would refuse it before its depth mattered.
    limits = XmlLimits();
    limits.maxDepth = 20;
    QByteArray deep;
    for (int i = 0; i < 21; ++i)
        deep += "<a>";
    for (int i = 0; i < 21; ++i)
        deep += "</a>";
    EXPECT_THROW(XmlDocument::parse(deep, limits), XmlError);
    // Cutting 3 bytes in front and 4 behind removes the outermost pair of tags. The depth then
    // equals maxDepth, which shows that the limit itself is still allowed.
    EXPECT_NO_THROW(XmlDocument::parse(deep.mid(3, deep.size() - 7), limits));  // 20 levels
}

// Markup that only looks like attributes, in a quoted value, a comment, a
// CDATA section or a processing instruction, is not counted: with an element
// of 64 attributes the document reads, with one of 65 it is refused naming it.
TEST(XmlReader, CountsOnlyTheAttributesOfElements)
{
    // With 100 attributes this text alone would pass the limit of 64, so counting it anywhere
    // makes the parse below fail. The quoted value is put in single quotes because the attributes
    // bring double ones, and its '<' becomes a blank because XML allows none in a value.
    const QByteArray looksLike = "<x" + attributes(100) + ">";
    const struct { const char *name; QByteArray before; } hidden[] = {
        {"a quoted value", "<h v='" + QByteArray(looksLike).replace('<', ' ') + "'/>"},
        {"a comment", "<!--" + looksLike + "-->"},
        {"a CDATA section", "<![CDATA[" + looksLike + "]]>"},
        {"a processing instruction", "<?pi " + looksLike + "?>"},
    };
    for (const auto &c : hidden) {
        // One namespace declaration and a1 to a63 make exactly 64, the most an element may have.
        // Finding a63, the last one, shows that the list was read to its end.
        const XmlDocument doc = XmlDocument::parse("<r>" + c.before + "<f" + attributes(64, 1) + "/></r>");
        const XmlElement f = doc.root().firstChild(QString(), QStringLiteral("f"));
        EXPECT_EQ(f.attribute(QString(), QStringLiteral("a63")), QStringLiteral("1")) << c.name;
        try {
            XmlDocument::parse("<r>" + c.before + "\n<f" + attributes(65, 1) + "/></r>");
            ADD_FAILURE() << c.name << ": 65 attributes read";
        } catch (const XmlError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("XML element f on line 2 has more than 64 attributes")))
                << c.name << ": " << e.what();
        }
    }
}

// The encoding the markup is checked in is the one the document is read in.
TEST(XmlReader, ReadsTheEncodingItChecked)
{
    // The euro sign tells the encodings apart: windows-1252 has it at 0x80, where Latin-1 has a
    // control character. The accented letters have the same bytes in both and would not show a
    // mix-up.
    const QString text = QStringLiteral("a\u00e7\u00e3o \u20ac");
    // The second placeholder stands in the attribute and in the content, so both are checked in
    // each encoding.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><a v=\"%2\">%2</a>");
    const struct { const char *name; QByteArray bytes; QString outside; } cases[] = {
        {"UTF-16, little-endian", utf16(xml.arg(QStringLiteral("utf-16"), text), QSysInfo::LittleEndian), {}},
        {"UTF-16, big-endian", utf16(xml.arg(QStringLiteral("utf-16"), text), QSysInfo::BigEndian), {}},
        {"windows-1252 declared",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a v=\"a\xE7\xE3o \x80\">a\xE7\xE3o \x80</a>", {}},
        {"windows-1252 from outside", "<a v=\"a\xE7\xE3o \x80\">a\xE7\xE3o \x80</a>", QStringLiteral("windows-1252")},
    };
    for (const auto &c : cases) {
        // The last case has neither a declaration nor a byte order mark, and its bytes are not
        // valid UTF-8; only the encoding passed as the third argument makes it readable.
        const XmlDocument doc = XmlDocument::parse(c.bytes, {}, c.outside);
        EXPECT_EQ(doc.root().text(), text) << c.name;
        EXPECT_EQ(doc.root().attribute(QString(), QStringLiteral("v")), text) << c.name;
    }
}

TEST(XmlReader, MatchesByNamespaceAndLocalName)
{
    // The three children share the local name b and differ only in namespace. The one in urn:two
    // comes first, so a search by local name alone would return the wrong element. No default
    // namespace is declared, which leaves the unprefixed b in none.
    const XmlDocument doc = XmlDocument::parse(
        "<p:a xmlns:p=\"urn:one\" xmlns:q=\"urn:two\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
        "<q:b>1</q:b><p:b t=\"xsd:int\">2</p:b><b><![CDATA[<3>]]></b></p:a>");
    const XmlElement root = doc.root();
    EXPECT_TRUE(root.is(QStringLiteral("urn:one"), QStringLiteral("a")));
    EXPECT_EQ(root.firstChild(QStringLiteral("urn:one"), QStringLiteral("b")).text(), QStringLiteral("2"));
    EXPECT_EQ(root.firstChild(QStringLiteral("urn:two"), QStringLiteral("b")).text(), QStringLiteral("1"));
    EXPECT_EQ(root.firstChild(QString(), QStringLiteral("b")).text(), QStringLiteral("<3>"));
    const XmlElement typed = root.firstChild(QStringLiteral("urn:one"), QStringLiteral("b"));
    // The parser does not resolve a prefix inside an attribute value. The lookup has to start at
    // the element holding it and climb, since xsd is declared on the root and not on this b.
    const auto [ns, local] = typed.resolveQName(typed.attribute(QString(), QStringLiteral("t")));
    EXPECT_EQ(ns, QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    EXPECT_EQ(local, QStringLiteral("int"));
}

// An element taken out of its document declares the namespaces of its
// ancestors that it uses and keeps its text, comments and instructions.
TEST(XmlReader, SerializesAnElementWithTheNamespacesItUses)
{
    // The references matter: a literal tab in an attribute would be read as a blank and a literal
    // carriage return in text as a line feed, so neither could test what the serializer keeps.
    const XmlDocument doc = XmlDocument::parse(
        "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" xmlns:u=\"urn:unused\"><p:e a=\"1&quot;&#9;\" q:b=\"2\">"
        "<f>t&amp;&lt;&#13;\xC3\xA7</f><g xmlns=\"\"><p:h/></g><!--c--><?pi d?></p:e></r>");
    const QByteArray xml = doc.root().firstChild().serialize();
    // The default namespace has to move to p:e although p:e itself does not use it, because its
    // child f does. The expected text leaves out the comment and the instruction, which are
    // therefore looked for in the raw bytes below.
    EXPECT_EQ(zorva::soap::testing::normalizedXml(xml),
              zorva::soap::testing::normalizedXml(
                  "<p:e xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" xmlns=\"urn:d\" a=\"1&quot;&#9;\" q:b=\"2\">"
                  "<f>t&amp;&lt;&#13;\xC3\xA7</f><g xmlns=\"\"><p:h/></g></p:e>"))
        << xml.constData();
    EXPECT_FALSE(xml.contains("urn:unused")) << xml.constData();
    EXPECT_TRUE(xml.contains("<!--c-->") && xml.contains("<?pi d?>")) << xml.constData();
    // Reading the result by itself shows that no prefix was left undeclared and that the carriage
    // return was written as a reference again.
    const XmlDocument again = XmlDocument::parse(xml);
    EXPECT_EQ(again.root().firstChild().text(), QStringLiteral("t&<\r") + QChar(0xE7));
}

TEST(XmlWriter, RefusesCharactersXml10CannotCarry)
{
    // A control character, a noncharacter and the two halves of a surrogate pair, each without its
    // partner: XML 1.0 has no way to write them, not even as a character reference.
    for (const QString &bad : {QStringLiteral("a\x01") + QString(), QString(QChar(0xFFFE)), QString(QChar(0xD800)),
                               QStringLiteral("x") + QChar(0xDC00)}) {
        XmlWriter w;
        w.startElement(QStringLiteral("urn:t"), QStringLiteral("a"));
        EXPECT_THROW(w.text(bad), XmlError);
        EXPECT_THROW(w.attribute(QString(), QStringLiteral("x"), bad), XmlError);
    }
    XmlWriter w;
    w.startElement(QStringLiteral("urn:t"), QStringLiteral("a"));
    // Tab, line feed and carriage return are the only characters below U+0020 that XML 1.0 allows.
    // The emoji is a complete surrogate pair, so surrogates must be judged in pairs and not one by
    // one.
    EXPECT_NO_THROW(w.text(QStringLiteral("tab\tline\ncr\r emoji ") + QString::fromUtf8("\xF0\x9F\x98\x80")));
}

TEST(XmlWriter, KeepsCarriageReturnsAndWritesLatin1)
{
    // The text holds a carriage return, a letter that Latin-1 has and a euro sign that it lacks,
    // one for each way of writing checked below.
    const QString text = QStringLiteral("linha 1\r\nlinha 2 Poupan") + QChar(0xE7) + QStringLiteral("a ") + QChar(0x20AC);
    for (const auto encoding : {XmlWriter::Encoding::Utf8, XmlWriter::Encoding::Latin1}) {
        XmlWriter w(encoding);
        w.startElement(QStringLiteral("urn:t"), QStringLiteral("a"));
        // An element without a namespace inside one of urn:t must not inherit it; the lookup with
        // an empty namespace after parsing depends on that.
        w.startElement(QString(), QStringLiteral("unqualified"));
        w.text(text);
        w.endElement();
        w.endElement();
        const QByteArray xml = w.finish();
        // XML readers turn a literal CR LF into a single LF, so the text survives the round trip
        // only if the carriage return goes out as a reference.
        EXPECT_TRUE(xml.contains("&#13;")) << xml.constData();
        const XmlDocument doc = XmlDocument::parse(xml);
        const XmlElement child = doc.root().firstChild(QString(), QStringLiteral("unqualified"));
        ASSERT_FALSE(child.isNull());
        EXPECT_EQ(child.text(), text);
        if (encoding == XmlWriter::Encoding::Latin1) {
            EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << xml.constData();
            // The literal is split because a hexadecimal escape takes every hex digit that
            // follows, and the letter a would become part of it.
            EXPECT_TRUE(xml.contains("Poupan\xE7" "a")) << "c-cedilla as one Latin-1 byte";
            EXPECT_TRUE(xml.contains("&#8364;")) << "the euro sign, outside Latin-1, as a reference";
        }
    }
}
