#include "data/Database.h"
#include "data/DataError.h"
#include "data/Dialect.h"
#include "data/Query.h"

#include "SqlText.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace zorva::data {

namespace {

// "SCHEMA.SQ_X" -> ("schema", "sq_x"), checked to be plain identifiers.
std::pair<QString, QString> sequenceParts(const QString &sequence)
{
    static const QRegularExpression shape(QStringLiteral("^(?:([A-Za-z_][A-Za-z0-9_]*)\\.)?([A-Za-z_][A-Za-z0-9_]*)$"));
    const auto m = shape.match(sequence.trimmed());
    if (!m.hasMatch())
        throw DataError(QStringLiteral("Nome de sequência inválido: %1").arg(sequence.trimmed()));
    return {m.captured(1).toLower(), m.captured(2).toLower()};
}

} // namespace

QString SqliteDialect::nextValueStatement(const QString &sequence, QVariant *value) const
{
    const auto [schema, name] = sequenceParts(sequence);
    const QString table = schema.isEmpty() ? QStringLiteral("sq_sequences") : schema + QStringLiteral(".sq_sequences");
    // One statement: the increment and the read cannot be split by another
    // session, and the caller's transaction covers it.
    *value = name;
    return QStringLiteral("UPDATE %1 SET last_value = last_value + 1 WHERE name = ? RETURNING last_value").arg(table);
}

QString SqliteDialect::nextValuesStatement(const QString &sequence, qint64 count, QVariantList *values,
                                           bool *lastOnly) const
{
    const auto [schema, name] = sequenceParts(sequence);
    const QString table = schema.isEmpty() ? QStringLiteral("sq_sequences") : schema + QStringLiteral(".sq_sequences");
    // The row advances by the whole block at once: the values between the
    // old and the new last value are the caller's.
    *values = {count, name};
    *lastOnly = true;
    return QStringLiteral("UPDATE %1 SET last_value = last_value + ? WHERE name = ? RETURNING last_value").arg(table);
}

QStringList SqliteDialect::beginWriteStatements() const
{
    // The whole database is locked for writing at once, so that a second
    // writer waits here (up to the busy timeout) and then sees what the
    // first one committed, instead of failing halfway with a lock error.
    return {QStringLiteral("PRAGMA busy_timeout = 15000"), QStringLiteral("BEGIN IMMEDIATE")};
}

QString SqliteDialect::serverDateExpression() const
{
    return QStringLiteral("(substr(sysdate(), 1, 10) || ' 00:00:00')");
}

QString SqliteDialect::numberTextExpression(const QString &e) const
{
    return QStringLiteral("(CASE WHEN CAST(%1 AS INTEGER) = %1 THEN CAST(CAST(%1 AS INTEGER) AS TEXT) ELSE CAST(%1 AS TEXT) END)").arg(e);
}

QString SqliteDialect::dateTextExpression(const QString &e) const
{
    return QStringLiteral("strftime('%d/%m/%Y', %1)").arg(e);
}

QString SqliteDialect::dayStartExpression(const QString &e) const
{
    // Dates are stored as "yyyy-MM-dd HH:mm:ss" text, as they are bound.
    return QStringLiteral("(substr(%1, 1, 10) || ' 00:00:00')").arg(e);
}

FieldType SqliteDialect::typeOfDeclared(const QString &declared, int *size, int *scale)
{
    *size = 0;
    *scale = -1;
    const QString t = declared.trimmed().toUpper();
    if (t.isEmpty())
        return FieldType::Unknown;
    static const QRegularExpression args(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const auto m = args.match(t);
    const int first = m.hasMatch() ? m.captured(1).toInt() : 0;
    const bool hasSecond = m.hasMatch() && !m.captured(2).isEmpty();
    const QString base = t.left(t.indexOf(u'(')).trimmed();
    if (base.startsWith(QLatin1String("NUMERIC")) || base.startsWith(QLatin1String("DECIMAL"))
        || base.startsWith(QLatin1String("NUMBER"))) {
        const int s = hasSecond ? m.captured(2).toInt() : (m.hasMatch() ? 0 : -1);
        if (s == 0 && first > 0 && first <= 18)
            return FieldType::Integer;
        *scale = s;
        return FieldType::Bcd;
    }
    if (base.contains(QLatin1String("INT")))
        return FieldType::Integer;
    if (base.contains(QLatin1String("CLOB")))
        return FieldType::Memo;
    if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("TEXT"))) {
        *size = first;
        return FieldType::String;
    }
    if (base.contains(QLatin1String("BLOB")) || base.contains(QLatin1String("BYTEA")))
        return FieldType::Blob;
    if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA")) || base.contains(QLatin1String("DOUB")))
        return FieldType::Float;
    if (base.startsWith(QLatin1String("DATE")) || base.startsWith(QLatin1String("TIMESTAMP")))
        return FieldType::DateTime;
    if (base == QLatin1String("TIME"))
        return FieldType::Time;
    if (base.startsWith(QLatin1String("BOOL")))
        return FieldType::Boolean;
    return FieldType::Unknown;
}

FieldType SqliteDialect::fieldType(const QSqlQuery &query, int column, int *size, int *scale) const
{
    *size = 0;
    *scale = -1;
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return FieldType::Unknown;
    sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(handle.data());
    if (!stmt)
        return FieldType::Unknown;
    return typeOfDeclared(sqlite3_column_decltype(stmt, column), size, scale);
}

FieldType SqliteDialect::typeOfDeclared(const char *declared, int *size, int *scale)
{
    *size = 0;
    *scale = -1;
    if (!declared)
        return FieldType::Unknown;
    // A schema declares a handful of types, met again on every open.
    struct Class {
        FieldType type;
        int size;
        int scale;
    };
    // (Not thread_local: the library is a plug-in that may be unloaded.)
    static QMutex guard;
    static QHash<QByteArray, Class> known;
    const QMutexLocker lock(&guard);
    const QByteArray key(declared);
    auto found = known.constFind(key);
    if (found == known.cend()) {
        Class c{};
        c.type = typeOfDeclared(QString::fromUtf8(key), &c.size, &c.scale);
        found = known.insert(key, c);
    }
    *size = found->size;
    *scale = found->scale;
    return found->type;
}

QVariant SqliteDialect::toDriver(const QVariant &value) const
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return sqltext::storedDateTimeText(value.toDateTime(), false);
    case QMetaType::QDate:
        return sqltext::storedDateText(value.toDate()) + QStringLiteral(" 00:00:00");
    case QMetaType::QTime:
        return sqltext::storedTimeText(value.toTime());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

} // namespace zorva::data
