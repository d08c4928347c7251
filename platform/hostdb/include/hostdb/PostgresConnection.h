#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zorva::hostdb {

// The settings of a PostgreSQL host connection, read from the text a user
// gives the programs (--postgres "…"): libpq's key=value pairs
// ("host=H port=P user=U dbname=D", values optionally in single quotes;
// other keys go on as connection options) or a URI
// ("postgresql://U@H:P/D?key=value", percent-encoded parts decoded). A
// password is never taken from that text, which shows in the process list:
// it comes from PGPASSWORD, a password file (PGPASSFILE or ~/.pgpass) or a
// file the caller reads.
struct PostgresConnection {
    QString host;
    int port = 0; // 0: libpq's default
    QString user;
    QString dbname;
    QStringList options; // other "key=value" pairs

    // Throws std::runtime_error for a text that holds a password or is no
    // connection text, or whose settings check() refuses, or that gives host,
    // user or dbname an empty value; the message never quotes the text.
    static PostgresConnection parse(const QString &text);
    // Throws for settings that may carry a password past the refusals of
    // parse: a dbname that libpq would read as a connection text of its own
    // (one holding '=' or starting with postgresql:// or postgres://), a
    // host holding '=' (the name lookup would get it whole) and a user that
    // checkLoginName refuses. The message quotes none.
    void check() const;
    // Puts the settings on a QPSQL connection.
    void apply(QSqlDatabase &db) const;
    // "host=H port=P user=U dbname=D", the parts that are set.
    QString describe() const;
};

// Throws for a login name holding ':' or '@', the way a password is
// written into a user name (user:password@host, or a URI's user part
// percent-encoded), or '=' (a connection text's password=…, which the
// server would log whole as the login); the message does not quote it.
// No name the set-up makes needs any of them.
void checkLoginName(const QString &login);

// The hints: commands and statements the programs print to be pasted as
// they are. Every name in them goes through one of these routines, so that
// it stays one name: never a second command, never an option.

// A word of a command a hint shows, as a POSIX shell reads it back: as it is
// when it holds only characters the shell takes literally, else in single
// quotes. A hint is pasted as it is; a name must not become a second command.
QString shellWord(const QString &word);
// A path as a shell word that no program reads as an option: a relative
// path that begins with '-' is written "./-…".
QString shellPath(const QString &path);
// A program's operand (a name after its options) as a shell word, after
// "--" when it begins with '-', which the program would read as an option.
QString shellOperand(const QString &word);

// The set-up program by a path that runs from any folder: the one beside
// the running program (an installation's bin folder; hostdb-setup itself),
// else the build tree's for a program built in build/host or build/tools
// (build/tools/hostdb-setup/hostdb-setup), as an absolute path; else its
// name alone, for the PATH to find.
QString setupProgram();

// The set-up command for the database of these settings on their server
// ("/…/hostdb-setup --postgres [--host H] [--port P] [--user U] --dbname D"),
// the program and every value a shell word.
QString setupCommand(const PostgresConnection &connection);

// The set-up command that lets `login` work with the database of these
// settings, for the server's administrator to paste on this machine: run by
// the administrator's own login (the settings' user is left out), and naming
// the host and the port only where they are not the local server's (a
// loopback name) and libpq's default port: a superuser reaches the local
// server through its socket, where a loopback name would ask a password.
QString grantCommand(const PostgresConnection &connection, const QString &login);

// The set-up command that prepares a SQLite host database in `directory`.
QString sqliteSetupCommand(const QString &directory);

// The message a refused password gets, for every program that takes a
// connection text.
QString passwordOnCommandLineMessage();

// A database error text as it may be shown: every password in it, in any
// form a connection string takes (password=…, a URI's user:password@), and
// each of `secrets` (PGPASSWORD's value is always one) replaced by "***".
QString withoutPasswords(QString text, const QStringList &secrets = {});

} // namespace zorva::hostdb
