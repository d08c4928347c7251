/*
 * Turns a variant into an XML Schema type name and text, and builds one back from such a pair.
 * xsdTypeName and lexical switch on the same held type, so both need a case for each type.
 * fromLexical picks the parser by name alone.
 */
#include "soap/XsdVariant.h"

#include "soap/XsdLexical.h"

#include <limits>

namespace zorva::soap {

QString XsdVariant::xsdTypeName() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Bool: return QStringLiteral("boolean");
    case Type::Int: {
        const qint64 v = toInt();
        // The value picks the name: 2147483647 is written as int, 2147483648 as long.
        const bool fits = v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
        return fits ? QStringLiteral("int") : QStringLiteral("long");
    }
    case Type::Double: return QStringLiteral("double");
    case Type::String: return QStringLiteral("string");
    case Type::Bytes: return QStringLiteral("base64Binary");
    case Type::DateTime: return QStringLiteral("dateTime");
    }
    return {};
}

QString XsdVariant::lexical() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Bool: return xsd::formatBoolean(toBool());
    case Type::Int: return xsd::formatInt(toInt());
    case Type::Double: return xsd::formatDouble(toDouble());
    case Type::String: return toString();
    case Type::Bytes: return xsd::formatBase64(toBytes());
    case Type::DateTime: return toDateTime().text();
    }
    return {};
}

XsdVariant XsdVariant::fromLexical(const QString &name, const QString &text)
{
    if (name == QLatin1String("boolean"))
        return XsdVariant(xsd::parseBoolean(text));
    // The declared width is neither checked here nor kept, so a "long" holding 5 is named "int"
    // when written again.
    if (name == QLatin1String("int") || name == QLatin1String("long") || name == QLatin1String("short")
        || name == QLatin1String("byte") || name == QLatin1String("unsignedByte")
        || name == QLatin1String("unsignedShort") || name == QLatin1String("unsignedInt"))
        return XsdVariant(xsd::parseLong(text));
    if (name == QLatin1String("double") || name == QLatin1String("float"))
        return XsdVariant(xsd::parseDouble(text));
    if (name == QLatin1String("base64Binary"))
        return XsdVariant(xsd::parseBase64(text));
    if (name == QLatin1String("dateTime"))
        return XsdVariant(XsdDateTime::parse(text));
    // Names not matched above keep their text unchanged as a string. Matching is exact, so a
    // prefixed "xsd:int" ends here too.
    return XsdVariant(text);
}

} // namespace zorva::soap
