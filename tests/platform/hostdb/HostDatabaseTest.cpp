#include "TestDatabase.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using zorva::testsupport::TestDatabase;

TEST(HostDatabase, EmptyDatabaseOpens)
{
    TestDatabase t(TestDatabase::Empty);
    QSqlQuery q(t.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}
