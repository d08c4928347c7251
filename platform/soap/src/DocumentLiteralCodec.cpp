#include "soap/DocumentLiteralCodec.h"

#include "soap/Fields.h"
#include "soap/SoapEnvelope.h"
#include "soap/SoapError.h"
#include "soap/XsdLexical.h"

#include <QStringList>

#include <type_traits>

namespace zorva::soap {

namespace {

using envelope::XsdNs;
using envelope::XsiNs;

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
    case Kind::Array: break;
    }
    throw EncodeError(QStringLiteral("kind without simple storage"));
}

// Decimals and date-times are value objects that may be absent, always.
bool heldOptional(Kind kind, bool nullable)
{
    return nullable || kind == Kind::Decimal || kind == Kind::DateTime;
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

QString namespaceOf(const TypeRegistry &types, const TypeInfo &type)
{
    const auto reg = types.registrationOf(type);
    return reg ? reg->namespaceUri : QString::fromUtf8(type.namespaceUri);
}

const EnumInfo &enumInfo(const TypeRef &type)
{
    return static_cast<const EnumInfo &>(type.info());
}

const ArrayInfo &arrayInfo(const TypeRef &type)
{
    return static_cast<const ArrayInfo &>(type.info());
}

const ClassInfo &classInfo(const TypeRef &type)
{
    return static_cast<const ClassInfo &>(type.info());
}

// One element to write: where it goes and what it holds.
struct Slot
{
    QString ns;     // namespace of the element itself, empty when unqualified
    QString name;
    TypeRef type;
    unsigned flags = 0;
    bool nullable = false;
    const void *value = nullptr;
    bool contractByPointer = false;  // a `const Remotable *` instead of an OwnedBase
    QString itemName;                // registered item name of an array
    QString itemNs;                  // registered namespace of an array's items
    QString contentNs;               // registered namespace of a contract's members
};

class Writer
{
public:
    Writer(XmlWriter &writer, const TypeRegistry &types) : w(writer), types(types) {}

    void write(const Slot &s)
    {
        switch (s.type.kind) {
        case Kind::Contract: writeContractSlot(s); return;
        case Kind::Array: writeArray(s); return;
        default: break;
        }
        withSimple(s.type.kind, [&](auto tag) {
            using T = typename decltype(tag)::type;
            if (heldOptional(s.type.kind, s.nullable)) {
                const auto &opt = *static_cast<const std::optional<T> *>(s.value);
                if (!opt)
                    nil(s.ns, s.name);
                else
                    writeSimple(s, *opt);
            } else {
                writeSimple(s, *static_cast<const T *>(s.value));
            }
        });
    }

    void writeContent(const Remotable &object, const QString &nsOverride)
    {
        const ClassInfo &cls = object.classInfo();
        const QString ns = nsOverride.isEmpty() ? namespaceOf(types, cls) : nsOverride;
        for (const MemberInfo &m : cls.members) {
            const FieldRef f = m.field(const_cast<Remotable &>(object));
            if (f.specified && !*f.specified)
                continue;
            if (m.flags & (flags::Reference | flags::Attribute | flags::Text | flags::Any))
                throw EncodeError(QStringLiteral("member %1.%2: its flags are not supported by this codec")
                                      .arg(QLatin1String(cls.cppName), QLatin1String(m.name)));
            Slot s;
            s.ns = (m.flags & flags::Unqualified) ? QString() : ns;
            s.name = QString::fromUtf8(m.name);
            s.type = m.type;
            s.flags = m.flags;
            s.nullable = m.nullable;
            s.value = f.value;
            if (m.type.kind == Kind::Array)
                s.itemName = types.itemName(cls, s.name).value_or(QString());
            write(s);
        }
    }

private:
    void nil(const QString &ns, const QString &name)
    {
        w.startElement(ns, name);
        w.attribute(XsiNs, QStringLiteral("nil"), QStringLiteral("true"));
        w.endElement();
    }

    template<class T>
    void writeSimple(const Slot &s, const T &value)
    {
        if constexpr (std::is_same_v<T, XsdVariant>) {
            if (value.isNull()) {
                nil(s.ns, s.name);
                return;
            }
            w.startElement(s.ns, s.name);
            w.attribute(XsiNs, QStringLiteral("type"), w.qualifiedValue(XsdNs, value.xsdTypeName()));
            w.text(value.lexical());
            w.endElement();
        } else if constexpr (std::is_same_v<T, EnumValue>) {
            w.startElement(s.ns, s.name);
            w.text(enumText(s, value));
            w.endElement();
        } else {
            w.startElement(s.ns, s.name);
            w.text(toText(value));
            w.endElement();
        }
    }

    QString enumText(const Slot &s, const EnumValue &value)
    {
        if (!value.isKnown())
            return value.unknownName();
        const EnumInfo &info = enumInfo(s.type);
        if (value.ordinal() >= int(info.names.size()))
            throw EncodeError(QStringLiteral("%1: %2 is no value of enumeration %3")
                                  .arg(s.name)
                                  .arg(value.ordinal())
                                  .arg(QLatin1String(info.xmlName)));
        return QString::fromUtf8(info.names[value.ordinal()]);
    }

    void writeContractSlot(const Slot &s)
    {
        const Remotable *object = s.contractByPointer ? *static_cast<const Remotable *const *>(s.value)
                                                      : static_cast<const OwnedBase *>(s.value)->getBase();
        if (!object) {
            nil(s.ns, s.name);
            return;
        }
        w.startElement(s.ns, s.name);
        writeContent(*object, s.contentNs);
        w.endElement();
    }

    void writeArray(const Slot &s)
    {
        const ArrayInfo &info = arrayInfo(s.type);
        const bool unbounded = s.flags & flags::Unbounded;
        Slot item;
        item.name = s.itemName.isEmpty() ? QString::fromUtf8(info.itemName) : s.itemName;
        // A run of items stands in the member's place and takes its qualification.
        item.ns = unbounded ? s.ns : (s.itemNs.isEmpty() ? namespaceOf(types, info) : s.itemNs);
        item.type = info.item;
        item.nullable = info.itemNullable;
        item.flags = flags::Nillable;
        if (!unbounded)
            w.startElement(s.ns, s.name);
        if (info.item.kind == Kind::Contract) {
            const auto &items = *static_cast<const ArrayBase *>(s.value);
            for (std::size_t i = 0; i < items.size(); ++i) {
                const Remotable *object = items.baseAt(i);
                item.value = &object;
                item.contractByPointer = true;
                write(item);
            }
        } else {
            withSimple(info.item.kind, [&](auto tag) {
                using T = typename decltype(tag)::type;
                if (heldOptional(info.item.kind, info.itemNullable)) {
                    for (const std::optional<T> &v : *static_cast<const std::vector<std::optional<T>> *>(s.value)) {
                        item.value = &v;
                        write(item);
                    }
                } else {
                    for (const T &v : *static_cast<const std::vector<T> *>(s.value)) {
                        item.value = &v;
                        write(item);
                    }
                }
            });
        }
        if (!unbounded)
            w.endElement();
    }

    XmlWriter &w;
    const TypeRegistry &types;
};

// One element to read into.
struct Target
{
    TypeRef type;
    unsigned flags = 0;
    bool nullable = false;
    void *value = nullptr;
    QString itemName;
    QString itemNs;
    QString contentNs;
};

class Reader
{
public:
    Reader(const TypeRegistry &types, int maxDepth) : types(types), maxDepth(maxDepth) {}

    QStringList path;

    void read(const XmlElement &e, const Target &t, int depth)
    {
        const bool isNil = envelope::isNil(e);
        switch (t.type.kind) {
        case Kind::Contract: {
            auto &owned = *static_cast<OwnedBase *>(t.value);
            if (isNil) {
                owned.resetBase(nullptr);
                return;
            }
            owned.resetBase(readNewContract(e, classInfo(t.type), t.contentNs, depth));
            return;
        }
        case Kind::Array: {
            const ArrayInfo &info = arrayInfo(t.type);
            clearArray(info, t.value);
            if (isNil)
                return;
            enter(depth);
            const QString itemName = t.itemName.isEmpty() ? QString::fromUtf8(info.itemName) : t.itemName;
            const QString itemNs = t.itemNs.isEmpty() ? namespaceOf(types, info) : t.itemNs;
            int index = 0;
            for (const XmlElement &child : e.children()) {
                if (!child.is(itemNs, itemName))
                    continue;
                path.append(QStringLiteral("%1[%2]").arg(itemName).arg(++index));
                appendItem(child, info, t.value, depth + 1);
                path.removeLast();
            }
            return;
        }
        default: break;
        }
        withSimple(t.type.kind, [&](auto tag) {
            using T = typename decltype(tag)::type;
            if (heldOptional(t.type.kind, t.nullable)) {
                auto &opt = *static_cast<std::optional<T> *>(t.value);
                if (isNil)
                    opt.reset();
                else
                    opt = readSimple<T>(e, t.type);
            } else if (!isNil) {
                *static_cast<T *>(t.value) = readSimple<T>(e, t.type);
            } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, XsdVariant>) {
                *static_cast<T *>(t.value) = T();
            }
        });
    }

    void readContent(const XmlElement &e, Remotable &object, const QString &nsOverride, int depth)
    {
        enter(depth);
        const ClassInfo &cls = object.classInfo();
        const QString ns = nsOverride.isEmpty() ? namespaceOf(types, cls) : nsOverride;
        std::vector<bool> cleared(cls.members.size(), false);
        for (const XmlElement &child : e.children()) {
            const QString childName = child.localName();
            const QString childNs = child.namespaceUri();
            for (std::size_t i = 0; i < cls.members.size(); ++i) {
                const MemberInfo &m = cls.members[i];
                const QString memberNs = (m.flags & flags::Unqualified) ? QString() : ns;
                const QString memberName = QString::fromUtf8(m.name);
                const bool run = m.type.kind == Kind::Array && (m.flags & flags::Unbounded);
                const QString expected =
                    run ? types.itemName(cls, memberName).value_or(QString::fromUtf8(arrayInfo(m.type).itemName))
                        : memberName;
                if (childName != expected || childNs != memberNs)
                    continue;
                const FieldRef f = m.field(object);
                if (f.specified)
                    *f.specified = true;
                path.append(memberName);
                if (run) {
                    if (!cleared[i]) {
                        clearArray(arrayInfo(m.type), f.value);
                        cleared[i] = true;
                    }
                    appendItem(child, arrayInfo(m.type), f.value, depth + 1);
                } else {
                    Target t;
                    t.type = m.type;
                    t.flags = m.flags;
                    t.nullable = m.nullable;
                    t.value = f.value;
                    if (m.type.kind == Kind::Array)
                        t.itemName = types.itemName(cls, memberName).value_or(QString());
                    read(child, t, depth + 1);
                }
                path.removeLast();
                break;
            }
        }
    }

private:
    void enter(int depth)
    {
        if (depth > maxDepth)
            throw DecodeError(path.join(QLatin1Char('/')),
                              QStringLiteral("answer nests deeper than %1 levels").arg(maxDepth));
    }

    std::unique_ptr<Remotable> readNewContract(const XmlElement &e, const ClassInfo &cls, const QString &nsOverride,
                                               int depth)
    {
        std::unique_ptr<Remotable> object = cls.create();
        readContent(e, *object, nsOverride, depth);
        return object;
    }

    static void clearArray(const ArrayInfo &info, void *storage)
    {
        if (info.item.kind == Kind::Contract) {
            static_cast<ArrayBase *>(storage)->clear();
            return;
        }
        withSimple(info.item.kind, [&](auto tag) {
            using T = typename decltype(tag)::type;
            if (heldOptional(info.item.kind, info.itemNullable))
                static_cast<std::vector<std::optional<T>> *>(storage)->clear();
            else
                static_cast<std::vector<T> *>(storage)->clear();
        });
    }

    void appendItem(const XmlElement &item, const ArrayInfo &info, void *storage, int depth)
    {
        const bool isNil = envelope::isNil(item);
        if (info.item.kind == Kind::Contract) {
            auto &items = *static_cast<ArrayBase *>(storage);
            items.appendBase(isNil ? nullptr : readNewContract(item, classInfo(info.item), {}, depth));
            return;
        }
        withSimple(info.item.kind, [&](auto tag) {
            using T = typename decltype(tag)::type;
            if (heldOptional(info.item.kind, info.itemNullable)) {
                auto &items = *static_cast<std::vector<std::optional<T>> *>(storage);
                items.push_back(isNil ? std::optional<T>() : std::optional<T>(readSimple<T>(item, info.item)));
            } else {
                auto &items = *static_cast<std::vector<T> *>(storage);
                items.push_back(isNil ? T() : readSimple<T>(item, info.item));
            }
        });
    }

    template<class T>
    T readSimple(const XmlElement &e, const TypeRef &type)
    {
        const QString text = e.text();
        try {
            if constexpr (std::is_same_v<T, EnumValue>) {
                const QString name = text.trimmed();
                const EnumInfo &info = enumInfo(type);
                const QByteArray utf8 = name.toUtf8();
                for (std::size_t i = 0; i < info.names.size(); ++i)
                    if (utf8 == info.names[i])
                        return EnumValue::fromOrdinal(int(i));
                return EnumValue::unknown(name);
            } else if constexpr (std::is_same_v<T, XsdVariant>) {
                if (!e.hasAttribute(XsiNs, QStringLiteral("type")))
                    return XsdVariant(text);
                const auto [ns, local] = e.resolveQName(e.attribute(XsiNs, QStringLiteral("type")));
                if (ns != XsdNs)
                    return XsdVariant(text);
                return XsdVariant::fromLexical(local, text);
            } else {
                return fromText<T>(text);
            }
        } catch (const LexicalError &error) {
            throw DecodeError(path.join(QLatin1Char('/')), error.message());
        }
    }

    const TypeRegistry &types;
    int maxDepth;
};

const InvokableRegistry::MethodRegistration *methodOf(const CallContext &call)
{
    const auto it = call.interface.methods.find(QString::fromUtf8(call.operation.name));
    return it == call.interface.methods.end() ? nullptr : &it->second;
}

InvokableRegistry::ElementRegistration elementOf(const InvokableRegistry::MethodRegistration *method,
                                                 const QString &name)
{
    if (!method)
        return {};
    const auto it = method->elements.find(name);
    return it == method->elements.end() ? InvokableRegistry::ElementRegistration{} : it->second;
}

} // namespace

QByteArray DocumentLiteralCodec::writeRequest(const CallContext &call, std::span<const Argument> arguments) const
{
    XmlWriter w(call.encoding);
    envelope::begin(w);
    const QString serviceNs = call.interface.namespaceUri;
    const auto *method = methodOf(call);
    w.startElement(serviceNs, QString::fromUtf8(call.operation.name));
    Writer writer(w, call.types);
    for (const Argument &argument : arguments) {
        const QString name = QString::fromUtf8(argument.param->name);
        const auto reg = elementOf(method, name);
        Slot s;
        s.ns = (reg.flags & flags::Unqualified) ? QString() : serviceNs;
        s.name = name;
        s.type = argument.param->type;
        s.flags = reg.flags;
        s.nullable = argument.param->nullable;
        s.value = argument.value;
        s.contractByPointer = true;
        s.itemName = reg.itemName;
        s.itemNs = reg.namespaceUri;
        s.contentNs = reg.namespaceUri;
        writer.write(s);
    }
    w.endElement();
    envelope::end(w);
    return w.finish();
}

void DocumentLiteralCodec::readResult(const CallContext &call, const XmlElement &body, void *resultStorage) const
{
    const QString operation = QString::fromUtf8(call.operation.name);
    const XmlElement response = body.firstChild();
    if (response.isNull())
        throw DecodeError(operation, QStringLiteral("answer carries no response element"));
    const auto *method = methodOf(call);
    const QString resultName = method && !method->returnName.isEmpty()
        ? method->returnName
        : QString::fromUtf8(call.operation.result.name);
    const auto reg = elementOf(method, resultName);
    const QString resultNs = (reg.flags & flags::Unqualified) ? QString() : call.interface.namespaceUri;
    const XmlElement result = response.firstChild(resultNs, resultName);
    if (result.isNull())
        throw DecodeError(operation, QStringLiteral("answer carries no result element %1").arg(resultName));
    Reader reader(call.types, call.maxDepth);
    reader.path.append(resultName);
    Target t;
    t.type = call.operation.result.type;
    t.flags = reg.flags;
    t.nullable = call.operation.result.nullable;
    t.value = resultStorage;
    t.itemName = reg.itemName;
    t.itemNs = reg.namespaceUri;
    t.contentNs = reg.namespaceUri;
    reader.read(result, t, 0);
}

void DocumentLiteralCodec::writeContract(XmlWriter &writer, const TypeRegistry &types, const Remotable &object,
                                         const QString &namespaceOverride)
{
    Writer(writer, types).writeContent(object, namespaceOverride);
}

void DocumentLiteralCodec::readContract(const XmlElement &element, const TypeRegistry &types, Remotable &object,
                                        const QString &namespaceOverride, int maxDepth)
{
    Reader(types, maxDepth).readContent(element, object, namespaceOverride, 0);
}

} // namespace zorva::soap
