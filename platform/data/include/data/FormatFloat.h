#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zorva::data {

// The number and date settings of the system: Brazilian, whatever the
// process locale says.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

// The settings every conversion of this layer uses (changeable at start-up).
FormatSettings &formatSettings();

// Number formatting in the platform's format-string syntax: up to three
// sections "positive;negative;zero"; '0' a digit that is always shown, '#'
// a digit shown when significant, '.' the decimal point, ',' anywhere in the
// integral part turns on thousand grouping, text in quotes and any other
// character are copied. Examples with the Brazilian settings:
//   formatFloat(",#0.000", 1234.5)   -> "1.234,500"
//   formatFloat("#,##0.00", -0.5)    -> "-0,50"
//   formatFloat("Total:,0", 1234)    -> "Total:1.234"
// An empty format gives the shortest exact text ("1234,5").
QString formatFloat(const QString &format, double value);
// The same for an exact decimal text ("-12.345", '.' as decimal point),
// rounded half away from zero without going through a double.
QString formatDecimal(const QString &format, const QString &decimalText);

// Date formatting in the platform's syntax: d dd m mm mmm? yy yyyy h hh n nn
// s ss z zzz, '/' and ':' literal, text in quotes copied; "m" right after an
// hour token means minutes. An empty format gives the short date, followed
// by the long time when the time is not midnight.
QString formatDateTime(const QString &format, const QDateTime &value);

// Text to number or date with the settings (decimal comma, dd/mm/yyyy).
// They raise DataError with the platform's conversion message on bad input
// ("'abc' is not a valid floating point value").
double textToFloat(const QString &text);
QDateTime textToDateTime(const QString &text);

// Shortest exact decimal text of a double, '.' as decimal point.
QString decimalText(double value);

} // namespace zorva::data
