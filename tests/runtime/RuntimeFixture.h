#pragma once

#include "TestDatabase.h"

#include <runtime/Library.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include <gtest/gtest.h>

// Statements on the host's own connection, for preparing and checking what
// the library sees. Statements without values run unprepared (PostgreSQL
// prepares no SET ROLE or ALTER).
inline void hostExec(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    if (values.isEmpty()) {
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return;
    }
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant &v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// The first column of the first row (null without rows).
inline QVariant hostValue(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

// A loaded library over a fresh host database whose connection is the
// host's handle 1; the library is unloaded after each test.
class LoadedLibrary : public ::testing::Test {
protected:
    LoadedLibrary() { zorva::runtime::libraryLoad(); }
    ~LoadedLibrary() override
    {
        zorva::runtime::LibExit();
        zorva::runtime::libraryUnload();
    }

    void hostExec(const QString &sql, const QVariantList &values = {}) { ::hostExec(host.db(), sql, values); }
    QVariant hostValue(const QString &sql) { return ::hostValue(host.db(), sql); }
    void handOver(const QString &name, const QString &value, int order)
    {
        hostExec(QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)"),
                 {name, value, order});
    }

    zorva::testsupport::TestDatabase host;
};
