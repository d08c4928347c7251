#include "SqlScript.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace zorva::hostdb {

namespace {

// The dollar-quote tag that starts at `pos` ("$$" or "$name$"), or empty.
QString dollarTagAt(const QString &s, qsizetype pos)
{
    if (s.at(pos) != QLatin1Char('$'))
        return {};
    qsizetype end = pos + 1;
    while (end < s.size() && (s.at(end).isLetterOrNumber() || s.at(end) == QLatin1Char('_')))
        ++end;
    if (end < s.size() && s.at(end) == QLatin1Char('$') && (end == pos + 1 || !s.at(pos + 1).isDigit()))
        return s.mid(pos, end - pos + 1);
    return {};
}

} // namespace

QStringList splitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    const auto flush = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty())
            statements << statement;
        current.clear();
    };

    qsizetype i = 0;
    const qsizetype n = script.size();
    while (i < n) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside is part of the text; the loop simply
            // closes and reopens the quoted part.
            const qsizetype end = script.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            current += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('$')) {
            const QString tag = dollarTagAt(script, i);
            if (!tag.isEmpty()) {
                const qsizetype end = script.indexOf(tag, i + tag.size());
                const qsizetype stop = end < 0 ? n : end + tag.size();
                current += script.mid(i, stop - i);
                i = stop;
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            flush();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    flush();
    return statements;
}

void execSql(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(QStringLiteral("%1\n%2").arg(q.lastError().databaseText(), sql).toStdString());
}

void runSqlScript(QSqlDatabase &db, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    const QStringList statements = splitSqlScript(QString::fromUtf8(file.readAll()));
    for (const QString &statement : statements)
        execSql(db, statement);
}

} // namespace zorva::hostdb
