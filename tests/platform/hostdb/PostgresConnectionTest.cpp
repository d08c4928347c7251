// The connection text of --postgres in its two forms, and the rule that no
// password, in any form a connection string takes, reaches a message.
#include "hostdb/HostDatabase.h"
#include "hostdb/PostgresConnection.h"

#include <gtest/gtest.h>

#include <stdexcept>

using zorva::hostdb::PostgresConnection;
using zorva::hostdb::withoutPasswords;

namespace {

const char kCanario[] = "Canario-7f3e";

TEST(PostgresConnection, ReadsKeyValuePairsAndUris)
{
    const struct {
        const char *texto;
        const char *lido; // describe() and the other options after '|'
    } casos[] = {
        {"host=/tmp/pg port=5433 user=zorva dbname=zorva", "host=/tmp/pg port=5433 user=zorva dbname=zorva|"},
        {"  host = localhost   dbname='the db' sslmode=require", "host=localhost dbname=the db|sslmode=require"},
        {"dbname='it\\'s'", "dbname=it's|"},
        {"postgresql://zorva@localhost:5433/zorva", "host=localhost port=5433 user=zorva dbname=zorva|"},
        {"postgres://%2Ftmp%2Fpg:5433/d%C3%A1", "host=/tmp/pg port=5433 dbname=dá|"},
        {"postgresql://[::1]:5433/zorva?sslmode=disable&application_name=x",
         "host=::1 port=5433 dbname=zorva|sslmode=disable;application_name=x"},
        {"postgresql:///zorva?host=/tmp/pg&port=5433", "host=/tmp/pg port=5433 dbname=zorva|"},
        // Options go on as libpq reads them: a value with a blank, a quote or
        // a backslash in quotes.
        {"dbname=z application_name='a b\\'c\\\\'", "dbname=z|application_name='a b\\'c\\\\'"},
        {"postgresql:///z?application_name=a%20b", "dbname=z|application_name='a b'"},
        {"dbname=z application_name=''", "dbname=z|application_name=''"},
    };
    for (const auto &c : casos) {
        const PostgresConnection lida = PostgresConnection::parse(QString::fromUtf8(c.texto));
        EXPECT_EQ(lida.describe() + u'|' + lida.options.join(u';'), QString::fromUtf8(c.lido)) << c.texto;
    }
    // Qt turns every ';' of the options into a blank: such a value is refused.
    EXPECT_ANY_THROW(PostgresConnection::parse(QStringLiteral("dbname=z application_name='a;b'")));
    // An empty host, user or database (an unset variable) would let libpq
    // fall back to its defaults: another database than the one meant.
    for (const char *texto : {"host='' dbname=z", "user='' dbname=z", "host=h dbname=''", "postgresql:///z?host=",
                              "postgresql://h/z?user=&sslmode=disable", "postgresql://h?dbname="})
        EXPECT_ANY_THROW(PostgresConnection::parse(QString::fromUtf8(texto))) << texto;
}

// A password on the command line shows in the process list: every form of
// it is refused, and the refusal never quotes it.
TEST(PostgresConnection, RefusesAPasswordInEveryFormWithoutQuotingIt)
{
    const QString canario = QLatin1String(kCanario);
    const QStringList textos = {
        "host=h dbname=d password=" + canario,
        "host=h dbname=d PASSWORD = '" + canario + "'",
        "password=" + canario,
        "postgresql://u:" + canario + "@h/d",
        "postgres://u:" + canario + "@h:5432/d",
        "POSTGRESQL://u:" + canario + "@h/d",
        "postgresql://u:@h/d",
        "postgresql://u@h/d?password=" + canario,
        "postgresql://u@h/d?sslmode=require&Password=" + canario,
        "mysql://u:" + canario + "@h/d",
        "u:" + canario + "@h",
        // The client key's password is as secret as the login's.
        "host=h dbname=d sslpassword=" + canario,
        "host=h dbname=d SSLPassword = '" + canario + "'",
        "postgresql://u@h/d?sslmode=require&sslpassword=" + canario,
        // A user part that holds a password once decoded, or written into the
        // login name: libpq would send it, and the server log it, as the login.
        "postgresql://u%3A" + canario + "@h/d",
        "postgresql://u%40" + canario + "@h/d",
        "postgresql://u@" + canario + "@h/d",
        "postgresql://h/d?user=u%3A" + canario,
        "host=h dbname=d user=u:" + canario,
        "host=h dbname=d user='" + canario + "@h'",
        // A database name that libpq reads as a connection text of its own.
        "host=h dbname=postgresql://u:" + canario + "@h/d",
        "host=h dbname=POSTGRES://u:" + canario + "@h/d",
        "host=h dbname='host=h password=" + canario + "'",
        "host=h dbname='user=u sslpassword=" + canario + "'",
        "postgresql://h/postgresql%3A%2F%2Fu%3A" + canario + "%40h%2Fd",
        "postgresql://h/x%3D" + canario,
        "postgresql://h?dbname=postgres%3A%2F%2Fu%3A" + canario + "%40h%2Fd",
        // A login or a host holding a password=…: the server would log the
        // login whole, the name lookup would get the host.
        "host=h dbname=d user='x password=" + canario + "'",
        "host='x password=" + canario + "' dbname=d",
        "postgresql://x%20password%3D" + canario + "@h/d",
        "postgresql://u@x%20password%3D" + canario + "/d",
        "postgresql:///d?user=x%20password%3D" + canario,
        "postgresql:///d?host=x%20password%3D" + canario,
    };
    for (const QString &texto : textos) {
        try {
            PostgresConnection::parse(texto);
            ADD_FAILURE() << "accepted " << texto.toStdString();
        } catch (const std::runtime_error &e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(canario)) << e.what();
        }
    }
}

TEST(PostgresConnection, MessagesLoseEveryPassword)
{
    const QString canario = QLatin1String(kCanario);
    const QStringList textos = {
        "missing \"=\" after \"postgresql://u:" + canario + "@h/d\" in connection info string",
        "invalid connection option host='h' password='" + canario + "' dbname='d'",
        "FATAL: x password = " + canario + " y",
        "uri postgres://u:" + canario + "@[::1]:5432/d failed",
        "the value " + canario + " of PGPASSWORD",
        "invalid connection option sslpassword='" + canario + "'",
    };
    qputenv("PGPASSWORD", kCanario);
    for (const QString &texto : textos) {
        const QString limpo = withoutPasswords(texto);
        EXPECT_FALSE(limpo.contains(canario)) << limpo.toStdString();
        EXPECT_TRUE(limpo.contains(QStringLiteral("***"))) << limpo.toStdString();
    }
    qunsetenv("PGPASSWORD");
    EXPECT_EQ(withoutPasswords(QStringLiteral("from file ") + canario, {canario}), QStringLiteral("from file ***"));
    EXPECT_EQ(withoutPasswords(QStringLiteral("FATAL: role \"x\" does not exist")), QStringLiteral("FATAL: role \"x\" does not exist"));
}

// A hint's words as a POSIX shell reads them back: one word each, never a
// second command, never an option; a login in a statement one identifier.
TEST(PostgresConnection, HintsQuoteWhatAShellWouldSplit)
{
    const struct {
        const char *word, *shell;
    } casos[] = {
        {"zorva_app", "zorva_app"},
        {"/tmp/zorva-pg.x1Y2/socket", "/tmp/zorva-pg.x1Y2/socket"},
        {"my db; touch /tmp/x", "'my db; touch /tmp/x'"},
        {"d'x", "'d'\\''x'"},
        {"$HOME`id`", "'$HOME`id`'"},
        {"", "''"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(zorva::hostdb::shellWord(QString::fromUtf8(c.word)).toStdString(), c.shell) << c.word;
    const struct {
        const char *name, *path, *operand, *statement;
    } nomes[] = {
        {"demo", "demo", "demo", "GRANT zorva_user TO \"demo\""},
        {"-x", "./-x", "-- -x", "GRANT zorva_user TO \"-x\""},
        {"--help me", "'./--help me'", "-- '--help me'", "GRANT zorva_user TO \"--help me\""},
        {"/tmp/-x", "/tmp/-x", "/tmp/-x", "GRANT zorva_user TO \"/tmp/-x\""},
        {"Maria", "Maria", "Maria", "GRANT zorva_user TO \"Maria\""},
        {"bob; DROP DATABASE victim", "'bob; DROP DATABASE victim'", "'bob; DROP DATABASE victim'",
         "GRANT zorva_user TO \"bob; DROP DATABASE victim\""},
        {"a\"b", "'a\"b'", "'a\"b'", "GRANT zorva_user TO \"a\"\"b\""},
    };
    for (const auto &n : nomes) {
        const QString nome = QString::fromUtf8(n.name);
        EXPECT_EQ(zorva::hostdb::shellPath(nome).toStdString(), n.path) << n.name;
        EXPECT_EQ(zorva::hostdb::shellOperand(nome).toStdString(), n.operand) << n.name;
        EXPECT_EQ(zorva::hostdb::grantStatement(nome).toStdString(), n.statement) << n.name;
    }
    // The set-up program as its own absolute path, or its name (the test
    // runs where none is built): the programs' hints have their own test.
    const std::string setup = zorva::hostdb::shellPath(zorva::hostdb::setupProgram()).toStdString();
    EXPECT_EQ(zorva::hostdb::sqliteSetupCommand(QStringLiteral("-my db")).toStdString(), setup + " --sqlite './-my db'");

    PostgresConnection servidor;
    servidor.host = QStringLiteral("db.example");
    servidor.port = 5433;
    servidor.user = QStringLiteral("admin");
    servidor.dbname = QStringLiteral("zorva teste");
    EXPECT_EQ(zorva::hostdb::setupCommand(servidor).toStdString(),
              setup + " --postgres --host db.example --port 5433 --user admin --dbname 'zorva teste'");
    // The administrator's GRANT names the server only where it is not the
    // local one at libpq's default port, and runs as the administrator.
    const struct {
        const char *host;
        int port;
        const char *command;
    } servidores[] = {
        {"localhost", 5432, " --postgres --dbname zorva --grant Maria"},
        {"127.0.0.1", 0, " --postgres --dbname zorva --grant Maria"},
        {"::1", 5433, " --postgres --port 5433 --dbname zorva --grant Maria"},
        {"", 0, " --postgres --dbname zorva --grant Maria"},
        {"db.example", 5432, " --postgres --host db.example --dbname zorva --grant Maria"},
        {"/tmp/pg sock", 5433, " --postgres --host '/tmp/pg sock' --port 5433 --dbname zorva --grant Maria"},
    };
    for (const auto &c : servidores) {
        PostgresConnection conexao;
        conexao.host = QString::fromUtf8(c.host);
        conexao.port = c.port;
        conexao.user = QStringLiteral("Maria");
        conexao.dbname = QStringLiteral("zorva");
        EXPECT_EQ(zorva::hostdb::grantCommand(conexao, QStringLiteral("Maria")).toStdString(), setup + c.command) << c.host;
    }
}

} // namespace
