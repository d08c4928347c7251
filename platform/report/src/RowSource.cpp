/*
 * Turns a field's value into display text, with day-first dates and decimal commas; invalid and
 * null values give an empty text.
 */
#include "report/RowSource.h"

#include <QDateTime>

namespace zorva::report {

RowSource::~RowSource() = default;

QString RowSource::displayText(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight counts as a date without a time.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // 15 digits hide binary rounding: 0.1 + 0.2 shows as 0,3.
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        return v.toString();
    }
}

} // namespace zorva::report
