/*
 * Pins how numbers and dates turn into Brazilian text and back: point for thousands, comma for
 * decimals, day before month. Formatting takes a mask and a value, either a double or exact
 * decimal text, while parsing takes the text alone and throws DataError for what it can't read.
 */
#include "data/DataError.h"
#include "data/FormatFloat.h"

#include <gtest/gtest.h>

using namespace zorva::data;

namespace {

struct FloatCase {
    const char *format;
    double value;
    const char *expected;
};

TEST(FormatFloat, BrazilianSettings)
{
    const FloatCase cases[] = {
        {",#0.000", 1234.5, "1.234,500"},
        {",#0.000", 0, "0,000"},
        {",#0.000", -1234567.0005, "-1.234.567,001"},
        {"#,##0.00", 1234.567, "1.234,57"},
        {"#,##0.00", -0.5, "-0,50"},
        {"#,##0.00", 0.004, "0,00"},
        {"#,##0.000", 999999.9996, "1.000.000,000"},
        {"Total:,0", 1234, "Total:1.234"},
        {"Total:,0", 0, "Total:0"},
        {"0.##", 2.5, "2,5"},
        {"0.##", 2, "2"},
        {"#.##", 0.25, ",25"},
        {"000", 7, "007"},
        {"0.00;(0.00);zero", -3.5, "(3,50)"},
        {"0.00;(0.00);zero", 0, "zero"},
        {"\"R$ \"#,##0.00", 10, "R$ 10,00"},
        {"", 1234.5, "1234,5"},
        {"", -0.1, "-0,1"},
    };
    for (const FloatCase &c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected))
            << c.format << " " << c.value;
}

TEST(FormatFloat, ExactDecimalTextKeepsEveryDigit)
{
    // Twenty digits are more than a double holds exactly, so the value stays text throughout.
    EXPECT_EQ(formatDecimal(QStringLiteral("0"), QStringLiteral("12345678901234567890")), QStringLiteral("12345678901234567890"));
    EXPECT_EQ(formatDecimal(QStringLiteral(",0"), QStringLiteral("12345678901234567890")),
              QStringLiteral("12.345.678.901.234.567.890"));
    // half away from zero on the decimal digits, not on a binary double
    EXPECT_EQ(formatDecimal(QStringLiteral("0.00"), QStringLiteral("1.005")), QStringLiteral("1,01"));
    EXPECT_EQ(formatDecimal(QStringLiteral("0.00"), QStringLiteral("-1.005")), QStringLiteral("-1,01"));
}

TEST(FormatDateTime, PlatformTokens)
{
    const QDateTime at(QDate(2024, 2, 9), QTime(7, 5, 3));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy"), at), QStringLiteral("09/02/2024"));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), at), QStringLiteral("09/02/2024 07:05:03"));
    // After hh, mm means minutes (05); between dd and yyyy it is the month (02).
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:mm"), at), QStringLiteral("07:05"));
    // With no mask the time is written too, unless it is midnight.
    EXPECT_EQ(formatDateTime(QString(), at), QStringLiteral("09/02/2024 07:05:03"));
    EXPECT_EQ(formatDateTime(QString(), QDateTime(QDate(2024, 2, 9), QTime(0, 0))), QStringLiteral("09/02/2024"));
}

TEST(TextConversion, DecimalCommaAndShortDate)
{
    EXPECT_DOUBLE_EQ(textToFloat(QStringLiteral(" 1234,5 ")), 1234.5);
    EXPECT_DOUBLE_EQ(textToFloat(QStringLiteral("-0,25")), -0.25);
    // Thousands points are refused on input, although formatFloat writes them.
    for (const char *bad : {"", "abc", "1.234,5", "1,2,3"})
        EXPECT_THROW(textToFloat(QString::fromLatin1(bad)), DataError) << bad;
    EXPECT_EQ(textToDateTime(QStringLiteral("31/12/2023")), QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    EXPECT_EQ(textToDateTime(QStringLiteral("01/02/2024 10:11:12")), QDateTime(QDate(2024, 2, 1), QTime(10, 11, 12)));
    // A day the month doesn't have throws; it is not carried over into March.
    EXPECT_THROW(textToDateTime(QStringLiteral("31/02/2024")), DataError);
}

} // namespace
