/*
 * Runs a statement with named parameters and, when it returns rows, loads them all into the
 * dataset. Setting the text derives the parameters; prepare() turns names into placeholders with a
 * list of parameter indexes, run() binds the current values by that list and executes through the
 * Database, and doOpen() types the columns and converts the rows. The QSqlQuery is kept between
 * runs and dropped when the text or the database changes or the connection closes.
 */
#include "data/Query.h"

#include "data/DataError.h"
#include "data/Database.h"
#include "data/Dialect.h"

#include "SqlText.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <bit>

namespace zorva::data {

namespace {

// The same value to the bit: of one type, a double with the same bits (0
// and -0 are written differently), a text equal and alike null or not,
// anything else equal.
bool mesmoValor(const QVariant &a, const QVariant &b)
{
    // Nulls never match, so they are converted anew. The invalid values m_acima starts with count
    // as null too, which makes the first row convert in full.
    if (a.isNull() || b.isNull() || a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double)
        return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    // In Qt 6 a variant holding a null QString is not itself null, so the nullness of the texts is
    // compared here.
    if (a.typeId() == QMetaType::QString) {
        const auto &x = *static_cast<const QString *>(a.constData());
        const auto &y = *static_cast<const QString *>(b.constData());
        return x.isNull() == y.isNull() && x == y;
    }
    return a == b;
}

// The class of a column the backend did not type (an SQLite expression),
// from the values it returned.
FieldType inferType(const std::vector<QVector<QVariant>> &rows, int column)
{
    // A date, alone or followed by a space and a time to the second. A T between them or
    // fractional seconds do not match and keep the column from being DateTime.
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    bool any = false, allInt = true, allNumber = true, allStamp = true, anyBlob = false;
    for (const auto &row : rows) {
        const QVariant &v = row[column];
        if (v.isNull())
            continue;
        any = true;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            allStamp = false;
            break;
        case QMetaType::Double:
            allInt = false;
            allStamp = false;
            break;
        case QMetaType::QByteArray:
            anyBlob = true;
            allInt = allNumber = allStamp = false;
            break;
        default:
            allInt = allNumber = false;
            if (!stamp.match(v.toString()).hasMatch())
                allStamp = false;
        }
    }
    // Without this test, a column of nulls or a result without rows would leave allInt true and
    // come out as Integer.
    if (!any)
        return FieldType::String;
    if (anyBlob)
        return FieldType::Blob;
    // Integers leave allNumber true as well, so Integer is tested before Float. One Double among
    // integers gives Float; a number beside a text gives String.
    if (allInt)
        return FieldType::Integer;
    if (allNumber)
        return FieldType::Float;
    if (allStamp)
        return FieldType::DateTime;
    return FieldType::String;
}

// The driver's values of rows in the representation of their fields. Rows
// of one result often repeat a column's value (the dates of one file, its
// company): a value equal to the one above it takes the conversion already
// made, which for a date-time spares a look at the time zone.
class Conversao
{
public:
    Conversao(const Dialect &dialect, const QList<FieldDef> &defs)
        : m_dialect(dialect), m_defs(defs), m_acima(defs.size()), m_convertido(defs.size())
    {
    }

    void operator()(QVector<QVariant> &row)
    {
        for (qsizetype i = 0; i < m_defs.size(); ++i) {
            QVariant &valor = row[i];
            if (mesmoValor(valor, m_acima[i])) {
                valor = m_convertido[i];
                continue;
            }
            // Saved before valor is overwritten, because the next row is compared in the driver's
            // form, not the converted one.
            m_acima[i] = valor;
            valor = m_dialect.fromDriver(valor, m_defs[i].type, m_defs[i].scale);
            m_convertido[i] = valor;
        }
    }

private:
    const Dialect &m_dialect;
    const QList<FieldDef> m_defs;
    QVector<QVariant> m_acima, m_convertido;
};

} // namespace

Query::Query(QObject *parent) : Dataset(parent) {}

Query::Query(Database &db, QObject *parent) : Dataset(parent)
{
    setDatabase(db);
}

Query::~Query()
{
    // Done here because a virtual call from Dataset's destructor would no longer reach doClose().
    if (m_db)
        m_db->unregisterDataset(this);
}

Database *Query::database() const
{
    if (m_db)
        return m_db;
    // The alias is looked up at each call until connectedDatabase() binds the database found.
    if (!m_alias.isEmpty())
        return Database::find(m_alias);
    return nullptr;
}

void Query::setDatabase(Database &db)
{
    // Both come before m_db changes: doClose() goes through database() to find where to
    // unregister.
    close();
    unprepare();
    // Otherwise the old database's signal would still drop a statement prepared on the new one.
    if (m_db)
        disconnect(m_db, nullptr, this, nullptr);
    m_db = &db;
    m_alias = db.alias();
    connect(&db, &Database::connectionClosing, this, [this] { unprepare(); });
}

void Query::setDatabaseName(const QString &alias)
{
    if (Database *db = Database::find(alias)) {
        setDatabase(*db);
    } else {
        // An unknown alias is no error yet: it is kept, and prepare() throws if the database is
        // still missing then.
        close();
        unprepare();
        m_db = nullptr;
        m_alias = alias;
    }
}

void Query::setSql(const QStringList &lines)
{
    close();
    unprepare();
    m_sql = lines;
    m_params.setNames(sqltext::parameterNames(lines.join(u'\n')));
}

void Query::addSql(const QString &line)
{
    QStringList lines = m_sql;
    lines << line;
    setSql(lines);
}

bool Query::canModify() const
{
    return cachedUpdates() || updateObject() != nullptr;
}

bool Query::isPrepared() const
{
    return m_query != nullptr;
}

void Query::unprepare()
{
    m_query.reset();
    m_preparedText.clear();
    m_placeholders.clear();
}

Database &Query::connectedDatabase()
{
    Database *db = database();
    if (!db)
        throw DataError(QStringLiteral("Banco de dados '%1' não encontrado").arg(m_alias));
    // A database found by alias is bound before any statement is made on it, so that its closing
    // signal reaches this query.
    if (m_db != db)
        setDatabase(*db);
    return *db;
}

QString Query::parsedStatement(std::vector<int> *placeholders) const
{
    sqltext::Statement st = sqltext::parse(m_sql.join(u'\n'));
    if (st.isBlank())
        throw DataError(QStringLiteral("Instrução SQL vazia"));
    placeholders->clear();
    placeholders->reserve(st.placeholders.size());
    // One index per placeholder, not per name: placeholders A, B, A over the parameters A and B
    // give 0, 1, 0.
    for (const QString &name : st.placeholders) {
        const int index = m_params.indexOf(name);
        if (index < 0)
            throw DataError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
        placeholders->push_back(index);
    }
    return st.text;
}

QVariantList Query::boundValues(const std::vector<int> &placeholders) const
{
    QVariantList values;
    values.reserve(qsizetype(placeholders.size()));
    for (const int param : placeholders)
        values << m_params[param].boundValue();
    return values;
}

void Query::prepare()
{
    // Comes before the test of m_query, since binding a database drops the query.
    Database *db = &connectedDatabase();
    if (m_query)
        return;
    std::vector<int> placeholders;
    QString text = parsedStatement(&placeholders);
    auto query = std::make_unique<QSqlQuery>(db->connection());
    query->setForwardOnly(true);
    // Decimals are to arrive as text, keeping digits a double would lose.
    query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    // The members change only once the steps that can throw are done, so a failure leaves the
    // query unprepared.
    m_placeholders = std::move(placeholders);
    m_preparedText = std::move(text);
    m_query = std::move(query);
    m_needsPrepare = true;
}

void Query::run(bool select, const std::function<void()> &readResult)
{
    prepare();
    const bool fresh = m_needsPrepare;
    Database &db = *database();
    const QVariantList values = boundValues(m_placeholders);
    try {
        db.execute(*m_query, m_preparedText, values, fresh, readResult);
        m_needsPrepare = false;
    } catch (...) {
        // A statement that has run before stays prepared and only releases its result.
        if (fresh)
            unprepare(); // a text the server refused is prepared again next time
        else
            m_query->finish();
        throw;
    }
    // Read before finish(), which releases the result but keeps the statement for the next run.
    m_rowsAffected = select ? -1 : m_query->numRowsAffected();
    m_query->finish();
}

void Query::execSql()
{
    close();
    run(false);
}

void Query::doOpen()
{
    QList<FieldDef> defs;
    std::vector<QVector<QVariant>> raw;
    bool select = false;
    const Dialect *dialect = nullptr;
    // Every row is read before the connection runs anything else.
    run(true, [&] {
        QSqlQuery &q = *m_query;
        dialect = &database()->dialect();
        select = q.isSelect();
        if (!select)
            return;
        const QSqlRecord record = q.record();
        const int columns = record.count();
        for (int i = 0; i < columns; ++i) {
            FieldDef def;
            def.name = sqltext::fieldNameOf(record.fieldName(i));
            def.type = dialect->fieldType(q, i, &def.size, &def.scale);
            defs << def;
        }
        while (q.next()) {
            QVector<QVariant> row(columns);
            for (int i = 0; i < columns; ++i)
                row[i] = q.value(i);
            raw.push_back(std::move(row));
        }
    });
    // Thrown after run() has finished the query; the statement has already been executed by then.
    if (!select)
        throw DataError(QStringLiteral("A instrução não retorna registros"));
    const int columns = int(defs.size());
    // Inference needs the rows already read, and its types must be in place before the fields and
    // the converter are made from defs.
    for (int i = 0; i < columns; ++i) {
        if (defs[i].type == FieldType::Unknown)
            defs[i].type = inferType(raw, i);
    }
    defineFields(defs);
    Conversao conversao(*dialect, defs);
    for (auto &row : raw) {
        conversao(row);
        appendFetchedRow(std::move(row));
    }
    // Registered only once the rows are loaded, so a failure above leaves no registration behind.
    database()->registerDataset(this);
}

void Query::doClose()
{
    if (Database *db = database())
        db->unregisterDataset(this);
}

} // namespace zorva::data
