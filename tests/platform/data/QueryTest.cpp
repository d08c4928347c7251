/*
 * Runs Query against a real table on SQLite or PostgreSQL and checks that both give the same field
 * classes, values and parameter handling. A query gets its text, then its parameter values by
 * name, and then open() for rows or execSql() for changes. Where the backends truly differ, a test
 * picks the column type or skips itself. Later tests cover repeated execution, binary columns and
 * when a result may be edited.
 */
#include "DataFixture.h"

#include "data/DataError.h"

using namespace zorva::data;

namespace {

class QueryTest : public DataFixture {
protected:
    // The base set-up has to come first, since exec() needs its database. The columns are chosen
    // to cover the field classes, among them a NUMERIC(20) that is too wide for a 64-bit integer.
    void SetUp() override
    {
        DataFixture::SetUp();
        exec(QStringLiteral("CREATE TABLE item ("
                            " id INTEGER PRIMARY KEY,"
                            " codigo NUMERIC(10),"
                            " nome VARCHAR(40),"
                            " observacao TEXT,"
                            " peso NUMERIC(15,3),"
                            " fator DOUBLE PRECISION,"
                            " id_pallet NUMERIC(20),"
                            " data_producao DATE,"
                            " criado TIMESTAMP)"));
    }
};

TEST_F(QueryTest, FieldClassesByDeclaredTypeOnBothBackends)
{
    exec(QStringLiteral("INSERT INTO item (id, codigo, nome, observacao, peso, fator, data_producao, criado) "
                        "VALUES (1, 10, 'caixa', 'texto', 1.5, 0.25, '2024-01-31', '2024-01-31 10:20:30')"));
    Query q(db);
    // The last two columns are computed, so no table declaration gives their type.
    q.setSql(QStringLiteral("SELECT i.*, i.peso * 2 AS dobro, COUNT(*) OVER () AS total FROM item i"));
    q.open();
    struct Expect {
        const char *field;
        FieldType type;
        int size;
        const char *text;
    };
    // A NUMERIC without decimals is Integer while it fits 64 bits, as NUMERIC(10) does;
    // NUMERIC(20) becomes Bcd, as does one with decimals. Text of unlimited length has size 0, and
    // the null ID_PALLET reads as empty text.
    const Expect expected[] = {
        {"ID", FieldType::Integer, 0, "1"},
        {"CODIGO", FieldType::Integer, 0, "10"},
        {"NOME", FieldType::String, 40, "caixa"},
        {"OBSERVACAO", FieldType::String, 0, "texto"},
        {"PESO", FieldType::Bcd, 0, "1,5"},
        {"FATOR", FieldType::Float, 0, "0,25"},
        {"ID_PALLET", FieldType::Bcd, 0, ""},
        {"DATA_PRODUCAO", FieldType::DateTime, 0, "31/01/2024"},
        {"CRIADO", FieldType::DateTime, 0, "31/01/2024 10:20:30"},
        {"TOTAL", FieldType::Integer, 0, "1"},
    };
    for (const Expect &e : expected) {
        // Looked up in lower case on purpose: names match in either case, though fieldName()
        // reports capitals.
        const Field &f = q.fieldByName(QString::fromLatin1(e.field).toLower());
        EXPECT_EQ(fieldTypeName(f.dataType()), fieldTypeName(e.type)) << e.field;
        EXPECT_EQ(f.size(), e.size) << e.field;
        EXPECT_EQ(f.asString(), QString::fromUtf8(e.text)) << e.field;
    }
    EXPECT_EQ(q.fieldByName(QStringLiteral("PESO")).scale(), 3);
    // Only asked to be numeric, without naming a class; its value is 1.5 * 2 = 3.
    EXPECT_TRUE(isNumeric(q.fieldByName(QStringLiteral("DOBRO")).dataType()));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("dobro")).asFloat(), 3.0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("data_producao")).asDateTime(), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    // names as the original database reported them
    EXPECT_EQ(q.field(0).fieldName(), QStringLiteral("ID"));
}

TEST_F(QueryTest, EmptyTextBindsAsNull)
{
    Query ins(db);
    ins.setSql({QStringLiteral("INSERT INTO item (id, nome) VALUES (:id, :nome)")});
    ins.paramByName(QStringLiteral("id")).setAsInteger(1);
    ins.paramByName(QStringLiteral("NOME")).setAsString(QString());
    ins.execSql();
    EXPECT_EQ(ins.rowsAffected(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM item WHERE nome IS NULL")).toInt(), 1);
}

TEST_F(QueryTest, ParameterUsedTwiceBindsBothPlaces)
{
    exec(QStringLiteral("INSERT INTO item (id, codigo, nome) VALUES (1, 5, 'a')"));
    exec(QStringLiteral("INSERT INTO item (id, codigo, nome) VALUES (2, 6, 'b')"));
    Query q(db);
    // Only the two uses outside the comment and the quotes count, and they share one parameter.
    // With 2 bound, no codigo matches but id 2 does, so row b comes back only if the second place
    // was bound as well.
    q.setSql({QStringLiteral("SELECT nome FROM item"),
              QStringLiteral("WHERE (codigo = :cod OR id = :cod) /* :cod in a comment is no parameter */"),
              QStringLiteral("  AND nome <> ':cod'")});
    EXPECT_EQ(q.paramCount(), 1);
    q.paramByName(QStringLiteral("COD")).setAsInteger(2);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("b"));
    EXPECT_THROW(q.paramByName(QStringLiteral("outro")), DataError);
}

TEST_F(QueryTest, ChangingTheTextClosesAndKeepsParameterValues)
{
    exec(QStringLiteral("INSERT INTO item (id, codigo) VALUES (1, 5)"));
    Query q(db);
    q.setSql(QStringLiteral("SELECT id FROM item WHERE codigo = :codigo"));
    q.paramByName(QStringLiteral("codigo")).setAsInteger(5);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    // Adds a line to the text that is already set. The new text closes the query, but a parameter
    // it still names keeps its value, so the query can be opened again without binding.
    QStringList lines = q.sql();
    lines << QStringLiteral("ORDER BY id");
    q.setSql(lines);
    EXPECT_FALSE(q.isActive());
    EXPECT_EQ(q.paramByName(QStringLiteral("codigo")).asInteger(), 5);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(QueryTest, NumbersAndDatesKeepTheirValue)
{
    Query ins(db);
    ins.setSql(QStringLiteral("INSERT INTO item (id, peso, id_pallet, criado) VALUES (:id, :peso, :pallet, :criado)"));
    ins.paramByName(QStringLiteral("id")).setAsInteger(1);
    // Bound as a double, yet it must read back as exactly 1234.567, with no binary rounding tail.
    ins.paramByName(QStringLiteral("peso")).setAsFloat(1234.567);
    // These 17 digits lie above 2^53, about 9.0e15, where a double no longer holds every integer,
    // so the value is bound as text.
    ins.paramByName(QStringLiteral("pallet")).setAsString(QStringLiteral("12345678901234567"));
    ins.paramByName(QStringLiteral("criado")).setAsDateTime(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    ins.execSql();
    Query q(db);
    // Filtering by the same timestamp finds the row only if a bound date compares equal to the
    // stored one, to the second.
    q.setSql(QStringLiteral("SELECT peso, id_pallet, criado FROM item WHERE criado = :criado"));
    q.paramByName(QStringLiteral("criado")).setAsDateTime(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("peso")).value().toString(), QStringLiteral("1234.567"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("id_pallet")).asString(), QStringLiteral("12345678901234567"));
    q.fieldByName(QStringLiteral("peso")).setDisplayFormat(QStringLiteral(",#0.000"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("peso")).displayText(), QStringLiteral("1.234,567"));
}

TEST_F(QueryTest, TwentyDigitNumericStaysExact)
{
    if (!postgres())
        GTEST_SKIP() << "SQLite keeps such a number as text in a text column";
    exec(QStringLiteral("INSERT INTO item (id, id_pallet) VALUES (1, 12345678901234567890)"));
    Query q(db);
    q.setSql(QStringLiteral("SELECT id_pallet FROM item WHERE id_pallet = :p"));
    // Twenty digits fit neither a 64-bit integer nor a double, so the number stays text both ways.
    q.paramByName(QStringLiteral("p")).setValue(QStringLiteral("12345678901234567890"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).value().toString(), QStringLiteral("12345678901234567890"));
}

TEST_F(QueryTest, ARealInAnIntegerColumnReadsRoundedOrNullBeyondTheRange)
{
    if (postgres())
        GTEST_SKIP() << "PostgreSQL keeps only integers in an integer column";
    // SQLite stores these reals although the column is declared NUMERIC(10), and 9e999 becomes
    // infinity.
    exec(QStringLiteral("INSERT INTO item (id, codigo) VALUES (1, 2.5), (2, -2.5), (3, 9.2e18), (4, 1e19), (5, -1e19), "
                        "(6, 9e999)"));
    Query q(db);
    q.setSql(QStringLiteral("SELECT codigo FROM item ORDER BY id"));
    q.open();
    // Halves round away from zero, 2.5 to 3 and -2.5 to -3. 9.2e18 still fits below the 64-bit
    // limit of about 9.22e18; 1e19, -1e19 and infinity don't and read as null instead of a wrong
    // number.
    const QVariant expected[] = {3LL, -3LL, 9200000000000000000LL, QVariant(), QVariant(), QVariant()};
    for (const QVariant &e : expected) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(0).value(), e) << q.recNo();
        q.next();
    }
}

// Per-line work: one prepared statement, re-bound for every line.
TEST_F(QueryTest, PreparedStatementIsReboundPerLine)
{
    Query ins(db);
    ins.setSql(QStringLiteral("INSERT INTO item (id, nome) VALUES (:id, :nome)"));
    // Prepared once, before the loop; each execSql() must leave it prepared, so the 200 lines
    // reuse it.
    ins.prepare();
    db.startTransaction();
    for (int i = 1; i <= 200; ++i) {
        ins.paramByName(QStringLiteral("id")).setAsInteger(i);
        ins.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("linha %1").arg(i));
        ins.execSql();
        EXPECT_TRUE(ins.isPrepared());
    }
    // a failing line, handled, leaves the statement and the transaction usable
    ins.paramByName(QStringLiteral("id")).setAsInteger(1);
    EXPECT_THROW(ins.execSql(), DataError);
    ins.paramByName(QStringLiteral("id")).setAsInteger(201);
    ins.execSql();
    db.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM item")).toInt(), 201);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nome FROM item WHERE id = 200")).toString(), QStringLiteral("linha 200"));
}

TEST_F(QueryTest, BlobsRoundTripAndTheirChangeIsSeen)
{
    exec(QStringLiteral("CREATE TABLE empresa (codigo INTEGER PRIMARY KEY, logotipo %1)")
             .arg(postgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
    // The length is given because the data holds a zero byte, where a plain char pointer would
    // end. The 17 bytes take in the literal's closing zero.
    const QByteArray image("\x89PNG\r\n\0\x1a\xff binary", 17);
    Query ins(db);
    ins.setSql(QStringLiteral("INSERT INTO empresa (codigo, logotipo) VALUES (1, :logo)"));
    ins.paramByName(QStringLiteral("logo")).setAsBlob(image);
    ins.execSql();
    Query q(db);
    q.setSql(QStringLiteral("SELECT codigo, logotipo FROM empresa"));
    // Makes the result editable without an update object; edit() would throw otherwise.
    q.setCachedUpdates(true);
    q.open();
    // The reference is used across edit() and cancel(), so it follows the current record and
    // doesn't hold a copy of it.
    Field &logo = q.fieldByName(QStringLiteral("LOGOTIPO"));
    EXPECT_EQ(logo.dataType(), FieldType::Blob);
    EXPECT_TRUE(logo.isBlob());
    EXPECT_EQ(logo.asBytes(), image);
    q.edit();
    EXPECT_FALSE(logo.isModified());
    // Entering edit state is no modification; a different value is, and cancel() clears the mark
    // and brings the old bytes back.
    logo.setValue(QByteArray("outra"));
    EXPECT_TRUE(logo.isModified());
    q.cancel();
    EXPECT_FALSE(logo.isModified());
    EXPECT_EQ(logo.asBytes(), image);
}

TEST_F(QueryTest, ReadOnlyWithoutUpdateObjectOrCache)
{
    exec(QStringLiteral("INSERT INTO item (id) VALUES (1)"));
    Query q(db);
    q.setSql(QStringLiteral("SELECT id FROM item"));
    q.open();
    // With neither an update object nor cached updates a change would have nowhere to go, so
    // edit() is refused at once, not at the post.
    EXPECT_THROW(q.edit(), DataError);
    EXPECT_NO_THROW(q.open()); // opening an open query changes nothing
    EXPECT_EQ(q.recordCount(), 1);
}

} // namespace
