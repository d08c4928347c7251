#pragma once

// Internal to the codecs: the storage type of each simple kind and its
// lexical form. One table, shared by the document/literal and the
// RPC/encoded codec.

#include "soap/Fields.h"
#include "soap/SoapError.h"
#include "soap/TypeInfo.h"
#include "soap/TypeRegistry.h"
#include "soap/XsdLexical.h"

#include <type_traits>

namespace zorva::soap::detail {

template<class T>
struct Tag
{
    using type = T;
};

// Calls f(Tag<T>{}) with the storage type of a simple kind.
template<class F>
void withSimple(Kind kind, F &&f)
{
    switch (kind) {
    case Kind::String: f(Tag<QString>{}); return;
    case Kind::Int: f(Tag<qint32>{}); return;
    case Kind::Long: f(Tag<qint64>{}); return;
    case Kind::Short: f(Tag<qint16>{}); return;
    case Kind::UnsignedByte: f(Tag<quint8>{}); return;
    case Kind::Boolean: f(Tag<bool>{}); return;
    case Kind::Double: f(Tag<double>{}); return;
    case Kind::Decimal: f(Tag<XsdDecimal>{}); return;
    case Kind::DateTime: f(Tag<XsdDateTime>{}); return;
    case Kind::Bytes: f(Tag<QByteArray>{}); return;
    case Kind::Variant: f(Tag<XsdVariant>{}); return;
    case Kind::Enum: f(Tag<EnumValue>{}); return;
    case Kind::Contract:
    case Kind::Array:
    case Kind::Document: break;
    }
    throw EncodeError(QStringLiteral("kind without simple storage"));
}

// Decimals and date-times are value objects that may be absent, always.
inline bool heldOptional(Kind kind, bool nullable)
{
    return nullable || kind == Kind::Decimal || kind == Kind::DateTime;
}

// The XML Schema type name of a simple kind (enumerations and variants have their own).
inline QString xsdTypeName(Kind kind)
{
    switch (kind) {
    case Kind::String: return QStringLiteral("string");
    case Kind::Int: return QStringLiteral("int");
    case Kind::Long: return QStringLiteral("long");
    case Kind::Short: return QStringLiteral("short");
    case Kind::UnsignedByte: return QStringLiteral("unsignedByte");
    case Kind::Boolean: return QStringLiteral("boolean");
    case Kind::Double: return QStringLiteral("double");
    case Kind::Decimal: return QStringLiteral("decimal");
    case Kind::DateTime: return QStringLiteral("dateTime");
    case Kind::Bytes: return QStringLiteral("base64Binary");
    default: return QStringLiteral("anyType");
    }
}

template<class T>
QString toText(const T &v)
{
    if constexpr (std::is_same_v<T, QString>)
        return v;
    else if constexpr (std::is_same_v<T, bool>)
        return xsd::formatBoolean(v);
    else if constexpr (std::is_integral_v<T>)
        return xsd::formatInt(v);
    else if constexpr (std::is_same_v<T, double>)
        return xsd::formatDouble(v);
    else if constexpr (std::is_same_v<T, QByteArray>)
        return xsd::formatBase64(v);
    else
        return v.text();
}

template<class T>
T fromText(const QString &s)
{
    if constexpr (std::is_same_v<T, QString>)
        return s;
    else if constexpr (std::is_same_v<T, bool>)
        return xsd::parseBoolean(s);
    else if constexpr (std::is_same_v<T, qint32>)
        return xsd::parseInt(s);
    else if constexpr (std::is_same_v<T, qint64>)
        return xsd::parseLong(s);
    else if constexpr (std::is_same_v<T, qint16>)
        return xsd::parseShort(s);
    else if constexpr (std::is_same_v<T, quint8>)
        return xsd::parseUnsignedByte(s);
    else if constexpr (std::is_same_v<T, double>)
        return xsd::parseDouble(s);
    else if constexpr (std::is_same_v<T, QByteArray>)
        return xsd::parseBase64(s);
    else if constexpr (std::is_same_v<T, XsdDecimal>)
        return XsdDecimal(s);
    else
        return XsdDateTime::parse(s);
}

// The wire name of an enumeration value; an ordinal outside the enumeration raises.
inline QString enumText(const EnumInfo &info, const EnumValue &value, const QString &where)
{
    if (!value.isKnown())
        return value.unknownName();
    if (value.ordinal() >= int(info.names.size()))
        throw EncodeError(QStringLiteral("%1: %2 is no value of enumeration %3")
                              .arg(where)
                              .arg(value.ordinal())
                              .arg(QLatin1String(info.xmlName)));
    return QString::fromUtf8(info.names[value.ordinal()]);
}

inline EnumValue enumFromText(const EnumInfo &info, const QString &text)
{
    const QString name = text.trimmed();
    const QByteArray utf8 = name.toUtf8();
    for (std::size_t i = 0; i < info.names.size(); ++i)
        if (utf8 == info.names[i])
            return EnumValue::fromOrdinal(int(i));
    return EnumValue::unknown(name);
}

// A required value object (decimal, date-time) with no value cannot be
// written: an empty element is no valid decimal or dateTime, and the member
// is not nillable. The caller has to fill it; the error names the member.
inline void checkRequiredValue(const ClassInfo &cls, const MemberInfo &m, const void *value)
{
    if ((m.type.kind != Kind::Decimal && m.type.kind != Kind::DateTime) || (m.flags & (flags::Optional | flags::Nillable)))
        return;
    const bool empty = m.type.kind == Kind::Decimal ? !static_cast<const std::optional<XsdDecimal> *>(value)->has_value()
                                                    : !static_cast<const std::optional<XsdDateTime> *>(value)->has_value();
    if (empty)
        throw EncodeError(QStringLiteral("%1.%2: the required %3 member has no value")
                              .arg(QString::fromUtf8(cls.xmlName), QString::fromUtf8(m.name), xsdTypeName(m.type.kind)));
}

// The namespace a type is registered under (its declared one when unregistered).
inline QString namespaceOf(const TypeRegistry &types, const TypeInfo &type)
{
    const auto reg = types.registrationOf(type);
    return reg ? reg->namespaceUri : QString::fromUtf8(type.namespaceUri);
}

inline const EnumInfo &enumInfo(const TypeRef &type)
{
    return static_cast<const EnumInfo &>(type.info());
}

inline const ArrayInfo &arrayInfo(const TypeRef &type)
{
    return static_cast<const ArrayInfo &>(type.info());
}

inline const ClassInfo &classInfo(const TypeRef &type)
{
    return static_cast<const ClassInfo &>(type.info());
}

} // namespace zorva::soap::detail
