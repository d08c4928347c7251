/*
 * Fills contract objects with sample data through their type descriptors and turns them into
 * comparable XML text. `fillContract` walks the members of a class and hands each slot to
 * `fillSlot`, which either recurses through `filled` for contracts or writes simple values chosen
 * by `sample`. Slots arrive as untyped pointers, so the code must cast to exactly the C++ type
 * that holds the member; `withStorage` and `heldOptional` decide that type together. The two
 * functions at the end write an object through the codec and normalise the result.
 */
#include "ContractFiller.h"

#include "XmlCompare.h"

#include <soap/DocumentLiteralCodec.h>
#include <soap/Fields.h>
#include <soap/XmlWriter.h>

#include <optional>
#include <vector>

namespace zorva::soap::testing {

namespace {

// Makes the value for one simple type from the seed alone, so the same seed gives the same data on
// each run. The type descriptor is read only in the last branch, for enums.
template<class T>
T sample(const TypeRef &type, int seed)
{
    if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("texto %1 <&> ç").arg(seed);
    else if constexpr (std::is_same_v<T, bool>)
        return seed % 2 == 1;
    else if constexpr (std::is_same_v<T, qint16> || std::is_same_v<T, quint8>)
        return T(seed % 100);
    else if constexpr (std::is_integral_v<T>)
        return T(seed);
    else if constexpr (std::is_same_v<T, double>)
        return seed + 0.5;
    else if constexpr (std::is_same_v<T, XsdDecimal>)
        return XsdDecimal(QStringLiteral("%1.25").arg(seed));
    else if constexpr (std::is_same_v<T, XsdDateTime>)
        return XsdDateTime::parse(QStringLiteral("2026-12-17T10:%1:00").arg(seed % 60, 2, 10, QLatin1Char('0')));
    else if constexpr (std::is_same_v<T, XsdVariant>)
        return XsdVariant(qint64(seed));
    else if constexpr (std::is_same_v<T, QByteArray>)
        return QByteArray("\x00\x01\xfe", 3) + QByteArray::number(seed);
    else {
        // Of the types that `withStorage` passes on, only `EnumValue` gets here, so the descriptor
        // can be cast to `EnumInfo`. With three names, seed 7 picks ordinal 1; with no names, it
        // gives the unknown value "Valor7", which also avoids a modulo by zero.
        const auto &info = static_cast<const EnumInfo &>(type.info());
        if (info.names.empty())
            return EnumValue::unknown(QStringLiteral("Valor%1").arg(seed));
        return EnumValue::fromOrdinal(int(seed % info.names.size()));
    }
}

// Turns a runtime kind into a compile-time type: `f` gets an empty tag and reads the type from it,
// so no value has to be built. For contracts, arrays and documents `f` is not called, and the slot
// stays as it was.
template<class F>
void withStorage(Kind kind, F &&f)
{
    switch (kind) {
    case Kind::String: f(std::type_identity<QString>{}); return;
    case Kind::Int: f(std::type_identity<qint32>{}); return;
    case Kind::Long: f(std::type_identity<qint64>{}); return;
    case Kind::Short: f(std::type_identity<qint16>{}); return;
    case Kind::UnsignedByte: f(std::type_identity<quint8>{}); return;
    case Kind::Boolean: f(std::type_identity<bool>{}); return;
    case Kind::Double: f(std::type_identity<double>{}); return;
    case Kind::Decimal: f(std::type_identity<XsdDecimal>{}); return;
    case Kind::DateTime: f(std::type_identity<XsdDateTime>{}); return;
    case Kind::Variant: f(std::type_identity<XsdVariant>{}); return;
    case Kind::Bytes: f(std::type_identity<QByteArray>{}); return;
    case Kind::Enum: f(std::type_identity<EnumValue>{}); return;
    case Kind::Contract:
    case Kind::Array:
    case Kind::Document: return;
    }
}

// Tells whether a slot is a `std::optional<T>` or a plain `T`. Decimals and date-times are held as
// optionals even when not nullable. The answer must match the real storage, since the casts in
// `fillSlot` rely on it.
bool heldOptional(Kind kind, bool nullable)
{
    return nullable || kind == Kind::Decimal || kind == Kind::DateTime;
}

// The depth given here is already the one left for the new object's own members.
std::unique_ptr<Remotable> filled(const TypeRef &type, int seed, int depth)
{
    auto object = static_cast<const ClassInfo &>(type.info()).create();
    fillContract(*object, seed, depth);
    return object;
}

// Fills one slot; false when the slot stays empty (a contract below the depth).
bool fillSlot(const TypeRef &type, bool nullable, void *value, int seed, int depth)
{
    if (type.kind == Kind::Contract) {
        // Each level of contract uses up one depth, which also ends the recursion for contracts
        // that contain themselves. At depth 1 a contract member is filled, but contracts inside it
        // stay empty.
        if (depth <= 0)
            return false;
        static_cast<OwnedBase *>(value)->resetBase(filled(type, seed, depth - 1));
        return true;
    }
    if (type.kind == Kind::Array) {
        const auto &info = static_cast<const ArrayInfo &>(type.info());
        if (info.item.kind == Kind::Contract) {
            if (depth <= 0)
                return false;
            auto &items = *static_cast<ArrayBase *>(value);
            for (int i = 0; i < 2; ++i)
                items.appendBase(filled(info.item, seed + i, depth - 1));
            return true;
        }
        // The two items take neighbouring seeds, so they differ: a boolean array with seed 4 gets
        // false, then true.
        withStorage(info.item.kind, [&](auto tag) {
            using T = typename decltype(tag)::type;
            if (heldOptional(info.item.kind, info.itemNullable)) {
                auto &items = *static_cast<std::vector<std::optional<T>> *>(value);
                items = {sample<T>(info.item, seed), sample<T>(info.item, seed + 1)};
            } else {
                auto &items = *static_cast<std::vector<T> *>(value);
                items = {sample<T>(info.item, seed), sample<T>(info.item, seed + 1)};
            }
        });
        return true;
    }
    withStorage(type.kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if (heldOptional(type.kind, nullable))
            *static_cast<std::optional<T> *>(value) = sample<T>(type, seed);
        else
            *static_cast<T *>(value) = sample<T>(type, seed);
    });
    return true;
}

} // namespace

void fillContract(Remotable &object, int seed, int depth)
{
    const ClassInfo &cls = object.classInfo();
    int n = 0;
    for (const MemberInfo &m : cls.members) {
        const FieldRef f = m.field(object);
        // Each member gets the next seed, whether or not its slot is filled: from 5, the third
        // member gets 7. `fillSlot` must come first in the condition, because it does the filling
        // and a slot left empty must not be marked as specified.
        if (fillSlot(m.type, m.nullable, f.value, seed + n++, depth) && f.specified)
            *f.specified = true;
    }
}

QString contentOf(const Remotable &object, const TypeRegistry &types)
{
    XmlWriter w;
    // The fixed element name keeps the class's own name out of the text, so objects of different
    // classes can be compared by content.
    w.startElement(QStringLiteral("urn:compare"), QStringLiteral("content"));
    DocumentLiteralCodec::writeContract(w, types, object);
    w.endElement();
    return normalizedXml(w.finish());
}

QString elementOf(const Remotable &object, const TypeRegistry &types)
{
    const ClassInfo &cls = object.classInfo();
    XmlWriter w;
    w.startElement(QString::fromUtf8(cls.namespaceUri), QLatin1String(cls.xmlName));
    DocumentLiteralCodec::writeContract(w, types, object);
    w.endElement();
    return normalizedXml(w.finish());
}

} // namespace zorva::soap::testing
