#pragma once

#include "soap/XsdDateTime.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace zorva::soap {

// A value of xsd:anyType: null or one simple value that travels with its
// xsi:type. Integers of every width read as Int; a decimal or another simple
// type the runtime does not model reads as its exact text (String).
class XsdVariant
{
public:
    enum class Type { Null, Bool, Int, Double, String, Bytes, DateTime };

    XsdVariant() = default;
    XsdVariant(bool v) : m_value(v) {}
    XsdVariant(int v) : m_value(qint64(v)) {}
    XsdVariant(qint64 v) : m_value(v) {}
    XsdVariant(double v) : m_value(v) {}
    XsdVariant(const QString &v) : m_value(v) {}
    XsdVariant(const char *v) : m_value(QString::fromUtf8(v)) {}
    XsdVariant(const QByteArray &v) : m_value(v) {}
    XsdVariant(const XsdDateTime &v) : m_value(v) {}

    Type type() const { return Type(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool toBool() const { return std::get<bool>(m_value); }
    qint64 toInt() const { return std::get<qint64>(m_value); }
    double toDouble() const { return std::get<double>(m_value); }
    const QString &toString() const { return std::get<QString>(m_value); }
    const QByteArray &toBytes() const { return std::get<QByteArray>(m_value); }
    const XsdDateTime &toDateTime() const { return std::get<XsdDateTime>(m_value); }

    // The XML Schema type name (without prefix) and lexical text it travels as.
    QString xsdTypeName() const;
    QString lexical() const;
    // Reads a value from its xsi:type local name (in the XML Schema namespace) and text.
    static XsdVariant fromLexical(const QString &xsdTypeName, const QString &text);

    bool operator==(const XsdVariant &other) const { return m_value == other.m_value; }

private:
    std::variant<std::monostate, bool, qint64, double, QString, QByteArray, XsdDateTime> m_value;
};

} // namespace zorva::soap
