#include "MarkupScan.h"

#include "soap/SoapError.h"

#include <QByteArrayView>
#include <QSet>
#include <QStringView>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace zorva::soap::detail {

namespace {

// What decoding returns for bytes that are no character of the encoding.
constexpr char32_t NotEncoded = 0x110000;

constexpr bool isXmlChar(char32_t c)
{
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

char32_t unitOf(char c)
{
    return uchar(c);
}

char32_t unitOf(QChar c)
{
    return c.unicode();
}

constexpr bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// XML 1.0 (fifth edition) name start characters, as libxml2 reads them.
constexpr bool isNameStart(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D)
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool isAsciiNameChar(char32_t c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// What an ASCII character is to the pass, looked up in one step.
enum : uchar { Plain = 1, NameStart = 2, NameChar = 4 };

constexpr std::array<uchar, 128> asciiClasses()
{
    std::array<uchar, 128> classes{};
    for (char32_t c = 0; c < 128; ++c) {
        uchar k = 0;
        if ((c >= 0x20 || c == '\t' || c == '\n' || c == '\r') && c != '<' && c != '&')
            k |= Plain;
        if (isNameStart(c))
            k |= NameStart;
        if (isAsciiNameChar(c))
            k |= NameChar;
        classes[c] = k;
    }
    return classes;
}

constexpr std::array<uchar, 128> AsciiClass = asciiClasses();

// The encodings a document is read in, one character at a time: next()
// returns the code point at p and moves p past it, or NotEncoded.
struct Utf8Units
{
    using Unit = uchar;
    using View = QByteArrayView;

    static char32_t next(const Unit *&p, const Unit *end)
    {
        const Unit lead = *p++;
        if (lead < 0x80)
            return lead;
        int extra = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            c = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            c = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            return NotEncoded;
        }
        if (end - p < extra)
            return NotEncoded;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return NotEncoded;
            c = (c << 6) | (*p & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return NotEncoded;
        return c;
    }
    static QString text(View view) { return QString::fromUtf8(view); }
};

// The single-byte encodings that keep ASCII: a byte is a character.
struct SingleByteUnits
{
    using Unit = uchar;
    using View = QByteArrayView;

    static char32_t next(const Unit *&p, const Unit *) { return *p++; }
    static QString text(View view) { return QString::fromLatin1(view); }
};

// UTF-16 in the host's byte order.
struct Utf16Units
{
    using Unit = char16_t;
    using View = QStringView;

    static char32_t next(const Unit *&p, const Unit *end)
    {
        const char16_t unit = *p++;
        if (unit < 0xD800 || unit > 0xDFFF)
            return unit;
        if (unit > 0xDBFF || p == end || *p < 0xDC00 || *p > 0xDFFF)
            return NotEncoded;
        return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
    }
    static QString text(View view) { return view.toString(); }
};

template<class Units>
class Scanner
{
    using Unit = typename Units::Unit;
    using View = typename Units::View;

public:
    Scanner(const Unit *begin, const Unit *end, const XmlLimits &limits)
        : m_begin(begin)
        , m_end(end)
        , p(begin)
        , m_limits(limits)
    {
    }

    void run()
    {
        const Unit *afterMark = p;
        if (p < m_end && Units::next(afterMark, m_end) == 0xFEFF)
            p = afterMark;
        // libxml2 reads an XML declaration up to its first '>', even one it
        // cannot read.
        if (startsWith("<?xml") && m_end - p > 5 && isBlank(p[5])) {
            while (p < m_end && *p != '>')
                character();
            if (p == m_end)
                fail(QStringLiteral("XML declaration not closed"));
            ++p;
        }
        while (p < m_end) {
            text();
            if (p < m_end)
                markup();
        }
        if (!m_open.empty())
            fail(QStringLiteral("element %1 not closed").arg(shown(m_open.back().name)));
    }

private:
    struct Open
    {
        View name;
        int declarations;
    };

    [[noreturn]] void fail(const QString &what, const Unit *at = nullptr) const
    {
        throw XmlError(QStringLiteral("XML document is not well-formed: %1 on line %2").arg(what).arg(line(at ? at : p)));
    }

    int line(const Unit *at) const
    {
        return int(std::count(m_begin, at, Unit('\n'))) + 1;
    }

    // A name of the document, as a message shows it.
    static QString shown(View name)
    {
        const QString text = Units::text(name);
        return text.size() > 64 ? text.left(64) + QStringLiteral("...") : text;
    }

    bool startsWith(const char *ascii) const
    {
        const Unit *q = p;
        for (; *ascii; ++ascii, ++q)
            if (q == m_end || *q != Unit(uchar(*ascii)))
                return false;
        return true;
    }

    // Names are short: compared in place, not through a library call.
    static bool same(View a, View b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    static bool equals(View name, const char *ascii)
    {
        qsizetype i = 0;
        for (; ascii[i]; ++i)
            if (i == name.size() || name[i] != Unit(uchar(ascii[i])))
                return false;
        return i == name.size();
    }

    // One character of text, a comment or a value: refused when the
    // encoding or XML does not allow it (libxml2 would end a comment there).
    void character()
    {
        const Unit c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                fail(QStringLiteral("character U+%1, which XML does not allow,").arg(uint(c), 4, 16, QLatin1Char('0')));
            ++p;
            return;
        }
        const Unit *at = p;
        const char32_t code = Units::next(p, m_end);
        if (code == NotEncoded)
            fail(QStringLiteral("bytes that are no character of the document's encoding"), at);
        if (!isXmlChar(code))
            fail(QStringLiteral("character U+%1, which XML does not allow,").arg(uint(code), 4, 16, QLatin1Char('0')), at);
    }

    bool skipBlanks()
    {
        const Unit *start = p;
        while (p < m_end && isBlank(*p))
            ++p;
        return p != start;
    }

    // A name: a name start character, then name characters. Any character
    // beyond ASCII counts as one; where XML does not allow it libxml2 stops
    // the name and reads less.
    View name()
    {
        const Unit *start = p;
        while (p < m_end) {
            const Unit c = *p;
            if (c >= 0x80)
                character();
            else if (AsciiClass[c] & (p == start ? NameStart : NameChar))
                ++p;
            else
                break;
        }
        return View(start, p - start);
    }

    // Counts a distinct name towards the limit: libxml2 keeps every one in
    // a dictionary that slows down as it grows (past some ten thousand).
    void remember(View name, const Unit *at)
    {
        // Names repeat: a recent one is found without hashing it.
        View &recent = m_recent[(std::size_t(name.size()) * 31 + std::size_t(unitOf(name[name.size() - 1]))) % m_recent.size()];
        if (same(recent, name))
            return;
        recent = name;
        m_names.insert(name);
        if (m_names.size() > m_limits.maxNames)
            throw XmlError(QStringLiteral("XML document has more than %1 distinct names and short texts (line %2)")
                               .arg(m_limits.maxNames)
                               .arg(line(at)));
    }

    void text()
    {
        const Unit *run = p;  // since the last reference: what libxml2 hands over at once
        while (p < m_end) {
            const Unit c = *p;
            if (c < 0x80 && (AsciiClass[c] & Plain)) {
                ++p;
            } else if (c == '<') {
                if (m_end - p < 2 || p[1] != '!')
                    shortText(run);
                return;
            } else if (c == '&') {
                reference();
                run = p;
            } else {
                character();
            }
        }
    }

    // libxml2 keeps a text of up to three characters, or of blanks under
    // sixty, in its dictionary when markup follows it (a value of up to
    // three when its quote does): such texts count as names.
    void shortText(const Unit *run, bool value = false)
    {
        const qsizetype length = p - run;
        if (length == 0 || (length > 3 && (value || length >= 60 || !std::all_of(run, p, isBlank))))
            return;
        remember(View(run, length), run);
    }

    // "&#…;", "&#x…;" or one of XML's five entities; no other entity is
    // declared (a DOCTYPE is refused).
    void reference()
    {
        const Unit *at = p++;
        if (p < m_end && *p == '#') {
            ++p;
            const bool hex = p < m_end && *p == 'x';
            if (hex)
                ++p;
            const Unit *digits = p;
            while (p < m_end
                   && ((*p >= '0' && *p <= '9') || (hex && ((*p >= 'a' && *p <= 'f') || (*p >= 'A' && *p <= 'F')))))
                ++p;
            if (p == digits || p == m_end || *p != ';')
                fail(QStringLiteral("character reference not closed by ';'"), at);
            ++p;
            return;
        }
        const View entity = name();
        if (entity.isEmpty() || p == m_end || *p != ';')
            fail(QStringLiteral("'&' that begins no reference"), at);
        ++p;
        for (const char *known : {"lt", "gt", "amp", "quot", "apos"})
            if (equals(entity, known))
                return;
        throw XmlError(QStringLiteral("entity reference &%1; refused").arg(shown(entity)));
    }

    void markup()
    {
        const Unit *at = p;
        if (startsWith("<!--")) {
            p += 4;
            if (!passOver("-->"))
                fail(QStringLiteral("comment not closed"), at);
        } else if (startsWith("<![CDATA[")) {
            p += 9;
            if (!passOver("]]>"))
                fail(QStringLiteral("CDATA section not closed"), at);
        } else if (startsWith("<!DOCTYPE")) {
            throw XmlError(QStringLiteral("XML document with a DOCTYPE refused"));
        } else if (startsWith("<!")) {
            fail(QStringLiteral("'<!' that begins no comment or CDATA section"));
        } else if (startsWith("<?")) {
            p += 2;
            // Without a target libxml2 reads what follows as text, markup included.
            const Unit *q = p;
            if (p == m_end || !isNameStart(Units::next(q, m_end)))
                fail(QStringLiteral("processing instruction without a target"), at);
            const View target = name();
            remember(target, at);
            if (!passOver("?>"))
                fail(QStringLiteral("processing instruction not closed"), at);
        } else if (startsWith("</")) {
            endTag();
        } else {
            startTag();
        }
    }

    // Moves past the marker; false when the document ends first.
    bool passOver(const char *marker)
    {
        while (p < m_end) {
            if (*p == Unit(uchar(marker[0])) && startsWith(marker)) {
                p += qstrlen(marker);
                return true;
            }
            character();
        }
        return false;
    }

    void endTag()
    {
        const Unit *at = p;
        p += 2;
        const View closing = name();
        skipBlanks();
        if (closing.isEmpty() || p == m_end || *p != '>')
            fail(QStringLiteral("end tag not closed by '>'"), at);
        ++p;
        if (m_open.empty())
            fail(QStringLiteral("end tag %1 without its start tag").arg(shown(closing)), at);
        if (!same(m_open.back().name, closing))
            fail(QStringLiteral("end tag %1 where %2 ends").arg(shown(closing), shown(m_open.back().name)), at);
        m_inScope -= m_open.back().declarations;
        m_open.pop_back();
    }

    void startTag()
    {
        const Unit *at = p++;
        const View element = name();
        if (element.isEmpty())
            fail(QStringLiteral("'<' that begins no element"), at);
        if (qsizetype(m_open.size()) >= m_limits.maxDepth)
            throw XmlError(QStringLiteral("XML document nests deeper than %1 levels").arg(m_limits.maxDepth));
        remember(element, at);
        int attributes = 0;
        int declarations = 0;
        for (;;) {
            const bool separated = skipBlanks();
            if (p == m_end)
                fail(QStringLiteral("start tag %1 not closed").arg(shown(element)), at);
            if (*p == '>') {
                ++p;
                m_inScope += declarations;
                m_open.push_back({element, declarations});
                return;
            }
            if (*p == '/') {
                if (m_end - p < 2 || p[1] != '>')
                    fail(QStringLiteral("'/' without '>' in start tag %1").arg(shown(element)));
                p += 2;
                return;
            }
            if (!separated)
                fail(QStringLiteral("no blank before an attribute of %1").arg(shown(element)));
            const View attribute = name();
            if (attribute.isEmpty())
                fail(QStringLiteral("attribute of %1 without a name").arg(shown(element)));
            skipBlanks();
            if (p == m_end || *p != '=')
                fail(QStringLiteral("attribute %1 of %2 without a value").arg(shown(attribute), shown(element)));
            ++p;
            skipBlanks();
            if (p == m_end || (*p != '"' && *p != '\''))
                fail(QStringLiteral("value of attribute %1 of %2 not quoted").arg(shown(attribute), shown(element)));
            const Unit quote = *p++;
            const Unit *value = p;
            while (p < m_end && *p != quote) {
                if (*p == '<')
                    fail(QStringLiteral("'<' in the value of attribute %1 of %2").arg(shown(attribute), shown(element)));
                if (*p == '&')
                    reference();
                else
                    character();
            }
            if (p == m_end)
                fail(QStringLiteral("value of attribute %1 of %2 not closed").arg(shown(attribute), shown(element)),
                     value);
            const View valueText(value, p - value);
            shortText(value, true);
            ++p;
            if (++attributes > m_limits.maxAttributes)
                throw XmlError(QStringLiteral("XML element %1 on line %2 has more than %3 attributes")
                                   .arg(shown(element))
                                   .arg(line(at))
                                   .arg(m_limits.maxAttributes));
            remember(attribute, at);
            if (equals(attribute, "xmlns") || (attribute.size() > 6 && equals(attribute.first(6), "xmlns:"))) {
                if (m_inScope + ++declarations > m_limits.maxNamespaces)
                    throw XmlError(QStringLiteral("XML element %1 on line %2 has more than %3 namespace declarations "
                                                  "in scope")
                                       .arg(shown(element))
                                       .arg(line(at))
                                       .arg(m_limits.maxNamespaces));
                remember(valueText, at);
            }
        }
    }

    const Unit *const m_begin;
    const Unit *const m_end;
    const Unit *p;
    const XmlLimits &m_limits;
    std::vector<Open> m_open;
    int m_inScope = 0;
    QSet<View> m_names;
    std::array<View, 64> m_recent{};
};

template<class Units>
void scan(const typename Units::Unit *begin, qsizetype size, const XmlLimits &limits)
{
    Scanner<Units>(begin, begin + size, limits).run();
}

bool startsWithBytes(const QByteArray &data, std::initializer_list<uchar> bytes)
{
    if (data.size() < qsizetype(bytes.size()))
        return false;
    qsizetype i = 0;
    for (const uchar b : bytes)
        if (uchar(data[i++]) != b)
            return false;
    return true;
}

// The encoding an XML declaration at the start names, empty without one.
QByteArray declaredEncoding(const QByteArray &data)
{
    if (!data.startsWith("<?xml"))
        return {};
    const QByteArray declaration = data.left(data.indexOf('>'));
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return {};
    const QByteArray rest = declaration.mid(key + 8).trimmed();
    if (!rest.startsWith('='))
        return {};
    const QByteArray quoted = rest.mid(1).trimmed();
    if (quoted.isEmpty() || (quoted[0] != '"' && quoted[0] != '\''))
        return {};
    const qsizetype close = quoted.indexOf(quoted[0], 1);
    return close < 0 ? QByteArray() : quoted.mid(1, close - 1);
}

} // namespace

MarkupScan::Encoding MarkupScan::encodingOf(const QByteArray &data, const QString &outsideEncoding)
{
    using B = std::initializer_list<uchar>;
    for (const B &utf32 : {B{0x00, 0x00, 0xFE, 0xFF}, B{0xFF, 0xFE, 0x00, 0x00}, B{0x00, 0x00, 0x00, 0x3C},
                           B{0x3C, 0x00, 0x00, 0x00}, B{0x00, 0x00, 0x3C, 0x00}, B{0x00, 0x3C, 0x00, 0x00}})
        if (startsWithBytes(data, utf32))
            throw XmlError(QStringLiteral("XML document in UTF-32 is not read"));
    if (startsWithBytes(data, {0x4C, 0x6F, 0xA7, 0x94}))
        throw XmlError(QStringLiteral("XML document in EBCDIC is not read"));
    if (startsWithBytes(data, {0xEF, 0xBB, 0xBF}))
        return {Form::Utf8, {}};
    if (startsWithBytes(data, {0xFE, 0xFF}) || startsWithBytes(data, {0x00, 0x3C, 0x00, 0x3F}))
        return {Form::Utf16Be, "UTF-16BE"};
    if (startsWithBytes(data, {0xFF, 0xFE}) || startsWithBytes(data, {0x3C, 0x00, 0x3F, 0x00}))
        return {Form::Utf16Le, "UTF-16LE"};

    const auto isUtf16 = [](const QByteArray &name) { return name.startsWith("UTF-16") || name == "UTF16"; };
    // Only a document without an encoding declaration of its own takes the outside one.
    QByteArray name = declaredEncoding(data).trimmed().toUpper();
    if (isUtf16(name))
        throw XmlError(QStringLiteral("XML document declares %1 but is not in UTF-16").arg(QString::fromLatin1(name)));
    if (name.isEmpty())
        name = outsideEncoding.trimmed().toLatin1().toUpper();
    if (name == "UTF-16BE")
        return {Form::Utf16Be, "UTF-16BE"};
    if (isUtf16(name))
        return {Form::Utf16Le, "UTF-16LE"};
    for (const char *singleByte : {"ISO-8859-", "ISO8859-", "ISO_8859-", "LATIN", "WINDOWS-125", "CP125"})
        if (name.startsWith(singleByte))
            return {Form::SingleByte, name};
    if (name == "US-ASCII" || name == "ASCII")
        return {Form::SingleByte, name};
    return {Form::Utf8, {}};
}

void MarkupScan::check(const QByteArray &data, const Encoding &encoding, const XmlLimits &limits)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    switch (encoding.form) {
    case Form::Utf8: scan<Utf8Units>(bytes, data.size(), limits); return;
    case Form::SingleByte: scan<SingleByteUnits>(bytes, data.size(), limits); return;
    case Form::Utf16Le:
    case Form::Utf16Be: {
        if (data.size() % 2)
            throw XmlError(QStringLiteral("XML document in UTF-16 of an odd number of bytes"));
        const bool bigEndian = encoding.form == Form::Utf16Be;
        std::u16string units(std::size_t(data.size() / 2), u'\0');
        for (std::size_t i = 0; i < units.size(); ++i) {
            const uchar high = bytes[bigEndian ? 2 * i : 2 * i + 1];
            const uchar low = bytes[bigEndian ? 2 * i + 1 : 2 * i];
            units[i] = char16_t(high << 8 | low);
        }
        scan<Utf16Units>(units.data(), qsizetype(units.size()), limits);
        return;
    }
    }
}

} // namespace zorva::soap::detail
