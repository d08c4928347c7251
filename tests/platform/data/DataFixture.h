#pragma once

#include "TestDatabase.h"

#include "data/Database.h"
#include "data/Query.h"

#include <gtest/gtest.h>

// A blank database of the backend under test, attached as "Data_Base"
// through the host's handle 1, with helpers to run fixture statements.
class DataFixture : public ::testing::Test {
protected:
    zorva::testsupport::TestDatabase host{zorva::testsupport::TestDatabase::Empty};
    zorva::data::Database db{QStringLiteral("Data_Base")};

    void SetUp() override { db.attach(1); }

    void exec(const QString &sql)
    {
        zorva::data::Query q(db);
        q.setSql(sql);
        q.execSql();
    }

    QVariant scalar(const QString &sql)
    {
        zorva::data::Query q(db);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }

    static bool postgres() { return zorva::testsupport::isPostgres(); }
};
