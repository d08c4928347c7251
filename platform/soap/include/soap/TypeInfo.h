#pragma once

#include <QString>

#include <memory>
#include <span>

namespace zorva::soap {

class Remotable;

// Member flags, as the bindings register them for members, parameters and results.
namespace flags {
constexpr unsigned Optional = 0x1;     // minOccurs 0: the member has a specified flag
constexpr unsigned Unbounded = 0x2;    // array written as a run of items, no enclosing element
constexpr unsigned Nillable = 0x4;     // may stand for no value: xsi:nil="true"
constexpr unsigned Unqualified = 0x8;  // element carries no namespace
constexpr unsigned Attribute = 0x10;
constexpr unsigned Text = 0x20;
constexpr unsigned Any = 0x40;
constexpr unsigned Reference = 0x80;   // a global element of another schema
constexpr unsigned Qualified = 0x100;
} // namespace flags

// What a member, parameter or array item holds. The storage each kind uses:
//   String QString; Int qint32; Long qint64; Short qint16; UnsignedByte quint8;
//   Boolean bool; Double double; Enum EnumValue  -- each wrapped in std::optional
//     when the slot is nullable;
//   Decimal std::optional<XsdDecimal>; DateTime std::optional<XsdDateTime>;
//   Variant XsdVariant; Bytes QByteArray; Document XmlFragment;
//   Contract OwnedBase (member) or const Remotable * (parameter);
//   Array ArrayBase (contract items) or std::vector of the item storage.
enum class Kind {
    String,
    Int,
    Long,
    Short,
    UnsignedByte,
    Boolean,
    Double,
    Decimal,
    DateTime,
    Variant,
    Bytes,
    Enum,
    Contract,
    Array,
    Document,  // XML kept as it came: a referenced global element (flag 0x80) or wildcard content (0x40)
};

struct TypeInfo;
using TypeInfoGetter = const TypeInfo &(*)();

// A member's or parameter's type: the kind, and for Enum, Contract and Array
// the descriptor, reached through a function so that descriptors of
// different files may refer to each other in any order.
struct TypeRef
{
    Kind kind = Kind::String;
    TypeInfoGetter info = nullptr;
};

enum class TypeCategory { Class, Enum, Array, Simple };

struct TypeInfo
{
    TypeCategory category;
    const char *xmlName;    // the wire name
    const char *namespaceUri;
    const char *cppName;    // qualified C++ name, for messages
};

// Points at one slot of a contract: its storage and, for an optional member,
// its specified flag (null for a required member).
struct FieldRef
{
    void *value = nullptr;
    bool *specified = nullptr;
};

struct MemberInfo
{
    const char *name;  // wire name
    unsigned flags;
    TypeRef type;
    bool nullable;     // value kinds kept in std::optional
    FieldRef (*field)(Remotable &);
};

struct ClassInfo : TypeInfo
{
    std::span<const MemberInfo> members;
    std::unique_ptr<Remotable> (*create)();
    // For an element class, the type class it stands for; null for a type class.
    const ClassInfo *typeClass = nullptr;
};

struct EnumInfo : TypeInfo
{
    std::span<const char *const> names;  // wire names by ordinal, UTF-8
};

struct ArrayInfo : TypeInfo
{
    TypeRef item;
    bool itemNullable;      // simple items kept in std::optional
    const char *itemName;   // item element name
};

} // namespace zorva::soap
