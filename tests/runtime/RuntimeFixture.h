#pragma once

#include "HostStatements.h"
#include "TestDatabase.h"

#include <runtime/Library.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include <gtest/gtest.h>

using zorva::testsupport::hostExec;
using zorva::testsupport::hostValue;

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
