#include "hostdb/PostgresConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <stdexcept>

namespace zorva::hostdb {

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

QString notAConnectionText()
{
    return QStringLiteral("the connection text is not of the form \"host=H port=P user=U dbname=D\" "
                          "or postgresql://U@H:P/D");
}

// The parameters libpq keeps secret: the password and the client key's.
bool isPasswordKey(const QString &key)
{
    return key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("sslpassword"), Qt::CaseInsensitive) == 0;
}

// A value as libpq's key = value list reads it: as it is when it is one
// plain word, else in single quotes with \' and \\.
QString libpqValue(const QString &value)
{
    static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\]+$"));
    if (plain.match(value).hasMatch())
        return value;
    QString quoted = value;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + quoted + u'\'';
}

void set(PostgresConnection &c, const QString &key, const QString &value)
{
    if (isPasswordKey(key))
        fail(passwordOnCommandLineMessage());
    // libpq takes an empty value for none and falls back to its default (the
    // login's own database, PGHOST, PGUSER): what an unset variable gives.
    static const QStringList named = {QStringLiteral("host"), QStringLiteral("user"), QStringLiteral("dbname")};
    if (value.isEmpty() && named.contains(key))
        fail(QStringLiteral("the connection's %1 is empty: give it a value, or leave it out").arg(key));
    if (key == QLatin1String("host")) {
        c.host = value;
    } else if (key == QLatin1String("port")) {
        bool ok = false;
        c.port = value.toInt(&ok);
        if (!ok || c.port <= 0 || c.port > 65535)
            fail(QStringLiteral("the connection's port is not a port number"));
    } else if (key == QLatin1String("user")) {
        c.user = value;
    } else if (key == QLatin1String("dbname")) {
        c.dbname = value;
    } else if (!key.contains(QRegularExpression(QStringLiteral("^[a-z_]+$")))) {
        fail(notAConnectionText());
    } else {
        // Qt hands the options to libpq as one text, each ';' turned into a
        // blank: a value is quoted as libpq reads it, and one holding a ';'
        // cannot get through whole.
        if (value.contains(u';'))
            fail(QStringLiteral("the connection option %1 holds a ';', which cannot be passed on").arg(key));
        c.options << key + u'=' + libpqValue(value);
    }
}

// libpq's key = value list: blanks around '=', a value in single quotes
// with \' and \\ inside, or up to the next blank.
PostgresConnection parsePairs(const QString &text)
{
    PostgresConnection c;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text.at(i).isSpace())
            ++i;
    };
    for (skipBlanks(); i < n; skipBlanks()) {
        QString key;
        while (i < n && text.at(i) != u'=' && !text.at(i).isSpace())
            key += text.at(i++);
        skipBlanks();
        // A password is refused before anything else is read, whatever follows.
        if (isPasswordKey(key))
            fail(passwordOnCommandLineMessage());
        if (key.isEmpty() || i >= n || text.at(i) != u'=')
            fail(notAConnectionText());
        ++i;
        skipBlanks();
        QString value;
        if (i < n && text.at(i) == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar ch = text.at(i++);
                if (ch == u'\\' && i < n) {
                    value += text.at(i++);
                } else if (ch == u'\'') {
                    closed = true;
                    break;
                } else {
                    value += ch;
                }
            }
            if (!closed)
                fail(QStringLiteral("a quoted value of the connection text is not closed"));
        } else {
            while (i < n && !text.at(i).isSpace()) {
                if (text.at(i) == u'\\' && i + 1 < n)
                    ++i;
                value += text.at(i++);
            }
        }
        set(c, key, value);
    }
    return c;
}

QString decoded(const QString &part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// postgresql://[user[:password]@][host][:port][/dbname][?key=value&…]
PostgresConnection parseUri(const QString &text)
{
    PostgresConnection c;
    QString rest = text.mid(text.indexOf(QLatin1String("://")) + 3);
    QString query;
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    QString path;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        path = rest.mid(slash + 1);
        rest.truncate(slash);
    }
    if (const qsizetype at = rest.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = rest.left(at);
        // Any colon in the user part starts a password, even an empty one.
        if (userInfo.contains(u':'))
            fail(passwordOnCommandLineMessage());
        c.user = decoded(userInfo);
        rest = rest.mid(at + 1);
    }
    // The host part: [v6 address], a name or a percent-encoded socket folder, then :port.
    QString hostPart = rest;
    if (!hostPart.startsWith(u'[')) {
        if (const qsizetype colon = hostPart.lastIndexOf(u':'); colon >= 0) {
            set(c, QStringLiteral("port"), hostPart.mid(colon + 1));
            hostPart.truncate(colon);
        }
    } else if (const qsizetype close = hostPart.indexOf(u']'); close >= 0) {
        if (close + 1 < hostPart.size() && hostPart.at(close + 1) == u':')
            set(c, QStringLiteral("port"), hostPart.mid(close + 2));
        hostPart = hostPart.mid(1, close - 1);
    }
    c.host = decoded(hostPart);
    c.dbname = decoded(path);
    for (const QString &pair : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = decoded(pair.left(eq));
        if (isPasswordKey(key))
            fail(passwordOnCommandLineMessage());
        set(c, key, eq < 0 ? QString() : decoded(pair.mid(eq + 1)));
    }
    return c;
}

} // namespace

QString passwordOnCommandLineMessage()
{
    return QStringLiteral("no password on the command line: set PGPASSWORD, use a password file "
                          "(PGPASSFILE or ~/.pgpass) or --password-file FILE (mode 0600)");
}

QString shellWord(const QString &word)
{
    static const QRegularExpression literal(QStringLiteral("^[A-Za-z0-9_./:@%+=,-]+$"));
    if (word.contains(literal))
        return word;
    return u'\'' + QString(word).replace(QStringLiteral("'"), QStringLiteral("'\\''")) + u'\'';
}

QString shellPath(const QString &path)
{
    return shellWord(path.startsWith(u'-') ? QStringLiteral("./") + path : path);
}

QString shellOperand(const QString &word)
{
    return word.startsWith(u'-') ? QStringLiteral("-- ") + shellWord(word) : shellWord(word);
}

QString setupProgram()
{
    // Beside the running program first: an installation keeps the programs
    // in one folder, and hostdb-setup finds itself there. Then where the
    // build tree puts it for a program built in build/host or build/tools.
    static const char *const places[] = {"hostdb-setup", "../tools/hostdb-setup/hostdb-setup"};
    if (QCoreApplication::instance()) {
        const QDir folder(QCoreApplication::applicationDirPath());
        for (const char *place : places) {
            const QFileInfo program(folder.filePath(QLatin1String(place)));
            if (program.isFile() && program.isExecutable())
                return QDir::cleanPath(program.absoluteFilePath());
        }
    }
    return QStringLiteral("hostdb-setup");
}

QString setupCommand(const PostgresConnection &connection)
{
    // The program reads the word after an option as its value, whatever it
    // begins with.
    QString command = shellPath(setupProgram()) + QStringLiteral(" --postgres");
    if (!connection.host.isEmpty())
        command += QStringLiteral(" --host ") + shellWord(connection.host);
    if (connection.port > 0)
        command += QStringLiteral(" --port %1").arg(connection.port);
    if (!connection.user.isEmpty())
        command += QStringLiteral(" --user ") + shellWord(connection.user);
    return command + QStringLiteral(" --dbname ") + shellWord(connection.dbname);
}

QString grantCommand(const PostgresConnection &connection, const QString &login)
{
    static const QStringList loopback = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    PostgresConnection server = connection;
    server.user.clear();
    if (loopback.contains(server.host, Qt::CaseInsensitive))
        server.host.clear();
    if (server.port == 5432)
        server.port = 0;
    return setupCommand(server) + QStringLiteral(" --grant ") + shellWord(login);
}

QString sqliteSetupCommand(const QString &directory)
{
    return shellPath(setupProgram()) + QStringLiteral(" --sqlite ") + shellPath(directory);
}

void checkLoginName(const QString &login)
{
    if (login.contains(u':') || login.contains(u'@'))
        fail(QStringLiteral("a login name holding ':' or '@' is refused: it reads as user:password, and a password "
                            "never goes on the command line"));
    // The server logs a login it does not know whole.
    if (login.contains(u'='))
        fail(QStringLiteral("a login name holding '=' is refused: it reads as password=..., and a password never "
                            "goes on the command line"));
}

PostgresConnection PostgresConnection::parse(const QString &text)
{
    static const QRegularExpression uri(QStringLiteral("^\\s*postgres(ql)?://"), QRegularExpression::CaseInsensitiveOption);
    // Any other scheme's URI would reach libpq as an option it echoes back.
    static const QRegularExpression otherUri(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9+.-]*:"));
    if (!text.contains(uri) && text.contains(otherUri) && !text.contains(u'='))
        fail(notAConnectionText());
    const PostgresConnection c = text.contains(uri) ? parseUri(text.trimmed()) : parsePairs(text);
    c.check();
    return c;
}

void PostgresConnection::check() const
{
    // libpq reads a database name with an '=' or a URI's start as a whole
    // connection text of its own (a password in it included); the server
    // shows the name it is given in its process list, and logs one it does
    // not know whole.
    static const QRegularExpression uri(QStringLiteral("^postgres(ql)?://"), QRegularExpression::CaseInsensitiveOption);
    if (dbname.contains(u'=') || dbname.contains(uri))
        fail(QStringLiteral("the database name reads as a connection text, which libpq would take in whole: "
                            "give the name alone"));
    // A host goes whole to the name lookup: one holding '=' may be carrying
    // a password=... that does not belong there.
    if (host.contains(u'='))
        fail(QStringLiteral("a host holding '=' is refused: it reads as password=..., and a password never goes on "
                            "the command line; give the server's name, address or socket folder alone"));
    checkLoginName(user);
}

void PostgresConnection::apply(QSqlDatabase &db) const
{
    if (!host.isEmpty())
        db.setHostName(host);
    if (port > 0)
        db.setPort(port);
    if (!user.isEmpty())
        db.setUserName(user);
    if (!dbname.isEmpty())
        db.setDatabaseName(dbname);
    db.setConnectOptions(options.join(u';'));
}

QString PostgresConnection::describe() const
{
    QStringList parts;
    if (!host.isEmpty())
        parts << QStringLiteral("host=") + host;
    if (port > 0)
        parts << QStringLiteral("port=%1").arg(port);
    if (!user.isEmpty())
        parts << QStringLiteral("user=") + user;
    if (!dbname.isEmpty())
        parts << QStringLiteral("dbname=") + dbname;
    return parts.join(u' ');
}

QString withoutPasswords(QString text, const QStringList &secrets)
{
    static const QRegularExpression pair(QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|[^\\s&;]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^/\\s:@]*:)[^@\\s]*@"));
    text.replace(pair, QStringLiteral("\\1***"));
    text.replace(userInfo, QStringLiteral("\\1***@"));
    QStringList all = secrets;
    all << qEnvironmentVariable("PGPASSWORD");
    for (const QString &secret : std::as_const(all)) {
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("***"));
    }
    return text;
}

} // namespace zorva::hostdb
