#include "SqlText.h"

#include <QRegularExpression>

namespace zorva::data::sqltext {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

Statement parse(const QString &sql)
{
    Statement st;
    QString &out = st.text;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // literal or quoted identifier; a doubled quote stays inside
            const qsizetype start = i++;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out += QStringView(sql).mid(start, i - start);
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            out += u' ';
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out += u' ';
        } else if (c == u':' && i + 1 < n && sql.at(i + 1) == u':') {
            out += QLatin1String("::"); // a cast
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameChar(sql.at(i + 1))
                   && (i == 0 || sql.at(i - 1) != u':')) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            st.placeholders << sql.mid(i + 1, end - i - 1);
            out += u'?';
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return st;
}

QStringList parameterNames(const QString &sql)
{
    QStringList names;
    for (const QString &name : parse(sql).placeholders) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.at(0).isDigit())
        return false;
    for (QChar c : name) {
        if (!(c.unicode() < 128 && isNameChar(c)))
            return false;
    }
    return true;
}

QString fieldNameOf(const QString &columnName)
{
    if (isPlainIdentifier(columnName) && columnName == columnName.toLower())
        return columnName.toUpper();
    return columnName;
}

} // namespace zorva::data::sqltext

namespace zorva::data::sqltext {

QDateTime parseStoredDateTime(const QString &text)
{
    const QString s = text.trimmed();
    if (s.size() < 10 || s.at(4) != u'-' || s.at(7) != u'-')
        return {};
    const QDate date = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return {};
    if (s.size() == 10)
        return QDateTime(date, QTime(0, 0));
    QString rest = s.mid(11);
    const qsizetype zone = rest.indexOf(QRegularExpression(QStringLiteral("[Z+-]")));
    if (zone >= 0)
        rest.truncate(zone);
    QTime time = QTime::fromString(rest, QStringLiteral("HH:mm:ss.zzz"));
    if (!time.isValid())
        time = QTime::fromString(rest.left(8), QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(rest.left(5), QStringLiteral("HH:mm"));
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace zorva::data::sqltext
