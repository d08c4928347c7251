#include "SqlText.h"

#include <gtest/gtest.h>

using namespace zorva::data;

namespace {

TEST(SqlText, PlaceholdersSkipLiteralsCommentsAndCasts)
{
    const auto st = sqltext::parse(QStringLiteral(
        "SELECT ':no', \"a:b\", x::text /* :neither */ FROM t -- :nor\nWHERE a = :Empresa AND (b = :empresa OR c = :1)"));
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

} // namespace
