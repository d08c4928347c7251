#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The host's database as this library sees it: schemas zorva, zorva_ven,
// zorva_mat, zorva_fis, zorva_pcp, zorva_pec and zorva_fin, their tables, sequences and
// indexes, and the server-side functions the library calls, on SQLite (one
// attached file per schema) and on PostgreSQL.
//
// Server-side functions, the same names on both backends, each callable as
// "SELECT f() AS x" without FROM:
//   pkg_zorva_get_empresa(), pkg_zorva_set_empresa(n), pkg_zorva_get_no_insert(),
//   pkg_zorva_get_no_update(), pkg_zorva_get_no_delete(), pkg_erro_mensagem_erro(text),
//   pkg_inconsistencia_contabil_grava(), pkg_inconsistencia_contabil_zera(),
//   set_nls_parameters(), nls_parameters_applied(), permissao_empresa(code),
//   usuario_banco(), sysdate(), set_test_sysdate(text or NULL);
// SQLite also gets Unicode-aware upper() and lower(), and PostgreSQL's lpad()
// and rpad(); its LIKE compares letters exactly, as PostgreSQL's does.
// Sequences: PostgreSQL sequences (zorva_ven.sq_importacao_produto ...);
// on SQLite one row per sequence in <schema>.sq_sequences(name, last_value).
namespace zorva::hostdb {

enum class Backend { Sqlite, Postgres };

// The backend of a connection; throws for a driver other than QSQLITE/QPSQL.
Backend backendOf(const QSqlDatabase &db);

// The host's schemas, in the order they are attached on SQLite.
const QStringList &schemaNames();

// Makes a freshly opened connection ready for the library's statements.
// SQLite: attaches one database per schema next to the main file (or in
// memory for ":memory:"), selects the rollback journal and registers the
// server-side functions on the connection. PostgreSQL: puts schema zorva on
// the search path. Call once per physical connection, right after open(),
// outside a transaction; calling it again changes nothing.
void prepareConnection(QSqlDatabase &db);

// Creates every schema object. The connection must have been prepared.
void installSchema(QSqlDatabase &db);

// Creates every schema object and, when asked, loads the small demo data set
// shared by the demo database and the tests, in one transaction: all of it,
// or on any failure nothing. `lastStep`, when given, runs last inside that
// transaction; a throw from it undoes everything too.
void installDatabase(QSqlDatabase &db, bool withDemoData, const std::function<void()> &lastStep = {});

// Whether the host schema is installed in the connection's database.
bool isInstalled(QSqlDatabase &db);

// A name as an SQL identifier, exactly as written (a login, a database):
// in double quotes, each quote in it doubled. Whatever the name holds (a
// dot, a quote, a semicolon) stays part of it.
QString quotedIdentifier(const QString &name);

// The longest database user name the host's tables keep: their user
// columns (usuario_direito.usuario, usuario_empresa.usuario, the imports'
// usuario_criacao and usuario_processamento) are varchar(30), as long as an
// Oracle user name. A longer name is never kept cut, where it could read as
// another login's: it is refused.
inline constexpr int maxUserNameLength = 30;

// Throws for a user name of more than maxUserNameLength characters, with a
// message that names the limit.
void checkUserName(const QString &user);

// Throws as checkUserName when the session's database user (the login on
// PostgreSQL, usuario_banco() on SQLite) is longer than the tables keep.
// usuario_banco() itself refuses such a user on both backends.
void checkSessionUser(QSqlDatabase &db);

// The statement that lets a PostgreSQL login take the role zorva_user
// ("GRANT zorva_user TO \"login\""), the login a quoted identifier: the
// one grantLogin runs, and the one a hint shows.
QString grantStatement(const QString &login);

// Lets a PostgreSQL login work with the library: membership in the role
// zorva_user (which it then takes with SET ROLE) and the companies of the
// database (the demo's) as its own (grantCompanies), in one transaction:
// both, or on any failure neither. Throws, granting nothing, for a login
// that checkUserName refuses, and with the server's message when the login
// does not exist or may not be granted.
void grantLogin(QSqlDatabase &db, const QString &login);
// Every company of the database permitted to `login` (on PostgreSQL the
// session's user is its login; rows already there stay as they are).
// Throws, writing nothing, for a login that checkUserName refuses.
void grantCompanies(QSqlDatabase &db, const QString &login);

// The database user of a SQLite connection as usuario_banco() answers it:
// ZORVA_SQLITE_USER from the environment, else "ZORVA".
QString defaultSqliteUser();

// Changes the database user that usuario_banco(), the rights and the company
// permissions see on a prepared SQLite connection; throws for a user that
// checkUserName refuses. A PostgreSQL session's user is its login and cannot
// change: throws there.
void setSessionUser(QSqlDatabase &db, const QString &user);

// Creates main.db and one file per schema in `directory` (made when
// missing), with the schema and optionally the demo data, all or nothing.
// Throws, changing nothing, when the directory already holds any of these
// files (a whole database, or part of one: incompleteSqliteFolderMessage),
// also when another run puts them there while this one builds its own: a
// file there is never replaced.
void createSqliteDatabase(const QString &directory, bool withDemoData);

// The files createSqliteDatabase writes, relative to its directory, and
// those of them that `directory` holds.
QStringList sqliteFileNames();
QStringList sqliteFilesIn(const QString &directory);

// What to do with a folder that holds some of those files but not all: the
// one way out, the same from every program that meets it.
QString incompleteSqliteFolderMessage(const QString &directory);

} // namespace zorva::hostdb
