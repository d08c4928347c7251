#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zorva::hostdb {

// Splits a script into its statements at the semicolons that end them,
// leaving semicolons inside quoted texts, quoted names, dollar-quoted bodies
// and comments alone. Comments are dropped; empty statements are skipped.
QStringList splitSqlScript(const QString &script);

// Runs every statement of a script (a file or Qt resource path) in turn on
// the connection; throws with the statement and the database's message at
// the first failure.
void runSqlScript(QSqlDatabase &db, const QString &path);

// Runs one statement; throws with the statement and the database's message.
void execSql(QSqlDatabase &db, const QString &sql);

} // namespace zorva::hostdb
