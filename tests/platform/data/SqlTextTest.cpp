/*
 * Exercises the SQL text helpers: finding placeholders in a statement, deciding whether it holds
 * any SQL, folding field names, and converting dates and times to and from their stored text. The
 * tests pass literal input to free functions and compare the results, so they need no database and
 * share no state. Parsing is tried on text where a colon does not start a placeholder, and the
 * date functions are joined by a round trip from writer to reader.
 */
#include "SqlText.h"

#include <gtest/gtest.h>

using namespace zorva::data;

namespace {

TEST(SqlText, PlaceholdersSkipLiteralsCommentsAndCasts)
{
    const auto st = sqltext::parse(QStringLiteral(
        "SELECT ':no', \"a:b\", x::text /* :neither */ FROM t -- :nor\nWHERE a = :Empresa AND (b = :empresa OR c = :1)"));
    // The list keeps order, case and repeats, one entry for each of the three question marks
    // counted below. parameterNames instead merges names that differ only in case, so :x and :X
    // give one entry, spelled as first met.
    EXPECT_EQ(st.placeholders, (QStringList{QStringLiteral("Empresa"), QStringLiteral("empresa"), QStringLiteral("1")}));
    EXPECT_FALSE(st.text.contains(QLatin1String("neither")));
    EXPECT_FALSE(st.text.contains(QLatin1String("nor")));
    EXPECT_TRUE(st.text.contains(QLatin1String("':no'")));
    EXPECT_TRUE(st.text.contains(QLatin1String("x::text")));
    EXPECT_EQ(st.text.count(u'?'), 3);
    EXPECT_EQ(sqltext::parameterNames(QStringLiteral("a = :x or b = :X or c = :y")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

TEST(SqlText, CommentOnlyStatementIsBlank)
{
    EXPECT_TRUE(sqltext::parse(QStringLiteral("/* inserido para permitir alterar */")).isBlank());
    EXPECT_TRUE(sqltext::parse(QStringLiteral("  -- nada\n")).isBlank());
    EXPECT_FALSE(sqltext::parse(QStringLiteral("/* x */ DELETE FROM t")).isBlank());
}

TEST(SqlText, FieldNamesFollowTheOriginalDatabase)
{
    EXPECT_EQ(sqltext::fieldNameOf(QStringLiteral("codigo_empresa")), QStringLiteral("CODIGO_EMPRESA"));
    EXPECT_EQ(sqltext::fieldNameOf(QStringLiteral("NOME")), QStringLiteral("NOME"));
    EXPECT_EQ(sqltext::fieldNameOf(QStringLiteral("Razão Social")), QStringLiteral("Razão Social"));
    EXPECT_EQ(sqltext::fieldNameOf(QStringLiteral("Codigo")), QStringLiteral("Codigo"));
}

TEST(SqlText, StoredDatesAndTimesAreRead)
{
    struct Case {
        const char *text;
        QDateTime expected; // invalid: not a date
    };
    // The clock reading is kept as written: +02 shifts nothing. An impossible day or hour, or a
    // one-digit month, gives an invalid QDateTime.
    const Case cases[] = {
        {"2024-05-06", QDateTime(QDate(2024, 5, 6), QTime(0, 0))},
        {" 2024-05-06 07:08:09 ", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))},
        {"2024-05-06T07:08:09.123+02", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123))},
        {"2024-05-06 07:08", QDateTime(QDate(2024, 5, 6), QTime(7, 8))},
        {"2024-02-30 00:00:00", QDateTime()},
        {"2024-05-06 25:00:00", QDateTime()},
        {"2024-5-06", QDateTime()},
        {"20x4-05-06", QDateTime()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sqltext::parseStoredDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(SqlText, BoundDatesAndTimesAreWrittenAsStored)
{
    // Year 987 must be padded to 0987 and 67 ms to .067. The round trip needs the milliseconds
    // flag, since without it the 67 ms would be lost.
    const QDateTime stamp(QDate(987, 1, 2), QTime(3, 4, 5, 67));
    EXPECT_EQ(sqltext::storedDateTimeText(stamp, false), QStringLiteral("0987-01-02 03:04:05"));
    EXPECT_EQ(sqltext::storedDateTimeText(stamp, true), QStringLiteral("0987-01-02 03:04:05.067"));
    EXPECT_EQ(sqltext::storedDateText(QDate(2024, 12, 31)), QStringLiteral("2024-12-31"));
    EXPECT_EQ(sqltext::storedTimeText(QTime(23, 59, 58)), QStringLiteral("23:59:58"));
    EXPECT_EQ(sqltext::parseStoredDateTime(sqltext::storedDateTimeText(stamp, true)), stamp);
}

} // namespace
