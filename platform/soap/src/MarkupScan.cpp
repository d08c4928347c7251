#include "MarkupScan.h"

#include "soap/SoapError.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A byte beyond ASCII is none of them: in a table of all 256, a byte is
// looked up without testing it first.
constexpr std::array<uchar, 256> asciiClasses()
{
    std::array<uchar, 256> classes{};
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

constexpr std::array<uchar, 256> AsciiClass = asciiClasses();

// Whether a unit is ASCII of the given classes.
template<class Unit>
[[gnu::always_inline]] inline bool isAscii(Unit c, uchar classes)
{
    if constexpr (sizeof(Unit) == 1)
        return AsciiClass[c] & classes;
    else
        return c < 0x80 && (AsciiClass[c] & classes);
}

// The end of a run of plain characters from p: ASCII that XML allows in
// text, other than '<', '&' and stop. The pass reads every byte of every
// answer, most of them in such runs: sixteen are tested at once where the
// processor can.
[[gnu::always_inline]] inline const uchar *plainEnd(const uchar *p, const uchar *end, uchar stop)
{
#if defined(__SSE2__)
    const __m128i lessThan = _mm_set1_epi8('<');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i stopping = _mm_set1_epi8(char(stop));
    const __m128i space = _mm_set1_epi8(' ');
    while (end - p >= 16) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Compared as signed, a byte beyond ASCII is below the space too.
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(units, lessThan), _mm_cmpeq_epi8(units, ampersand)),
                         _mm_or_si128(_mm_cmpeq_epi8(units, stopping), _mm_cmplt_epi8(units, space)));
        if (const int found = _mm_movemask_epi8(special))
            return p + std::countr_zero(unsigned(found));
        p += 16;
    }
#endif
    while (p < end && *p < 0x80 && (AsciiClass[*p] & Plain) && *p != stop)
        ++p;
    return p;
}

const char16_t *plainEnd(const char16_t *p, const char16_t *end, char16_t stop)
{
    while (p < end && *p < 0x80 && (AsciiClass[*p] & Plain) && *p != stop)
        ++p;
    return p;
}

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
        , m_open(std::size_t(std::max(0, limits.maxDepth)))
    {
        // An answer's names, as a rule: the table is not rebuilt as they come.
        m_ids.reserve(512);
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
        if (m_depth != 0)
            fail(QStringLiteral("element %1 not closed").arg(shown(innermost().name)));
    }

private:
    struct Open
    {
        View name;
        int declarations;
    };

    const Open &innermost() const { return m_open[m_depth - 1]; }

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

    [[gnu::always_inline]] static bool same(View a, View b)
    {
        return a.size() == b.size() && sameBytes(a.data(), b.data(), std::size_t(a.size()) * sizeof(Unit));
    }

    // Names and short texts: up to 32 bytes compared in place, by words
    // that overlap where the size is no multiple of theirs.
    [[gnu::always_inline]] static bool sameBytes(const void *a, const void *b, std::size_t size)
    {
        const auto bytes = [](const void *base, std::size_t at) { return static_cast<const char *>(base) + at; };
        const auto same = [&]<class Word>(Word, std::size_t at) {
            Word x, y;
            std::memcpy(&x, bytes(a, at), sizeof x);
            std::memcpy(&y, bytes(b, at), sizeof y);
            return x == y;
        };
        if (size > 32)
            return std::memcmp(a, b, size) == 0;
        if (size > 16)
            return same(quint64(), 0) && same(quint64(), 8) && same(quint64(), size - 16) && same(quint64(), size - 8);
        if (size >= 8)
            return same(quint64(), 0) && same(quint64(), size - 8);
        if (size >= 4)
            return same(quint32(), 0) && same(quint32(), size - 4);
        // Up to three: the first, the middle and the last.
        return size == 0
            || (*bytes(a, 0) == *bytes(b, 0) && *bytes(a, size / 2) == *bytes(b, size / 2)
                && *bytes(a, size - 1) == *bytes(b, size - 1));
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
    [[gnu::always_inline]] void character()
    {
        // Two bytes of UTF-8 always make a character XML allows.
        if constexpr (std::is_same_v<Units, Utf8Units>)
            if (*p >= 0xC2 && *p <= 0xDF && m_end - p > 1 && (p[1] & 0xC0) == 0x80) {
                p += 2;
                return;
            }
        const Unit *at = p;
        const char32_t code = *p < 0x80 ? char32_t(*p++) : Units::next(p, m_end);
        if (code < 0x20 ? code != '\t' && code != '\n' && code != '\r' : code >= 0x80 && !isXmlChar(code))
            refuseCharacter(code, at);
    }

    // NotEncoded included, which is no XML character either.
    [[noreturn]] Q_NEVER_INLINE void refuseCharacter(char32_t code, const Unit *at) const
    {
        if (code == NotEncoded)
            fail(QStringLiteral("bytes that are no character of the document's encoding"), at);
        fail(QStringLiteral("character U+%1, which XML does not allow,").arg(uint(code), 4, 16, QLatin1Char('0')), at);
    }

    [[gnu::always_inline]] bool skipBlanks()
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
    //
    // An answer repeats its names in the same order, record after record:
    // each distinct name keeps the one that followed it last time, and a
    // name that follows as before is known without hashing it. Texts (short
    // ones and namespaces) are kept beside the name they follow, out of the
    // sequence, so that a text that varies leaves the names' order intact.
    [[gnu::always_inline]] void remember(View name, const Unit *at, bool isText = false)
    {
        // An empty namespace adds nothing to the dictionary.
        if (name.isEmpty())
            return;
        const int expected = (isText ? m_textAfter : m_nameAfter)[std::size_t(m_last)];
        if (expected != 0 && same(m_known[std::size_t(expected)], name)) {
            if (!isText)
                m_last = expected;
            return;
        }
        rememberAnew(name, at, isText);
    }

    Q_NEVER_INLINE void rememberAnew(View name, const Unit *at, bool isText)
    {
        std::vector<int> &after = isText ? m_textAfter : m_nameAfter;
        int &id = m_ids[name];
        if (id == 0) {
            if (qsizetype(m_known.size()) > m_limits.maxNames)
                throw XmlError(QStringLiteral("XML document has more than %1 distinct names and short texts (line %2)")
                                   .arg(m_limits.maxNames)
                                   .arg(line(at)));
            id = int(m_known.size());
            m_known.push_back(name);
            m_nameAfter.push_back(0);
            m_textAfter.push_back(0);
        }
        after[std::size_t(m_last)] = id;
        if (!isText)
            m_last = id;
    }

    // Whether the units at p are those of name, followed by a character
    // that ends a name; read past them if so. Where name() would read the
    // same name, in one comparison.
    [[gnu::always_inline]] bool readName(View name)
    {
        const qsizetype size = name.size();
        if (size == 0 || m_end - p <= size || !sameBytes(p, name.data(), std::size_t(size) * sizeof(Unit)))
            return false;
        const Unit next = p[size];
        if (next >= 0x80 || isAscii(next, NameChar))
            return false;
        p += size;
        return true;
    }

    // A name at p that is the one that followed the last name before: read
    // and remembered at once.
    [[gnu::always_inline]] bool readExpectedName(View &name)
    {
        const int expected = m_nameAfter[std::size_t(m_last)];
        if (expected == 0)
            return false;
        const Unit *start = p;
        if (!readName(m_known[std::size_t(expected)]))
            return false;
        name = View(start, p - start);
        m_last = expected;
        return true;
    }

    [[gnu::always_inline]] void text()
    {
        const Unit *run = p;  // since the last reference: what libxml2 hands over at once
        while (p < m_end) {
            const Unit c = *p;
            if (isAscii(c, Plain)) {
                p = plainEnd(p + 1, m_end, Unit('<'));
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
    [[gnu::always_inline]] void shortText(const Unit *run, bool value = false)
    {
        const qsizetype length = p - run;
        if (length == 0
            || (length > 3 && (value || length >= 60 || !isBlank(*run) || !std::all_of(run, p, isBlank))))
            return;
        remember(View(run, length), run, true);
    }

    // The length of the reference to one of XML's five entities at p, or 0.
    [[gnu::always_inline]] qsizetype predefinedEntity() const
    {
        const qsizetype left = m_end - p;
        // The eight units after the '&' read as one word, where the document
        // holds them, and compared at once.
        if constexpr (sizeof(Unit) == 1 && std::endian::native == std::endian::little)
            if (left > 8) {
                quint64 word;
                std::memcpy(&word, p + 1, sizeof word);
                const auto ascii = [](const char *text) {
                    quint64 w = 0;
                    for (int i = 0; text[i]; ++i)
                        w |= quint64(uchar(text[i])) << (8 * i);
                    return w;
                };
                const quint64 three = word & 0xFFFFFF, four = word & 0xFFFFFFFF, five = word & 0xFFFFFFFFFF;
                if (three == ascii("lt;") || three == ascii("gt;"))
                    return 4;
                if (four == ascii("amp;"))
                    return 5;
                return five == ascii("quot;") || five == ascii("apos;") ? 6 : 0;
            }
        if (left < 4)
            return 0;
        const Unit a = p[1], b = p[2], c = p[3];
        if (b == 't' && c == ';' && (a == 'l' || a == 'g'))
            return 4;
        if (left >= 5 && a == 'a' && b == 'm' && c == 'p' && p[4] == ';')
            return 5;
        if (left >= 6 && p[5] == ';'
            && ((a == 'q' && b == 'u' && c == 'o' && p[4] == 't') || (a == 'a' && b == 'p' && c == 'o' && p[4] == 's')))
            return 6;
        return 0;
    }

    // "&#…;", "&#x…;" or one of XML's five entities; no other entity is
    // declared (a DOCTYPE is refused).
    [[gnu::always_inline]] void reference()
    {
        // As a rule one of XML's five entities: &lt; &gt; &amp; &quot; &apos;.
        if (const qsizetype known = predefinedEntity())
            p += known;
        else
            otherReference();
    }

    Q_NEVER_INLINE void otherReference()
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

    [[gnu::always_inline]] void markup()
    {
        const Unit *at = p;
        const Unit second = m_end - p > 1 ? p[1] : Unit(0);
        if (second == '/') {
            endTag();
        } else if (second != '!' && second != '?') {
            startTag();
        } else if (startsWith("<!--")) {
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

    [[gnu::always_inline]] void endTag()
    {
        const Unit *at = p;
        p += 2;
        // As a rule, the end tag of the element open.
        const bool closesOpen = m_depth != 0 && readName(innermost().name);
        const View closing = closesOpen ? View(at + 2, p - at - 2) : name();
        if (p < m_end && *p != '>')
            skipBlanks();
        if (closing.isEmpty() || p == m_end || *p != '>')
            fail(QStringLiteral("end tag not closed by '>'"), at);
        ++p;
        if (m_depth == 0)
            fail(QStringLiteral("end tag %1 without its start tag").arg(shown(closing)), at);
        if (!closesOpen && !same(innermost().name, closing))
            fail(QStringLiteral("end tag %1 where %2 ends").arg(shown(closing), shown(innermost().name)), at);
        m_inScope -= innermost().declarations;
        --m_depth;
    }

    [[gnu::always_inline]] void startTag()
    {
        const Unit *at = p++;
        View element;
        const bool elementKnown = readExpectedName(element);
        if (!elementKnown)
            element = name();
        if (element.isEmpty())
            fail(QStringLiteral("'<' that begins no element"), at);
        if (m_depth >= m_open.size())
            throw XmlError(QStringLiteral("XML document nests deeper than %1 levels").arg(m_limits.maxDepth));
        if (!elementKnown)
            remember(element, at);
        // As a rule closed at once.
        if (m_end - p > 1 && p[0] == '/' && p[1] == '>') {
            p += 2;
        } else if (p < m_end && *p == '>') {
            ++p;
            m_open[m_depth++] = {element, 0};
        } else {
            attributes(element, at);
        }
    }

    // The attributes of a start tag, up to its end.
    Q_NEVER_INLINE void attributes(View element, const Unit *at)
    {
        int attributes = 0;
        int declarations = 0;
        for (;;) {
            const bool separated = skipBlanks();
            if (p == m_end)
                fail(QStringLiteral("start tag %1 not closed").arg(shown(element)), at);
            if (*p == '>') {
                ++p;
                m_inScope += declarations;
                m_open[m_depth++] = {element, declarations};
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
            View attribute;
            const bool attributeKnown = readExpectedName(attribute);
            if (!attributeKnown)
                attribute = name();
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
                const Unit c = *p;
                if (isAscii(c, Plain))
                    p = plainEnd(p + 1, m_end, quote);
                else if (c == '<')
                    fail(QStringLiteral("'<' in the value of attribute %1 of %2").arg(shown(attribute), shown(element)));
                else if (c == '&')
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
            if (!attributeKnown)
                remember(attribute, at);
            if (equals(attribute, "xmlns") || (attribute.size() > 6 && equals(attribute.first(6), "xmlns:"))) {
                if (m_inScope + ++declarations > m_limits.maxNamespaces)
                    throw XmlError(QStringLiteral("XML element %1 on line %2 has more than %3 namespace declarations "
                                                  "in scope")
                                       .arg(shown(element))
                                       .arg(line(at))
                                       .arg(m_limits.maxNamespaces));
                remember(valueText, at, true);
            }
        }
    }

    const Unit *const m_begin;
    const Unit *const m_end;
    const Unit *p;
    const XmlLimits &m_limits;
    // The elements open, the innermost at m_depth - 1: as many places as
    // the depth allowed, so that opening one is a store.
    std::vector<Open> m_open;
    std::size_t m_depth = 0;
    int m_inScope = 0;
    // The distinct names and texts by number, from 1; per number, the name
    // and the text that followed it last (0 for none, and for the start).
    QHash<View, int> m_ids;
    std::vector<View> m_known{View()};
    std::vector<int> m_nameAfter{0};
    std::vector<int> m_textAfter{0};
    int m_last = 0;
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
