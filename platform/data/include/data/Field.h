#pragma once

#include "data/FieldType.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zorva::data {

class Dataset;

// The definition of one column: name, class, maximum text size, decimals.
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;   // String: texts of more characters are cut to this many when written
    int scale = -1; // Bcd: decimals, -1 unknown
};

// One column of a dataset, reading and writing the dataset's current record.
// Values are held as: String/Memo QString, Integer qlonglong, Float double,
// Bcd QString (exact decimal text, '.' point), Date QDate, Time QTime,
// DateTime QDateTime, Boolean bool, Blob QByteArray; null is an invalid
// QVariant. Writing needs the dataset in edit or insert state.
class Field {
public:
    Field(Dataset &dataset, int index, const QString &name, FieldType type, int size = 0, int scale = -1);

    Dataset &dataset() const { return m_dataset; }
    int index() const { return m_index; }
    QString fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; }     // maximum length of a String field, 0 = unlimited
    int scale() const { return m_scale; }   // decimals of a Bcd field, -1 = unknown
    bool isBlob() const { return isBlobType(m_type); }

    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Current record.
    QVariant value() const;
    QVariant oldValue() const;   // the value as read (null while inserting)
    bool isNull() const { return value().isNull(); }
    QString asString() const;    // numbers with the decimal comma, dates dd/mm/yyyy
    qlonglong asInteger() const; // null gives 0
    double asFloat() const;      // null gives 0
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    QString displayText() const; // by the display format
    // Blob/memo content changed since the record was read or inserted.
    bool isModified() const;

    void setValue(const QVariant &value);   // converted to the field's type
    void setAsString(const QString &text);  // parsed with the format settings for numbers/dates; '' gives null
    void setAsInteger(qlonglong value) { setValue(value); }
    void setAsFloat(double value) { setValue(value); }
    void setAsDateTime(const QDateTime &value) { setValue(value); }
    void clear() { setValue(QVariant()); }

    // Conversions of any value of this field's type (used by grids for
    // rows other than the current one).
    QString textOf(const QVariant &value) const;
    QString displayTextOf(const QVariant &value) const;
    QVariant convert(const QVariant &value) const;

private:
    Dataset &m_dataset;
    int m_index;
    QString m_name;
    FieldType m_type;
    int m_size;
    int m_scale;
    QString m_displayLabel;
    QString m_displayFormat;
    bool m_visible = true;
    bool m_readOnly = false;
};

} // namespace zorva::data
