/*
 * Turns the host's argument list into the fields of HostOptions and holds the help text. A single
 * pass over the arguments fills the fields, and checks that involve several options run only after
 * it, so options may come in any order. Parsing stops at the first problem with a message in the
 * caller's error string; fields set before that keep their new values. Nothing is opened or
 * connected here: HostSession later reads the database fields.
 */
#include "HostOptions.h"

#include "hostdb/PostgresConnection.h"

#include <exception>

QString HostOptions::usage()
{
    return QStringLiteral(
        "usage: zorva-host [--database DIR | --postgres \"host=H port=P user=U dbname=D\" [--password-file FILE]]\n"
        "                  [--library PATH] [--language 1|2|3] [--company N]\n"
        "                  [--modal | --modeless] [--screenshot FILE.png] [--quit-after MS] [--help]\n"
        "\n"
        "  --database DIR       SQLite host database prepared by hostdb-setup --sqlite DIR; the file\n"
        "                       dialog opens in DIR/arquivos (under --postgres: demo/arquivos of the\n"
        "                       current folder), when there is one\n"
        "  --postgres \"...\"     PostgreSQL host database prepared by hostdb-setup --postgres, as\n"
        "                       \"host=H port=P user=U dbname=D\" or postgresql://U@H:P/D;\n"
        "                       the password comes from PGPASSWORD, a password file (PGPASSFILE or\n"
        "                       ~/.pgpass) or --password-file, never from the command line\n"
        "  --password-file FILE the server password on the file's first line; the file must be\n"
        "                       readable by its owner only (mode 0600)\n"
        "  --library PATH       the plug-in to load (default: the one built or installed with the host)\n"
        "  --language 1|2|3     1 Portuguese, 2 Spanish, 3 English\n"
        "  --company N          the session's company\n"
        "  --modal, --modeless  how the product-import window opens; the host ends when it closes\n"
        "  --screenshot FILE    saves a picture of the library's window once it shows\n"
        "  --quit-after MS      closes every window after MS milliseconds\n");
}

// Defaults stay in place for options not given, and a repeated option overwrites its earlier
// value. The error pointer is written without a null check, so callers must pass a valid one; it
// is left untouched on success.
bool HostOptions::parse(const QStringList &args, QString *error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Takes the argument after the current one and advances the loop's index, so the loop does
        // not read the value as an option. With "--company 5" at indexes 0 and 1, i becomes 1 here
        // and the loop goes on at 2. The value is taken as it stands, even with a leading dash,
        // which lets "--quit-after -1" parse.
        auto value = [&](QString *out) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("option %1 needs a value").arg(a);
                return false;
            }
            *out = args.at(++i);
            return true;
        };
        auto number = [&](int *out) {
            QString text;
            if (!value(&text))
                return false;
            bool ok = false;
            *out = text.toInt(&ok);
            // A failed conversion has already stored 0 in the field, but parse then returns false.
            if (!ok)
                *error = QStringLiteral("option %1 needs a whole number").arg(a);
            return ok;
        };
        bool ok = true;
        if (a == QLatin1String("--database"))
            ok = value(&sqliteDir);
        else if (a == QLatin1String("--postgres"))
            ok = value(&postgres);
        else if (a == QLatin1String("--password-file"))
            ok = value(&passwordFile);
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            help = true;
        else if (a == QLatin1String("--library"))
            ok = value(&library);
        else if (a == QLatin1String("--language"))
            ok = number(&language);
        else if (a == QLatin1String("--company"))
            ok = number(&company);
        else if (a == QLatin1String("--modal"))
            modal = true;
        else if (a == QLatin1String("--modeless"))
            modal = false;
        else if (a == QLatin1String("--screenshot"))
            ok = value(&screenshot);
        else if (a == QLatin1String("--quit-after"))
            ok = number(&quitAfterMs);
        else {
            // Named, never echoed: what was mistyped may be a password
            // ("--senha=X", "-pX", or a value without its option).
            if (a.startsWith(QLatin1String("--")))
                *error = QStringLiteral("unknown option %1").arg(a.section(QLatin1Char('='), 0, 0));
            else if (a.startsWith(QLatin1Char('-')))
                *error = QStringLiteral("unknown option %1").arg(a.left(2));
            else
                *error = QStringLiteral("unexpected argument %1, not an option").arg(i + 1);
            // The position in the last message counts from 1 and includes option values: in
            // "--company 5 foo", foo is argument 3.
            ok = false;
        }
        if (!ok)
            return false;
    }
    // Help needs no database, so it skips the checks below. The loop has already finished, so a
    // bad option beside --help still fails.
    if (help)
        return true;
    // Anything on the command line shows in the process list: a password
    // in the connection text, in any of its forms, is refused unread.
    if (!postgres.isEmpty()) {
        // The parsed result is dropped; only the exception matters here, as HostSession parses the
        // text again when it connects.
        try {
            zorva::hostdb::PostgresConnection::parse(postgres);
        } catch (const std::exception &e) {
            *error = QString::fromUtf8(e.what());
            return false;
        }
    }
    if (!passwordFile.isEmpty() && postgres.isEmpty()) {
        *error = QStringLiteral("--password-file goes with --postgres");
        return false;
    }
    // An empty value counts as not given, so --database "" alone ends here too.
    if (sqliteDir.isEmpty() && postgres.isEmpty()) {
        *error = QStringLiteral("choose a database with --database DIR or --postgres \"...\"");
        return false;
    }
    return true;
}
