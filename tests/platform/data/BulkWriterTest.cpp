/*
 * Writes rows through the writer that db.bulkWriter() returns and checks that the tables end up as
 * ordinary INSERT statements or known texts say they should. A row is built by one add call per
 * column, in the order of the column list, and closed by endRow(); finish() completes the write,
 * and a writer destroyed before it drops its rows. The writer works inside a transaction that the
 * test starts and ends. Failures are checked both inside an AllOrNothingScope, where they spoil
 * the transaction, and outside it, where they do not.
 */
#include "DataFixture.h"

#include "data/BulkWriter.h"
#include "data/DataError.h"
#include "data/Field.h"

using namespace zorva::data;

namespace {

// The bulk writer stores what the layer's own statements store, inside the
// caller's transaction, and fails as they fail.
class BulkWriterTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Twin tables: one is filled by the writer, the other by plain statements, so their
        // contents can be compared directly.
        for (const char *table : {"BULK_ESCRITO", "BULK_INSERIDO"})
            exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, N NUMERIC(12,3), D DATE, S VARCHAR(40))")
                     .arg(QLatin1String(table)));
    }

    // This order also fixes the order of the add calls for each row: integer, number, date, text.
    const QStringList colunas{QStringLiteral("ID"), QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("S")};

    // Gives each row as one text with its fields joined by a bar. NULL gets a marker of its own,
    // so it cannot pass for an empty text.
    QStringList linhas(const QString &table)
    {
        Query q(db);
        q.setSql(QStringLiteral("SELECT ID, N, D, S FROM %1 ORDER BY ID").arg(table));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList row;
            for (int i = 0; i < 4; ++i)
                row << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
            out << row.join(u'|');
        }
        return out;
    }

    int contar(const QString &table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

// One row in the form the caller has it, before either way of writing turns it into something for
// the backend.
struct Valores
{
    qint64 id;
    double numero;
    QDate data;
    QString texto; // null: NULL
};

TEST_F(BulkWriterTest, StoresWhatABoundStatementStores)
{
    // The first text holds a tab, a backslash, a newline and a carriage return, which PostgreSQL's
    // text copy format must escape. The fourth is the two characters that format uses for NULL,
    // and it must be stored as text. 1.2345 has one decimal more than NUMERIC(12,3) keeps, while
    // 123456789.125 fills its twelve digits exactly.
    const Valores casos[] = {
        {1, 1.2345, QDate(2024, 2, 29), QStringLiteral("Ação\tcom\\barra\ne\rfim")},
        {2, -0.0005, QDate(1, 1, 1), QString()},
        {3, 123456789.125, QDate(9999, 12, 31), QStringLiteral(" ")},
        {4, 1e-7, QDate(2000, 1, 1), QStringLiteral("\\N")},
        {5, 0, QDate(2000, 1, 2), QStringLiteral("")}, // empty: NULL, as a parameter binds it
        {6, 98765.4321, QDate(1999, 10, 31), QStringLiteral("€uro")},
    };
    db.startTransaction();
    const auto escritor = db.bulkWriter(QStringLiteral("BULK_ESCRITO"), colunas);
    // Each row twice: its text given as a text, and as UTF-8 the caller
    // keeps (read where it lies).
    for (const bool emUtf8 : {false, true}) {
        for (const Valores &v : casos) {
            // Lives until the end of this turn, past the endRow() of its own row, so the view
            // given to the writer stays valid while the row is built.
            const QByteArray utf8 = v.texto.toUtf8();
            // The second pass shifts the keys by 100, giving 1 to 6 and then 101 to 106, so the
            // two passes do not collide.
            escritor->addInteger(v.id + (emUtf8 ? 100 : 0));
            escritor->addNumber(v.numero);
            escritor->addDate(v.data);
            if (emUtf8)
                escritor->addUtf8Text(utf8);
            else
                escritor->addText(v.texto);
            escritor->endRow();
        }
    }
    // No other statement runs on the connection while the writer works.
    Query insercao(db);
    insercao.setSql(QStringLiteral("INSERT INTO BULK_INSERIDO (ID, N, D, S) VALUES (:ID, :N, :D, :S)"));
    if (postgres()) {
        // The refused statement must harm neither side: the writer still finishes, and the same
        // query object runs the inserts below.
        EXPECT_THROW(insercao.execSql(), DataError);
    }
    escritor->finish();
    // Repeats the two passes of the writer with the same key shifts, this time through bound
    // parameters.
    for (const qint64 deslocamento : {0, 100}) {
        for (const Valores &v : casos) {
            insercao.params()[0].setValue(v.id + deslocamento);
            insercao.params()[1].setValue(v.numero);
            insercao.params()[2].setValue(v.data);
            // A null text goes in as an invalid QVariant, an empty one as an empty string; both
            // are expected to come out as NULL.
            insercao.params()[3].setValue(v.texto.isNull() ? QVariant() : QVariant(v.texto));
            insercao.execSql();
        }
    }
    db.commit();
    // Twelve rows are required first, because two empty tables would also compare equal.
    EXPECT_EQ(contar(QStringLiteral("BULK_ESCRITO")), 2 * int(std::size(casos)));
    EXPECT_EQ(linhas(QStringLiteral("BULK_ESCRITO")), linhas(QStringLiteral("BULK_INSERIDO")));
}

// Each date of a row is stored in its own column, also when a row's dates
// recur from the rows before.
TEST_F(BulkWriterTest, EveryDateOfARowKeepsItsOwnValue)
{
    exec(QStringLiteral("CREATE TABLE BULK_DATAS (ID INTEGER PRIMARY KEY, INICIO DATE, FIM DATE)"));
    db.startTransaction();
    const auto escritor =
        db.bulkWriter(QStringLiteral("BULK_DATAS"), {QStringLiteral("ID"), QStringLiteral("INICIO"), QStringLiteral("FIM")});
    const QDate inicio(2024, 2, 28);
    // The start date alternates between 28 and 29 February, so it recurs from two rows before,
    // while the end date moves on by a day each time. For i = 1 the row is 29 February and, 91
    // days after the 28th, 29 May. A date remembered for the wrong column would show up in the
    // result.
    for (int i = 0; i < 4; ++i) {
        escritor->addInteger(i);
        escritor->addDate(inicio.addDays(i % 2));
        escritor->addDate(inicio.addDays(90 + i));
        escritor->endRow();
    }
    escritor->finish();
    db.commit();
    Query q(db);
    q.setSql(QStringLiteral("SELECT INICIO, FIM FROM BULK_DATAS ORDER BY ID"));
    q.open();
    QStringList lidas;
    for (; !q.eof(); q.next())
        lidas << q.field(0).asString() + u'|' + q.field(1).asString();
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("28/02/2024|28/05/2024"), QStringLiteral("29/02/2024|29/05/2024"),
                                  QStringLiteral("28/02/2024|30/05/2024"), QStringLiteral("29/02/2024|31/05/2024")}));
}

// An exact decimal is stored as the double it stands for, whichever way the
// backend writes it.
TEST_F(BulkWriterTest, ADecimalIsStoredAsItsDouble)
{
    // Each pair is a whole number of units and a count of decimals: 53500 with 3 stands for 53.5,
    // and -12 with 1 for -1.2. The list has zero, negatives, a scale of 0, and neighbours of
    // fifteen and sixteen digits.
    const std::pair<qint64, int> decimais[] = {{53500, 3}, {-5, 3}, {0, 3}, {2, 0}, {21358, 3}, {-123456789012345, 3},
                                               {999999999999999, 3}, {1000000000000000, 3}, {1, 15}, {7, 16},
                                               {4503599627370495, 22}, {-12, 1}};
    for (const char *tabela : {"BULK_DECIMAL", "BULK_DOUBLE"})
        exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, F DOUBLE PRECISION, N NUMERIC(40,22))")
                 .arg(QLatin1String(tabela)));
    db.startTransaction();
    {
        // The block destroys this writer before the next one starts on the same connection.
        const auto decimal = db.bulkWriter(QStringLiteral("BULK_DECIMAL"), {QStringLiteral("ID"), QStringLiteral("F"), QStringLiteral("N")});
        qint64 id = 0;
        for (const auto &[unidades, escala] : decimais) {
            decimal->addInteger(++id);
            // The same decimal goes once into the DOUBLE PRECISION column and once into the
            // NUMERIC one, which may be written in different ways.
            decimal->addDecimal(unidades, escala);
            decimal->addDecimal(unidades, escala);
            decimal->endRow();
        }
        decimal->finish();
    }
    {
        const auto numero = db.bulkWriter(QStringLiteral("BULK_DOUBLE"), {QStringLiteral("ID"), QStringLiteral("F"), QStringLiteral("N")});
        qint64 id = 0;
        for (const auto &[unidades, escala] : decimais) {
            // Powers of ten up to 10^22 are exact in a double, and so are all the units in the
            // list. The division below therefore rounds just once and gives the double nearest to
            // the decimal.
            double divisor = 1;
            for (int i = 0; i < escala; ++i)
                divisor *= 10;
            numero->addInteger(++id);
            numero->addNumber(double(unidades) / divisor);
            numero->addNumber(double(unidades) / divisor);
            numero->endRow();
        }
        numero->finish();
    }
    db.commit();
    const auto ler = [&](const char *tabela) {
        Query q(db);
        q.setSql(QStringLiteral("SELECT ID, F, N FROM %1 ORDER BY ID").arg(QLatin1String(tabela)));
        q.open();
        QStringList linhas;
        // Seventeen significant digits tell any two different doubles apart, so equal texts mean
        // equal values in F.
        for (; !q.eof(); q.next())
            linhas << QString::number(q.field(1).asFloat(), 'g', 17) + u'|' + q.field(2).asString();
        return linhas;
    };
    EXPECT_EQ(ler("BULK_DECIMAL"), ler("BULK_DOUBLE"));
    // Keeps two empty results from passing as equal.
    EXPECT_EQ(ler("BULK_DECIMAL").size(), qsizetype(std::size(decimais)));
}

TEST_F(BulkWriterTest, ATextLongerThanTheWritersPiecesIsStoredWhole)
{
    // A whole file's text: characters the copy escapes fall on every side
    // of the writer's pieces, and the row after it stays a row of its own.
    exec(QStringLiteral("CREATE TABLE BULK_TEXTO (ID INTEGER PRIMARY KEY, T TEXT)"));
    // Each line ends in 0 to 96 letters x, so the tabs, backslashes, line ends and two-byte
    // letters keep shifting against any fixed piece length. The loop stops once the text has at
    // least 716800 UTF-16 units, and its UTF-8 form is longer still.
    QString texto;
    for (int i = 0; texto.size() < 700 * 1024; ++i)
        texto += QStringLiteral("%1\tAção\\%2\r\n").arg(i).arg(QString(i % 97, u'x'));
    db.startTransaction();
    const auto escritor = db.bulkWriter(QStringLiteral("BULK_TEXTO"), {QStringLiteral("ID"), QStringLiteral("T")});
    escritor->addInteger(1);
    escritor->addText(texto);
    escritor->endRow();
    escritor->addInteger(2);
    escritor->addText(QStringLiteral("fim"));
    escritor->endRow();
    escritor->finish();
    db.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT T FROM BULK_TEXTO WHERE ID = 1")).toString(), texto);
    EXPECT_EQ(scalar(QStringLiteral("SELECT T FROM BULK_TEXTO WHERE ID = 2")).toString(), QStringLiteral("fim"));
}

TEST_F(BulkWriterTest, AFailedRowFailsLikeTheStatementAndRollsBackWithTheRest)
{
    // Runs before the transaction starts, so this row survives the rollback at the end.
    exec(QStringLiteral("INSERT INTO BULK_ESCRITO (ID) VALUES (2)"));
    QString esperada;
    try {
        exec(QStringLiteral("INSERT INTO BULK_ESCRITO (ID) VALUES (2)"));
    } catch (const DataError &e) {
        // The plain statement's message is the yardstick for the writer's error.
        esperada = e.message();
    }
    // Without a message here the later comparison would prove nothing.
    ASSERT_FALSE(esperada.isEmpty());

    db.startTransaction();
    // Work done by an ordinary statement earlier in the transaction, which has to vanish together
    // with the writer's rows.
    exec(QStringLiteral("INSERT INTO BULK_INSERIDO (ID) VALUES (1)"));
    try {
        const Database::AllOrNothingScope tudoOuNada(db);
        const auto escritor = db.bulkWriter(QStringLiteral("BULK_ESCRITO"), colunas);
        // Key 2 is already in the table. The error may come from endRow() or only from finish(),
        // so the whole run sits inside the try block.
        for (qint64 id : {1, 2, 3}) {
            escritor->addInteger(id);
            escritor->addNull();
            escritor->addNull();
            escritor->addNull();
            escritor->endRow();
        }
        escritor->finish();
        FAIL() << "a duplicate key was written";
    } catch (const DataError &e) {
        EXPECT_EQ(e.message(), esperada);
    }
    EXPECT_THROW(db.commit(), DataError); // the transaction is spoilt
    db.rollback();
    // Everything of the transaction is gone and the connection goes on.
    EXPECT_EQ(contar(QStringLiteral("BULK_INSERIDO")), 0);
    // Only the row from before the transaction is left; neither key 1 nor key 3 of the failed run
    // was kept.
    EXPECT_EQ(linhas(QStringLiteral("BULK_ESCRITO")), QStringList{QStringLiteral("2|<null>|<null>|<null>")});
}

TEST_F(BulkWriterTest, OutsideAnAllOrNothingRunAFailedWriteLeavesTheTransactionUsable)
{
    exec(QStringLiteral("INSERT INTO BULK_ESCRITO (ID) VALUES (5)"));
    db.startTransaction();
    {
        // With a single column in the list, a row is one add call and endRow().
        const auto escritor = db.bulkWriter(QStringLiteral("BULK_ESCRITO"), {QStringLiteral("ID")});
        escritor->addInteger(5);
        // Both calls stand in one check because the duplicate may be reported by either of them.
        EXPECT_THROW(
            {
                escritor->endRow();
                escritor->finish();
            },
            DataError);
    }
    {
        // A writer left without finish() abandons its rows.
        const auto abandonado = db.bulkWriter(QStringLiteral("BULK_ESCRITO"), {QStringLiteral("ID")});
        abandonado->addInteger(7);
        abandonado->endRow();
    }
    // Runs after a failed writer and an abandoned one, which shows that both have given the
    // connection back and that the transaction still takes statements.
    exec(QStringLiteral("INSERT INTO BULK_INSERIDO (ID) VALUES (6)"));
    db.commit();
    EXPECT_EQ(contar(QStringLiteral("BULK_INSERIDO")), 1);
}

} // namespace
