#include "HostOptions.h"

QString HostOptions::usage()
{
    return QStringLiteral(
        "usage: zorva-host [--database DIR | --postgres \"host=H port=P user=U dbname=D\"]\n"
        "                  [--library PATH] [--language 1|2|3] [--company N]\n"
        "                  [--modal | --modeless] [--screenshot FILE.png] [--quit-after MS]\n");
}

bool HostOptions::parse(const QStringList &args, QString *error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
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
            if (!ok)
                *error = QStringLiteral("option %1 needs a whole number, not \"%2\"").arg(a, text);
            return ok;
        };
        bool ok = true;
        if (a == QLatin1String("--database"))
            ok = value(&sqliteDir);
        else if (a == QLatin1String("--postgres"))
            ok = value(&postgres);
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
            *error = QStringLiteral("unknown option %1").arg(a);
            ok = false;
        }
        if (!ok)
            return false;
    }
    if (sqliteDir.isEmpty() && postgres.isEmpty()) {
        *error = QStringLiteral("choose a database with --database DIR or --postgres \"...\"");
        return false;
    }
    return true;
}
