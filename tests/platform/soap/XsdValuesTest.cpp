// Lexical forms of the XML Schema values, checked once under a Brazilian
// locale: the wire never takes the decimal comma of the rest of the system.
#include "QtPrinters.h"

#include <soap/SoapError.h>
#include <soap/XsdDateTime.h>
#include <soap/XsdDecimal.h>
#include <soap/XsdLexical.h>
#include <soap/XsdVariant.h>

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

using namespace zorva::soap;

namespace {

// Switches the C locale (and Qt's default) to Brazilian Portuguese, or to any
// locale with a decimal comma, for the life of the object.
class DecimalCommaLocale
{
public:
    DecimalCommaLocale()
    {
        // The call with a null name only asks for the current locale. Its result may be
        // overwritten by the next setlocale, so it is copied into a string before any locale is
        // tried.
        m_saved = std::setlocale(LC_ALL, nullptr);
#ifdef ZORVA_TEST_LOCPATH
        // The directory of test locales is used only when the system has no suitable one.
        // m_setPath remembers this so that the destructor removes the variable only if it was set
        // here.
        if (!tryAll())
            ::setenv("LOCPATH", ZORVA_TEST_LOCPATH, 1), m_setPath = true;
#endif
        m_active = tryAll();
        // The default has to be read before it is replaced, or the destructor would restore the
        // Brazilian one.
        m_savedQt = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    ~DecimalCommaLocale()
    {
        std::setlocale(LC_ALL, m_saved.c_str());
        if (m_setPath)
            ::unsetenv("LOCPATH");
        QLocale::setDefault(m_savedQt);
    }
    bool active() const { return m_active; }

private:
    static bool tryAll()
    {
        for (const char *name : {"pt_BR.UTF-8", "pt_BR.utf8", "pt_BR", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
            // A name that setlocale accepts is not enough: the locale counts only if its decimal
            // point really is a comma. The first that fits stays set.
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',')
                return true;
        }
        return false;
    }
    std::string m_saved;
    QLocale m_savedQt;
    bool m_setPath = false;
    bool m_active = false;
};

struct IntCase
{
    const char *text;
    const char *type;  // int, long, short, unsignedByte
    bool valid;
    // Compared only when valid is true; the refused rows hold 0 as a filler.
    qint64 value;
};

// Each limit is tried from both sides where it matters, such as 2147483647 and 2147483648 for int.
// Blanks around the number, a plus sign and leading zeros are allowed, and -0 is a valid
// unsignedByte because its value is 0.
const IntCase intCases[] = {
    {"0", "int", true, 0},
    {"+17", "int", true, 17},
    {" -42 ", "int", true, -42},
    {"007", "int", true, 7},
    {"2147483647", "int", true, 2147483647},
    {"-2147483648", "int", true, -2147483648LL},
    {"2147483648", "int", false, 0},
    {"1.0", "int", false, 0},
    {"1,0", "int", false, 0},
    {"", "int", false, 0},
    {"-", "int", false, 0},
    {"12a", "int", false, 0},
    {"9223372036854775807", "long", true, std::numeric_limits<qint64>::max()},
    {"-9223372036854775808", "long", true, std::numeric_limits<qint64>::min()},
    {"9223372036854775808", "long", false, 0},
    {"32767", "short", true, 32767},
    {"-32769", "short", false, 0},
    {"255", "unsignedByte", true, 255},
    {"256", "unsignedByte", false, 0},
    {"-1", "unsignedByte", false, 0},
    {"-0", "unsignedByte", true, 0},
};

qint64 parseAs(const char *type, const QString &text)
{
    // Made a std::string so that the comparisons look at the characters and not at the pointers.
    // Any type not listed here is read as unsignedByte, so a new type in the table needs its own
    // branch.
    const std::string t = type;
    if (t == "int")
        return xsd::parseInt(text);
    if (t == "long")
        return xsd::parseLong(text);
    if (t == "short")
        return xsd::parseShort(text);
    return xsd::parseUnsignedByte(text);
}

} // namespace

TEST(XsdValues, LexicalTablesUnderADecimalCommaLocale)
{
    // The object must live to the end of the test, as every check below relies on its locale. Its
    // destructor also restores the old one when a skip or a failed assertion returns early.
    DecimalCommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is available; the tables ran under the C locale only";
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',');

    for (const IntCase &c : intCases) {
        SCOPED_TRACE(std::string(c.type) + " \"" + c.text + "\"");
        if (c.valid)
            EXPECT_EQ(parseAs(c.type, QString::fromLatin1(c.text)), c.value);
        else
            EXPECT_THROW(parseAs(c.type, QString::fromLatin1(c.text)), LexicalError);
    }

    // Doubles: the shortest text that reads back, with a point.
    const struct { double value; const char *text; } doubles[] = {
        {1.5, "1.5"}, {-0.1, "-0.1"}, {1e21, "1E+21"}, {0.0, "0"},
        {std::numeric_limits<double>::infinity(), "INF"}, {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    // Exact comparison is intended: the shortest text that reads back must give the same double,
    // with no rounding allowed for.
    for (const auto &d : doubles) {
        EXPECT_EQ(xsd::formatDouble(d.value), QLatin1String(d.text));
        EXPECT_EQ(xsd::parseDouble(QLatin1String(d.text)), d.value);
    }
    // NaN is not equal even to itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(xsd::parseDouble(QStringLiteral("NaN"))));
    EXPECT_EQ(xsd::parseDouble(QStringLiteral("+2.5e-3")), 0.0025);
    // The C library's strtod would accept inf and 0x10, and under this locale 1,5 as well; XML
    // Schema accepts none of them.
    for (const char *bad : {"1,5", "inf", "0x10", "", ".", "1.5.5", "e5"})
        EXPECT_THROW(xsd::parseDouble(QLatin1String(bad)), LexicalError) << bad;

    // Booleans.
    EXPECT_TRUE(xsd::parseBoolean(QStringLiteral("true")));
    EXPECT_TRUE(xsd::parseBoolean(QStringLiteral("1")));
    EXPECT_FALSE(xsd::parseBoolean(QStringLiteral(" false ")));
    EXPECT_FALSE(xsd::parseBoolean(QStringLiteral("0")));
    for (const char *bad : {"True", "yes", "", "2"})
        EXPECT_THROW(xsd::parseBoolean(QLatin1String(bad)), LexicalError) << bad;

    // Decimals keep their text exactly.
    for (const char *text : {"0", "123.4500", "-0.01", "+7", ".5", "5.", "12345678901234567890.123456789"})
        EXPECT_EQ(XsdDecimal(QLatin1String(text)).text(), QLatin1String(text));
    // An exponent and NaN are valid for a double but not for a decimal.
    for (const char *bad : {"1,5", "", "1e5", "--1", ".", "1.2.3", "NaN"})
        EXPECT_THROW(XsdDecimal(QLatin1String(bad)), LexicalError) << bad;
    // The second argument is the number of digits after the point: 12345 with 2 is 123.45. When
    // the number has too few digits, zeros are filled in, so -5 with 3 becomes -0.005.
    EXPECT_EQ(XsdDecimal::fromScaled(12345, 2).text(), QStringLiteral("123.45"));
    EXPECT_EQ(XsdDecimal::fromScaled(-5, 3).text(), QStringLiteral("-0.005"));
    // The smallest qint64 has no positive counterpart, so taking off the sign by negating it would
    // overflow.
    EXPECT_EQ(XsdDecimal::fromScaled(std::numeric_limits<qint64>::min(), 2).text(),
              QStringLiteral("-92233720368547758.08"));

    // Date-times keep fraction and zone as written.
    for (const char *text : {"2024-02-29T23:59:59", "2024-01-31T08:00:00.1230Z", "1999-12-31T12:00:00-03:00",
                             "2024-06-01T24:00:00", "-0044-03-15T12:00:00+14:00"})
        EXPECT_EQ(XsdDateTime::parse(QLatin1String(text)).text(), QLatin1String(text));
    // Among these, 2023 has no 29 February, hour 24 is valid only as 24:00:00, an offset may not
    // exceed 14:00, a point needs digits after it and a year needs at least four.
    for (const char *bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01 00:00:00", "2024-01-01",
                            "2024-01-01T24:00:01", "2024-01-01T10:00:00+15:00", "2024-01-01T10:00:00.",
                            "24-01-01T10:00:00", "2024-01-01T10:60:00"})
        EXPECT_THROW(XsdDateTime::parse(QLatin1String(bad)), LexicalError) << bad;
    const XsdDateTime offset = XsdDateTime::parse(QStringLiteral("2024-05-10T14:30:00-03:00"));
    // Three hours behind UTC, 14:30 is 17:30 in UTC.
    EXPECT_EQ(offset.toQDateTime().toUTC(), QDateTime(QDate(2024, 5, 10), QTime(17, 30), Qt::UTC));
    EXPECT_EQ(XsdDateTime::fromQDateTime(QDateTime(QDate(2024, 5, 10), QTime(17, 30, 0, 250), Qt::UTC)).text(),
              QStringLiteral("2024-05-10T17:30:00.250Z"));

    // Base64.
    EXPECT_EQ(xsd::formatBase64(QByteArray("\x00\xff\x10", 3)), QStringLiteral("AP8Q"));
    EXPECT_EQ(xsd::parseBase64(QStringLiteral("AP8Q\n")), QByteArray("\x00\xff\x10", 3));
    // An incomplete group of four, a character outside the alphabet and more padding than a group
    // can have.
    for (const char *bad : {"AP8", "AP*Q", "A==="})
        EXPECT_THROW(xsd::parseBase64(QLatin1String(bad)), LexicalError) << bad;

    // Variants travel with their XML Schema type.
    const struct { XsdVariant value; const char *type; const char *text; } variants[] = {
        {XsdVariant(true), "boolean", "true"},
        {XsdVariant(42), "int", "42"},
        {XsdVariant(qint64(1) << 40), "long", "1099511627776"},
        {XsdVariant(2.25), "double", "2.25"},
        {XsdVariant(QStringLiteral("São Paulo")), "string", "São Paulo"},
        {XsdVariant(QByteArray("ab")), "base64Binary", "YWI="},
        {XsdVariant(XsdDateTime::parse(QStringLiteral("2024-01-02T03:04:05Z"))), "dateTime", "2024-01-02T03:04:05Z"},
    };
    // Each value is checked in both directions: its type name and text, and then the value built
    // again from these two. The long row, 2 to the power of 40, does not fit an int.
    for (const auto &v : variants) {
        EXPECT_EQ(v.value.xsdTypeName(), QLatin1String(v.type));
        EXPECT_EQ(v.value.lexical(), QString::fromUtf8(v.text));
        EXPECT_EQ(XsdVariant::fromLexical(QLatin1String(v.type), QString::fromUtf8(v.text)), v.value) << v.type;
    }
    // A decimal must keep its final zero; passing through a double would give 1.1.
    EXPECT_EQ(XsdVariant::fromLexical(QStringLiteral("decimal"), QStringLiteral("1.10")).toString(),
              QStringLiteral("1.10"));
}
