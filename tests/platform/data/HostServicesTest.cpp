/*
 * Runs the data layer against a test copy of the host's tables and checks what it asks of the
 * server: sequence values, the current time and column classes. Each test attaches a fresh
 * Database object to the test database first. Sequence checks are relative to the first value
 * drawn, so they hold wherever the sequence starts.
 */
#include "TestDatabase.h"

#include "data/DataError.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Query.h"

#include <gtest/gtest.h>

using namespace zorva::data;
using zorva::testsupport::TestDatabase;

namespace {

// The layer over the host's schema: sequences, the server clock and the
// classes of the host's columns, the same on both backends.
class HostServicesTest : public ::testing::Test {
protected:
    // Declared before db, so it is set up first and torn down last, after the connection object is
    // gone.
    TestDatabase host{TestDatabase::HostSchema};
    Database db{QStringLiteral("Data_Base")};

    void SetUp() override { db.attach(1); }
};

TEST_F(HostServicesTest, SequencesGiveConsecutiveValuesInsideTransactions)
{
    const qlonglong first = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_ROMANEIO"));
    // Spaces around the name and its letter case don't matter: this is the same sequence, one
    // value on.
    EXPECT_EQ(db.nextValue(QStringLiteral("  zorva_ven.sq_romaneio ")), first + 1);
    db.startTransaction();
    Query broken(db);
    broken.setSql(QStringLiteral("SELECT nada FROM zorva_ven.romaneio"));
    // PostgreSQL by itself refuses further statements in a transaction after an error, so the
    // layer must contain this failure for the next draw to work.
    EXPECT_THROW(broken.open(), DataError);
    EXPECT_EQ(db.nextValue(QStringLiteral("ZORVA_VEN.SQ_ROMANEIO")), first + 2); // the transaction goes on
    db.commit();
    // The statement kept for the sequence goes with the connection.
    db.close();
    // A statement held over from the closed connection would fail here; the draw must work again
    // and go on at first + 3.
    db.attach(1);
    EXPECT_EQ(db.nextValue(QStringLiteral("ZORVA_VEN.SQ_ROMANEIO")), first + 3);
    // Caught by hand because the message must name the sequence; DataError alone would not show
    // that.
    try {
        db.nextValue(QStringLiteral("ZORVA_VEN.SQ_NAO_EXISTE"));
        FAIL() << "a sequence that does not exist gave a value";
    } catch (const DataError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("ZORVA_VEN.SQ_NAO_EXISTE"))) << e.message().toStdString();
    }
    EXPECT_THROW(db.nextValue(QStringLiteral("x; DROP TABLE y")), DataError);
}

TEST_F(HostServicesTest, ABlockOfValuesIsDrawnInOneStatement)
{
    const qlonglong first = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_ROMANEIO"));
    db.startTransaction();
    // The block moves the sequence on by exactly its length: 4 values take first + 1 to first + 4,
    // and the next single draw gives first + 5.
    const std::vector<qint64> block = db.nextValues(QStringLiteral(" zorva_ven.SQ_ROMANEIO "), 4);
    db.commit();
    EXPECT_EQ(block, (std::vector<qint64>{first + 1, first + 2, first + 3, first + 4}));
    EXPECT_EQ(db.nextValue(QStringLiteral("ZORVA_VEN.SQ_ROMANEIO")), first + 5);
    // Asking for no values is no error and gives an empty list.
    EXPECT_TRUE(db.nextValues(QStringLiteral("ZORVA_VEN.SQ_ROMANEIO"), 0).empty());
    EXPECT_THROW(db.nextValues(QStringLiteral("ZORVA_VEN.SQ_NAO_EXISTE"), 3), MissingSequenceError);
    EXPECT_THROW(db.nextValues(QStringLiteral("x; DROP TABLE y"), 3), DataError);
}

TEST_F(HostServicesTest, ServerClock)
{
    Query freeze(db);
    // Pins the test database's clock, so the times below can be compared to the second.
    freeze.setSql(QStringLiteral("SELECT set_test_sysdate(:agora) AS X"));
    freeze.paramByName(QStringLiteral("agora")).setAsString(QStringLiteral("2024-05-06 07:08:09"));
    freeze.open();
    EXPECT_EQ(db.serverDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    Query today(db);
    // The date expression drops the time of day: 07:08:09 comes back as midnight of the same date.
    today.setSql(QStringLiteral("SELECT %1 AS HOJE").arg(db.dialect().serverDateExpression()));
    today.open();
    EXPECT_EQ(today.field(0).asDateTime(), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
}

TEST_F(HostServicesTest, HostColumnsHaveTheSameClassOnBothBackends)
{
    Query q(db);
    // No row can match, so the classes have to come from the column declarations and not from
    // values.
    q.setSql(QStringLiteral("SELECT * FROM zorva_ven.importacao_produto_item WHERE 1 = 0"));
    q.open();
    // In the table below size is nonzero only for text and scale is -1 for all but Bcd.
    struct Expect {
        const char *field;
        FieldType type;
        int size;
        int scale;
    };
    const Expect expected[] = {
        {"ID_IMPORTACAO_PRODUTO_ITEM", FieldType::Integer, 0, -1},
        {"NUMERO_CAIXA", FieldType::String, 25, -1},
        {"DATA_PRODUCAO", FieldType::DateTime, 0, -1},
        {"PESO_LIQUIDO", FieldType::Bcd, 0, 3},
        {"SERIE", FieldType::Integer, 0, -1},
    };
    for (const Expect &e : expected) {
        const Field &f = q.fieldByName(QString::fromLatin1(e.field));
        // Compared by name so that a failure prints readable types.
        EXPECT_EQ(fieldTypeName(f.dataType()), fieldTypeName(e.type)) << e.field;
        EXPECT_EQ(f.size(), e.size) << e.field;
        EXPECT_EQ(f.scale(), e.scale) << e.field;
    }
}

} // namespace
