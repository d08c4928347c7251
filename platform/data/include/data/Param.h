#pragma once

#include "data/FieldType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

namespace zorva::data {

// A named statement parameter (":name" in the text). A name written twice
// in the text is one parameter bound at both places. An empty text binds
// as NULL.
class Param {
public:
    explicit Param(const QString &name) : m_name(name) {}

    QString name() const { return m_name; }
    FieldType dataType() const { return m_type; }
    void setDataType(FieldType type) { m_type = type; }

    QVariant value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }
    void setValue(const QVariant &value);
    void setAsString(const QString &value) { m_type = FieldType::String; setValue(value); }
    void setAsInteger(qlonglong value) { m_type = FieldType::Integer; setValue(value); }
    void setAsFloat(double value) { m_type = FieldType::Float; setValue(value); }
    void setAsDateTime(const QDateTime &value) { m_type = FieldType::DateTime; setValue(value); }
    void setAsMemo(const QString &value) { m_type = FieldType::Memo; setValue(value); }
    void setAsBlob(const QByteArray &value) { m_type = FieldType::Blob; setValue(value); }
    void clear() { m_value = QVariant(); }

    QString asString() const { return m_value.toString(); }
    double asFloat() const { return m_value.toDouble(); }
    qlonglong asInteger() const { return m_value.toLongLong(); }

    // The value as it goes to the database: an empty text becomes NULL.
    QVariant boundValue() const;

private:
    friend class Params;
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    QVariant m_value;
};

// The parameters of a statement in the order of their first occurrence;
// names match case-insensitively.
class Params {
public:
    int count() const { return int(m_params.size()); }
    Param &operator[](int index) { return m_params.at(size_t(index)); }
    const Param &operator[](int index) const { return m_params.at(size_t(index)); }
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // Raises DataError "Parameter 'X' not found" when there is none.
    Param &byName(const QString &name);
    // Position of a name in the list, -1 when there is none.
    int indexOf(const QString &name) const;

    // Rebuilds the list for new names, keeping the values of names that stay.
    void setNames(const QStringList &names);
    QStringList names() const;

private:
    std::vector<Param> m_params;
};

} // namespace zorva::data
