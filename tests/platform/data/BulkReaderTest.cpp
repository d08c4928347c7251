#include "DataFixture.h"

#include "data/BulkReader.h"
#include "data/DataError.h"
#include "data/Field.h"

#include <bit>

using namespace zorva::data;

namespace {

// A query read below Qt SQL holds the same fields and values as one read
// through it.
class BulkReaderTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        exec(QStringLiteral("CREATE TABLE BULK_LIDO (ID INTEGER PRIMARY KEY, N NUMERIC(12,3), G NUMERIC(20,0), "
                            "U NUMERIC, F DOUBLE PRECISION, D DATE, T TIMESTAMP, S VARCHAR(40), C VARCHAR(20))"));
        const char *linhas[] = {
            "(1, 1234567.891, 12345678901234567890, 0.1000, 0.1, '2024-02-29', '2024-02-29 23:59:58', 'Ação', 'A')",
            "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "(3, -0.005, -1, -12.5, -1e-7, '0001-01-01', '9999-12-31 00:00:00', '', 'B')",
            "(4, 0, 99999999999999999999, 123456789012345678.25, 1e300, '2000-01-01', '2000-01-01 12:00:00', ' x ', 'C')",
        };
        for (const char *linha : linhas)
            exec(QStringLiteral("INSERT INTO BULK_LIDO VALUES ") + QLatin1String(linha));
    }

    static bool mesmo(const QVariant &a, const QVariant &b)
    {
        if (a.isNull() != b.isNull() || a.typeId() != b.typeId())
            return false;
        if (a.typeId() == QMetaType::Double)
            return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
        if (a.typeId() == QMetaType::QString)
            return a.toString().isNull() == b.toString().isNull() && a.toString() == b.toString();
        return a == b;
    }
};

TEST_F(BulkReaderTest, ReadsTheFieldsAndValuesQtSqlReads)
{
    const QString sql = QStringLiteral("SELECT ID, N, G, U, F, D, T, S, C, S || C AS JUNTO, COUNT(*) OVER () AS TOTAL "
                                       "FROM BULK_LIDO WHERE ID >= :DESDE AND C IS DISTINCT FROM :NAO ORDER BY ID");
    db.startTransaction();
    Query qt(db), abaixo(db);
    for (Query *q : {&qt, &abaixo}) {
        q->setSql(sql);
        q->paramByName(QStringLiteral("DESDE")).setValue(qint64(1));
        q->paramByName(QStringLiteral("NAO")).setValue(QStringLiteral("Z"));
    }
    abaixo.setReadBelowQt(true);
    qt.open();
    abaixo.open();
    ASSERT_EQ(abaixo.fieldCount(), qt.fieldCount());
    for (int i = 0; i < qt.fieldCount(); ++i) {
        SCOPED_TRACE(qt.field(i).fieldName().toStdString());
        EXPECT_EQ(abaixo.field(i).fieldName(), qt.field(i).fieldName());
        EXPECT_EQ(abaixo.field(i).dataType(), qt.field(i).dataType());
        EXPECT_EQ(abaixo.field(i).size(), qt.field(i).size());
        EXPECT_EQ(abaixo.field(i).scale(), qt.field(i).scale());
    }
    ASSERT_EQ(abaixo.recordCount(), 4);
    ASSERT_EQ(abaixo.recordCount(), qt.recordCount());
    for (int linha = 0; linha < qt.recordCount(); ++linha) {
        for (int i = 0; i < qt.fieldCount(); ++i) {
            const QVariant esperado = qt.valueAt(linha, i), lido = abaixo.valueAt(linha, i);
            EXPECT_TRUE(mesmo(lido, esperado)) << "row " << linha << " " << qt.field(i).fieldName().toStdString() << ": "
                                               << lido.toString().toStdString() << " ("
                                               << lido.typeName() << ") vs " << esperado.toString().toStdString()
                                               << " (" << esperado.typeName() << ")";
        }
    }
    // Decimals read as their exact text where the backend keeps every digit.
    if (postgres()) {
        EXPECT_EQ(abaixo.valueAt(3, 2).toString(), QStringLiteral("99999999999999999999"));
    }
    db.commit();
}

TEST_F(BulkReaderTest, AFailedReadLeavesTheTransactionUsable)
{
    db.startTransaction();
    exec(QStringLiteral("UPDATE BULK_LIDO SET C = 'Q' WHERE ID = 1"));
    Query q(db);
    q.setReadBelowQt(true);
    q.setSql(QStringLiteral("SELECT NADA FROM BULK_LIDO"));
    EXPECT_THROW(q.open(), DataError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT C FROM BULK_LIDO WHERE ID = 1")).toString(), QStringLiteral("Q"));
    db.commit();
}

} // namespace

TEST_F(BulkReaderTest, AStatementRunsAgainWithOtherValues)
{
    db.startTransaction();
    const auto leitor = db.bulkReader(QStringLiteral("SELECT ID, C FROM BULK_LIDO WHERE ID >= :DESDE AND ID <= :ATE ORDER BY ID"),
                                      {qint64(1), qint64(2)});
    const auto ler = [&] {
        QStringList lidos;
        leitor->read([&](QVector<QVariant> &&linha) { lidos << linha.at(0).toString() + u'=' + linha.at(1).toString(); });
        return lidos;
    };
    EXPECT_EQ(ler(), (QStringList{QStringLiteral("1=A"), QStringLiteral("2=")}));
    leitor->bind({qint64(3), QVariant()});
    EXPECT_TRUE(ler().isEmpty()); // ID <= NULL holds for none
    leitor->bind({qint64(3), qint64(4)});
    EXPECT_EQ(ler(), (QStringList{QStringLiteral("3=B"), QStringLiteral("4=C")}));
    EXPECT_EQ(leitor->columns().size(), 2u);
    db.commit();
}
