/*
 * Reads the same rows twice, once through Query over Qt SQL and once through the reader that
 * db.bulkReader() returns, and compares columns and values field by field. SetUp() fills one table
 * with four rows, and the tests change it only inside their own transactions. A reader takes its
 * values when it is made or through a later bind call, and read() then hands each row to a
 * callback. The remaining tests cover a failed read inside a transaction, UTF-8 texts bound as
 * views, and one reader run several times with new values.
 */
#include "DataFixture.h"

#include "data/BulkReader.h"
#include "data/DataError.h"
#include "data/Dialect.h"
#include "data/Field.h"

#include <bit>

using namespace zorva::data;

namespace {

// A result read below Qt SQL holds the same fields and values as one read
// through it.
class BulkReaderTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // N, G and U are three kinds of NUMERIC: with decimals, with scale 0, and with no
        // precision given, so a reader cannot treat all numbers alike.
        exec(QStringLiteral("CREATE TABLE BULK_LIDO (ID INTEGER PRIMARY KEY, N NUMERIC(12,3), G NUMERIC(20,0), "
                            "U NUMERIC, F DOUBLE PRECISION, D DATE, T TIMESTAMP, S VARCHAR(40), C VARCHAR(20))"));
        // Row 2 is NULL in every column but the key. Row 3 has an empty text in S, which must stay
        // apart from that NULL. Row 4 holds twenty nines in G, more than a 64-bit integer can
        // take, and a text with blanks on both sides that must not be trimmed.
        const char *linhas[] = {
            "(1, 1234567.891, 12345678901234567890, 0.1000, 0.1, '2024-02-29', '2024-02-29 23:59:58', 'Ação', 'A')",
            "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "(3, -0.005, -1, -12.5, -1e-7, '0001-01-01', '9999-12-31 00:00:00', '', 'B')",
            "(4, 0, 99999999999999999999, 123456789012345678.25, 1e300, '2000-01-01', '2000-01-01 12:00:00', ' x ', 'C')",
        };
        for (const char *linha : linhas)
            exec(QStringLiteral("INSERT INTO BULK_LIDO VALUES ") + QLatin1String(linha));
    }

    // Stricter than QVariant's own comparison: nullness and type must agree before the values are
    // looked at, so an integer 1 and a double 1.0 count as different.
    static bool mesmo(const QVariant &a, const QVariant &b)
    {
        if (a.isNull() != b.isNull() || a.typeId() != b.typeId())
            return false;
        // Doubles are compared by their bits, so a value off in its last digit fails, and so does
        // 0.0 against -0.0, which == would accept.
        if (a.typeId() == QMetaType::Double)
            return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
        // Qt's == holds a null QString equal to an empty one, so the null flag of the texts is
        // compared separately.
        if (a.typeId() == QMetaType::QString)
            return a.toString().isNull() == b.toString().isNull() && a.toString() == b.toString();
        return a == b;
    }
};

TEST_F(BulkReaderTest, ReadsTheFieldsAndValuesQtSqlReads)
{
    // IS DISTINCT FROM keeps row 2, whose C is NULL; with <> the comparison would give NULL and
    // drop it. JUNTO and TOTAL are computed columns with no table column behind them, and TOTAL is
    // 4 on each row.
    const QString sql = QStringLiteral("SELECT ID, N, G, U, F, D, T, S, C, S || C AS JUNTO, COUNT(*) OVER () AS TOTAL "
                                       "FROM BULK_LIDO WHERE ID >= :DESDE AND C IS DISTINCT FROM :NAO ORDER BY ID");
    db.startTransaction();
    Query qt(db);
    qt.setSql(sql);
    qt.paramByName(QStringLiteral("DESDE")).setValue(qint64(1));
    qt.paramByName(QStringLiteral("NAO")).setValue(QStringLiteral("Z"));
    qt.open();
    // The reader takes its values by position, in the order the parameters stand in the statement:
    // 1 for :DESDE, then Z for :NAO.
    const auto leitor = db.bulkReader(sql, {qint64(1), QStringLiteral("Z")});
    std::vector<QVector<QVariant>> lidas;
    leitor->read([&](QVector<QVariant> &&linha) { lidas.push_back(std::move(linha)); });

    // Columns named and typed as the query names and types them (a column
    // the backend leaves untyped, the query types by its values).
    const std::vector<BulkReader::Column> &colunas = leitor->columns();
    // A fatal check, since the loop below indexes colunas by the query's field count.
    ASSERT_EQ(int(colunas.size()), qt.fieldCount());
    for (int i = 0; i < qt.fieldCount(); ++i) {
        SCOPED_TRACE(qt.field(i).fieldName().toStdString());
        const BulkReader::Column &c = colunas[size_t(i)];
        EXPECT_EQ(c.name.toUpper(), qt.field(i).fieldName().toUpper());
        if (c.type != FieldType::Unknown)
            EXPECT_EQ(c.type, qt.field(i).dataType());
        EXPECT_EQ(c.size, qt.field(i).size());
        EXPECT_EQ(c.scale, qt.field(i).scale());
    }
    // Values in the driver's form, which the dialect makes into the query's.
    ASSERT_EQ(lidas.size(), 4u);
    ASSERT_EQ(int(lidas.size()), qt.recordCount());
    for (int linha = 0; linha < qt.recordCount(); ++linha) {
        for (int i = 0; i < qt.fieldCount(); ++i) {
            const Field &campo = qt.field(i);
            const QVariant esperado = qt.valueAt(linha, i);
            const QVariant lido = db.dialect().fromDriver(lidas[size_t(linha)][i], campo.dataType(), campo.scale());
            EXPECT_TRUE(mesmo(lido, esperado)) << "row " << linha << " " << campo.fieldName().toStdString() << ": "
                                               << lido.toString().toStdString() << " ("
                                               << lido.typeName() << ") vs " << esperado.toString().toStdString()
                                               << " (" << esperado.typeName() << ")";
        }
    }
    // Decimals read as their exact text where the backend keeps every digit.
    if (postgres()) {
        // Index 3 is the row with ID 4 and index 2 is column G.
        EXPECT_EQ(lidas[3][2].toString(), QStringLiteral("99999999999999999999"));
    }
    db.commit();
}

TEST_F(BulkReaderTest, AFailedReadLeavesTheTransactionUsable)
{
    db.startTransaction();
    exec(QStringLiteral("UPDATE BULK_LIDO SET C = 'Q' WHERE ID = 1"));
    // The missing column raises the error after an update in the same transaction. That update
    // must still be there to read afterwards, and the commit must go through.
    EXPECT_THROW(db.bulkReader(QStringLiteral("SELECT NADA FROM BULK_LIDO"), {})->read([](QVector<QVariant> &&) {}),
                 DataError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT C FROM BULK_LIDO WHERE ID = 1")).toString(), QStringLiteral("Q"));
    db.commit();
}

} // namespace

TEST_F(BulkReaderTest, TextsInUtf8AreBoundWhereTheyLie)
{
    db.startTransaction();
    exec(QStringLiteral("UPDATE BULK_LIDO SET S = 'Ação' WHERE ID = 1"));
    // Made without values; each turn of the loop binds both texts before it reads.
    const auto leitor = db.bulkReader(QStringLiteral("SELECT ID FROM BULK_LIDO WHERE S = :S OR C = :C ORDER BY ID"), {});
    // The cases hold views into this array, so it has to outlive every read below.
    const QByteArray acao = QStringLiteral("Ação").toUtf8();
    // In the first case the first text finds row 1 by S and C finds row 4 by its own column. In
    // the second only S matches, blanks included, since no row has Z in C.
    const std::pair<QList<QByteArrayView>, QList<qint64>> casos[] = {
        {{acao, "C"}, {1, 4}},
        {{" x ", "Z"}, {4}},
        // An empty text is NULL: it is not the third row's empty text.
        {{"", "A"}, {1}},
    };
    for (const auto &[textos, ids] : casos) {
        leitor->bindUtf8Texts(textos);
        QList<qint64> lidos;
        leitor->read([&](QVector<QVariant> &&linha) { lidos << linha.at(0).toLongLong(); });
        EXPECT_EQ(lidos, ids);
    }
    db.commit();
}

TEST_F(BulkReaderTest, AStatementRunsAgainWithOtherValues)
{
    db.startTransaction();
    const auto leitor = db.bulkReader(QStringLiteral("SELECT ID, C FROM BULK_LIDO WHERE ID >= :DESDE AND ID <= :ATE ORDER BY ID"),
                                      {qint64(1), qint64(2)});
    const auto ler = [&] {
        QStringList lidos;
        // A NULL turns into an empty text here, which is why row 2 reads as "2=".
        leitor->read([&](QVector<QVariant> &&linha) { lidos << linha.at(0).toString() + u'=' + linha.at(1).toString(); });
        return lidos;
    };
    EXPECT_EQ(ler(), (QStringList{QStringLiteral("1=A"), QStringLiteral("2=")}));
    // The same reader is bound again after a full read, then once more after a read that gave no
    // rows; neither may leave anything behind for the next run.
    leitor->bind({qint64(3), QVariant()});
    EXPECT_TRUE(ler().isEmpty()); // ID <= NULL holds for none
    leitor->bind({qint64(3), qint64(4)});
    EXPECT_EQ(ler(), (QStringList{QStringLiteral("3=B"), QStringLiteral("4=C")}));
    EXPECT_EQ(leitor->columns().size(), 2u);
    db.commit();
}
