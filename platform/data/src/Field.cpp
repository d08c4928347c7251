/*
 * Converts one dataset column between stored variants, typed text and display text. A Field holds
 * no value of its own: reads go to the dataset's current record, and each write ends in
 * setValue(), which runs convert() before handing the result over. Text typed by the user enters
 * through setAsString(), which parses it in the form of the format settings; textOf() and
 * displayTextOf() go the other way. Bcd values are stored as text, so their digits need not pass
 * through a double.
 */
#include "data/Field.h"

#include "data/DataError.h"
#include "data/Dataset.h"
#include "data/FormatFloat.h"

#include "SqlText.h"

#include <QRegularExpression>
#include <cmath>

namespace zorva::data {

namespace {

// Canonical decimal text of a number variant ('.' point, no exponent).
QString canonicalDecimal(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return decimalText(v.toDouble());
    default:
        break;
    }
    const QString s = v.toString().trimmed();
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    // Text already in plain form is kept digit for digit, so 12.50 keeps its last zero and long
    // decimals lose nothing; 12,5 does not match and goes through a double to become 12.5.
    if (plain.match(s).hasMatch())
        return s;
    return decimalText(textToFloat(s)); // the user's form, decimal comma
}

// Number from a variant: texts with a comma are read with the format
// settings, others in the statement language's form.
double numberOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.contains(formatSettings().decimalSeparator))
            return textToFloat(s);
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok)
            return textToFloat(s); // raises the conversion error
        return d;
    }
    return v.toDouble();
}

// Touches only digits after a point, so 12.500 becomes 12.5 and 12.000 becomes 12, while 100 keeps
// its zeros.
QString stripZeros(QString decimal)
{
    if (decimal.contains(u'.')) {
        while (decimal.endsWith(u'0'))
            decimal.chop(1);
        if (decimal.endsWith(u'.'))
            decimal.chop(1);
    }
    return decimal;
}

// A number rounded to the integer a field holds; one that no 64-bit integer
// holds is refused, never wrapped, quoting `texto` (what was typed, not the
// double it became).
qlonglong inteiroArredondado(double numero, const QString &texto)
{
    const double arredondado = std::round(numero);
    // Written negated so that NaN is refused as well.
    if (!(arredondado >= -0x1p63 && arredondado < 0x1p63))
        throw DataError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return qlonglong(arredondado);
}

QDateTime dateTimeOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // A time alone is placed on 1899-12-30, the zero day that asFloat() counts from, so 06:00
    // counts as 0.25.
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    const QString s = v.toString();
    const QDateTime stored = sqltext::parseStoredDateTime(s);
    // The stored form is tried first; text it does not recognise is read in the user's form, which
    // raises DataError on failure.
    return stored.isValid() ? stored : textToDateTime(s);
}

} // namespace

Field::Field(Dataset &dataset, int index, const QString &name, FieldType type, int size, int scale)
    : m_dataset(dataset), m_index(index), m_name(name), m_type(type), m_size(size), m_scale(scale)
{
}

void Field::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    // A new format can change the text of each row, so an active dataset announces a reset, which
    // makes a connected DatasetModel refresh its views.
    if (m_dataset.isActive())
        emit m_dataset.rowsReset();
}

QVariant Field::value() const
{
    return m_dataset.currentValue(m_index);
}

QVariant Field::oldValue() const
{
    return m_dataset.currentOldValue(m_index);
}

bool Field::isModified() const
{
    return m_dataset.currentBlobModified(m_index);
}

// Brings a value to the type this field stores, with a null QVariant for no value. Blank text
// counts as null for numbers and DateTime; the text types turn only the empty string into null, so
// a single space is kept.
QVariant Field::convert(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown: {
        QString s = value.typeId() == QMetaType::Double ? decimalText(value.toDouble()) : value.toString();
        if (s.isEmpty())
            return QVariant();
        // The column keeps m_size characters, as the database counts them: a
        // character outside the BMP is one, and never split in two.
        if (m_size > 0 && s.size() > m_size) {
            // size() counts UTF-16 units, which are never fewer than the characters, so the slower
            // count is needed only past the limit. With m_size 3, two letters, one character
            // outside the BMP and another letter make 5 units but 4 characters, and the last
            // letter is dropped.
            const QList<uint> characters = s.toUcs4();
            if (characters.size() > m_size)
                s = QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), m_size);
        }
        return s;
    }
    case FieldType::Integer: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        // Integers skip numberOf(), because a double holds only 53 bits of precision and would
        // alter large values.
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return value.toLongLong();
        return inteiroArredondado(numberOf(value), value.toString());
    }
    case FieldType::Float:
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        return numberOf(value);
    case FieldType::Bcd: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        QString text = canonicalDecimal(value);
        if (text.startsWith(u'+'))
            text.remove(0, 1);
        return text;
    }
    case FieldType::Date:
        return dateTimeOf(value).date();
    case FieldType::Time:
        return dateTimeOf(value).time();
    case FieldType::DateTime:
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        return dateTimeOf(value);
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Blob:
        return value.toByteArray();
    }
    return value;
}

QString Field::textOf(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QString();
    const FormatSettings &fs = formatSettings();
    switch (m_type) {
    case FieldType::Integer:
        return QString::number(v.toLongLong());
    case FieldType::Float:
        return formatDecimal(QString(), decimalText(v.toDouble()));
    case FieldType::Bcd:
        return formatDecimal(QString(), stripZeros(v.toString()));
    case FieldType::Date:
        return formatDateTime(fs.shortDateFormat, QDateTime(v.toDate(), QTime(0, 0)));
    case FieldType::Time:
        return formatDateTime(fs.longTimeFormat, QDateTime(QDate(1899, 12, 30), v.toTime()));
    case FieldType::DateTime:
        return formatDateTime(QString(), v.toDateTime());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

// Only numbers, dates and times use the display format; the other types fall back to textOf().
QString Field::displayTextOf(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (m_displayFormat.isEmpty())
        return textOf(v);
    switch (m_type) {
    case FieldType::Integer:
        return formatDecimal(m_displayFormat, QString::number(v.toLongLong()));
    case FieldType::Float:
        return formatFloat(m_displayFormat, v.toDouble());
    case FieldType::Bcd:
        return formatDecimal(m_displayFormat, v.toString());
    case FieldType::Date:
        return formatDateTime(m_displayFormat, QDateTime(v.toDate(), QTime(0, 0)));
    case FieldType::Time:
        return formatDateTime(m_displayFormat, QDateTime(QDate(1899, 12, 30), v.toTime()));
    case FieldType::DateTime:
        return formatDateTime(m_displayFormat, v.toDateTime());
    default:
        return textOf(v);
    }
}

QString Field::asString() const
{
    return textOf(value());
}

QString Field::displayText() const
{
    return displayTextOf(value());
}

qlonglong Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (m_type == FieldType::Integer)
        return v.toLongLong();
    if (m_type == FieldType::Bcd) {
        bool ok = false;
        // Whole decimals are read straight from the text, which keeps digits a double would lose;
        // 12.5 fails this parse and is rounded below to 13.
        const qlonglong n = v.toString().toLongLong(&ok);
        if (ok)
            return n;
    }
    return qlonglong(std::llround(numberOf(v)));
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    if (isDateTimeType(m_type)) // days since 1899-12-30, as the platform counts
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(asDateTime()) / 86400000.0;
    return numberOf(v);
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return QDateTime();
    return dateTimeOf(v);
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    // Text is true only as "true" in any case or exactly "1"; QVariant's own rule would accept
    // nearly any other non-empty text.
    if (v.typeId() == QMetaType::QString)
        return v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v.toString() == QLatin1String("1");
    return v.toBool();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void Field::setValue(const QVariant &value)
{
    if (m_readOnly)
        throw DataError(QStringLiteral("Campo '%1' não pode ser alterado").arg(m_name));
    // convert() runs before the dataset is called, so a value it rejects leaves the record
    // untouched.
    m_dataset.setCurrentValue(m_index, convert(value));
}

void Field::setAsString(const QString &text)
{
    if (text.isEmpty()) {
        setValue(QVariant());
        return;
    }
    // Numbers must be in the user's form here, which is stricter than convert(): with a comma as
    // decimal separator, 1.5 is refused although setValue() takes it.
    switch (m_type) {
    case FieldType::Integer:
        setValue(inteiroArredondado(textToFloat(text), text));
        break;
    case FieldType::Float:
        setValue(textToFloat(text));
        break;
    case FieldType::Bcd: {
        const QString t = text.trimmed();
        QString canonical = t;
        canonical.replace(formatSettings().decimalSeparator, u'.');
        // The result is dropped; the call matters because it throws on malformed text before
        // setValue() is reached. The digits stay text, so 12,50 is stored as 12.50.
        textToFloat(t); // checks the form
        setValue(canonical);
        break;
    }
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time:
        setValue(textToDateTime(text));
        break;
    default:
        setValue(text);
    }
}

} // namespace zorva::data
