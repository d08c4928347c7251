/*
 * Turns a call's arguments into a SOAP-encoded RPC request and reads the answer back into the
 * caller's storage. Writer and Reader both walk untyped storage guided by a TypeRef, so the kind
 * and nullability passed along must match the C++ object behind the pointer. Reader first indexes
 * every id under the body, then reads accessors recursively, following references, checking
 * declared types and counting what it builds against a budget. Its caches and current path last
 * for one answer, and root has to be set before each top-level read so that errors name the right
 * place.
 */
#include "soap/RpcEncodedCodec.h"

#include "soap/SoapEnvelope.h"
#include "BuildBudget.h"
#include "XsdValueText.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace zorva::soap {

namespace {

using envelope::SoapEncodingNs;
using envelope::SoapNs;
using envelope::XsdNs;
using envelope::XsiNs;
using namespace detail;

// Used for written items only; the reader takes an array's children whatever they are called.
const QString DefaultItemName = QStringLiteral("item");

// A name given at registration wins over the one compiled into the type. Writer and Reader both go
// through here, so the names sent and the names expected agree.
QString xmlNameOf(const TypeRegistry &types, const TypeInfo &type)
{
    const auto reg = types.registrationOf(type);
    return reg ? reg->xmlName() : QString::fromUtf8(type.xmlName);
}

// Writes values into an XmlWriter that the caller has already placed inside the operation element.
// It keeps references to the writer and the registry, so both must outlive it. Shared objects are
// written out again at each place they occur; no id or href is produced.
class Writer
{
public:
    Writer(XmlWriter &writer, const TypeRegistry &types) : w(writer), types(types) {}

    // One accessor: an unqualified element typed by xsi:type.
    void write(const QString &name, const TypeRef &type, bool nullable, const void *value, bool contractByPointer)
    {
        switch (type.kind) {
        case Kind::Contract: {
            // A contract arrives in one of two shapes: the address of a plain object pointer (in
            // parameters and array items) or an OwnedBase (members and in-out parameters). A wrong
            // flag would cast the storage to the wrong type, so each caller of write has to pass
            // the one that fits its storage.
            const Remotable *object = contractByPointer ? *static_cast<const Remotable *const *>(value)
                                                        : static_cast<const OwnedBase *>(value)->getBase();
            if (!object)
                return nil(name);
            w.startElement({}, name);
            // The name comes from the object's own class, not from the declared type of the
            // accessor, so an object of a derived class is announced as what it is.
            typeAttribute(namespaceOf(types, object->classInfo()), xmlNameOf(types, object->classInfo()));
            writeMembers(*object);
            w.endElement();
            return;
        }
        case Kind::Array: writeArray(name, arrayInfo(type), value); return;
        case Kind::Document:
            throw EncodeError(QStringLiteral("%1: XML documents do not travel SOAP-encoded").arg(name));
        default: break;
        }
        // withSimple hands the lambda a tag carrying the C++ type of the kind, which makes the
        // casts below possible. The storage is a std::optional only where heldOptional says so;
        // nullable alone does not decide it.
        withSimple(type.kind, [&](auto tag) {
            using T = typename decltype(tag)::type;
            if (heldOptional(type.kind, nullable)) {
                const auto &opt = *static_cast<const std::optional<T> *>(value);
                if (!opt)
                    nil(name);
                else
                    writeSimple(name, type, *opt);
            } else {
                writeSimple(name, type, *static_cast<const T *>(value));
            }
        });
    }

private:
    // A nil element carries no xsi:type, and the reader in turn skips the type check for nil
    // values.
    void nil(const QString &name)
    {
        w.startElement({}, name);
        w.attribute(XsiNs, QStringLiteral("nil"), QStringLiteral("true"));
        w.endElement();
    }

    // The value is a qualified name, so its prefix has to be in scope on this element;
    // w.qualifiedValue supplies it. Call this after startElement and before any text or child,
    // while attributes can still be added.
    void typeAttribute(const QString &ns, const QString &localName)
    {
        w.attribute(XsiNs, QStringLiteral("type"), w.qualifiedValue(ns, localName));
    }

    template<class T>
    void writeSimple(const QString &name, const TypeRef &type, const T &value)
    {
        if constexpr (std::is_same_v<T, XsdVariant>) {
            // Tested before the element is started, because nil writes a complete element of its
            // own.
            if (value.isNull())
                return nil(name);
            w.startElement({}, name);
            typeAttribute(XsdNs, value.xsdTypeName());
            w.text(value.lexical());
        } else if constexpr (std::is_same_v<T, EnumValue>) {
            const EnumInfo &info = enumInfo(type);
            w.startElement({}, name);
            typeAttribute(namespaceOf(types, info), xmlNameOf(types, info));
            w.text(enumText(info, value, name));
        } else {
            w.startElement({}, name);
            typeAttribute(XsdNs, xsdTypeName(type.kind));
            w.text(toText(value));
        }
        w.endElement();
    }

    // The const_cast is there because field takes a mutable object, a signature shared with the
    // reader; here the storage is only read.
    void writeMembers(const Remotable &object)
    {
        const ClassInfo &cls = object.classInfo();
        for (const MemberInfo &m : cls.members) {
            const FieldRef f = m.field(const_cast<Remotable &>(object));
            // A member whose specified flag is false is left out altogether, which differs from a
            // null member: that one is sent as a nil element. Members without a flag have a null
            // pointer here and go on to the required-value check.
            if (f.specified && !*f.specified)
                continue;
            checkRequiredValue(cls, m, f.value);
            write(QString::fromUtf8(m.name), m.type, m.nullable, f.value, false);
        }
    }

    // The item type as a QName for arrayType.
    QString itemTypeQName(const ArrayInfo &info)
    {
        // Contracts and enums are named through the registry, variants as anyType, and the
        // remaining simple kinds by their XML Schema name. Arrays of arrays and of documents have
        // no form here and raise EncodeError.
        switch (info.item.kind) {
        case Kind::Contract:
        case Kind::Enum: return w.qualifiedValue(namespaceOf(types, info.item.info()), xmlNameOf(types, info.item.info()));
        case Kind::Variant: return w.qualifiedValue(XsdNs, QStringLiteral("anyType"));
        case Kind::Array:
        case Kind::Document: throw EncodeError(QStringLiteral("array %1: items of this kind do not travel SOAP-encoded")
                                                   .arg(QLatin1String(info.xmlName)));
        default: return w.qualifiedValue(XsdNs, xsdTypeName(info.item.kind));
        }
    }

    void writeArray(const QString &name, const ArrayInfo &info, const void *value)
    {
        // The count is needed before any item is written, since it goes into an attribute of the
        // opening tag: three items give the type name followed by [3]. The casts must name the
        // exact vector type, as a vector of optionals and a vector of plain values are unrelated
        // types.
        std::size_t count = 0;
        if (info.item.kind == Kind::Contract) {
            count = static_cast<const ArrayBase *>(value)->size();
        } else {
            withSimple(info.item.kind, [&](auto tag) {
                using T = typename decltype(tag)::type;
                count = heldOptional(info.item.kind, info.itemNullable)
                    ? static_cast<const std::vector<std::optional<T>> *>(value)->size()
                    : static_cast<const std::vector<T> *>(value)->size();
            });
        }
        w.startElement({}, name);
        typeAttribute(SoapEncodingNs, QStringLiteral("Array"));
        w.attribute(SoapEncodingNs, QStringLiteral("arrayType"),
                    QStringLiteral("%1[%2]").arg(itemTypeQName(info)).arg(count));
        if (info.item.kind == Kind::Contract) {
            const auto &items = *static_cast<const ArrayBase *>(value);
            for (std::size_t i = 0; i < items.size(); ++i) {
                // write expects the address of a pointer when its last argument is true, hence the
                // local variable. A null item becomes a nil element and keeps its place, so the
                // number of children matches the count in arrayType.
                const Remotable *object = items.baseAt(i);
                write(DefaultItemName, info.item, false, &object, true);
            }
        } else {
            withSimple(info.item.kind, [&](auto tag) {
                using T = typename decltype(tag)::type;
                // The nullable argument repeats the choice made here, so that write sees an
                // optional exactly where the vector holds one. Where T is bool, the loop variable
                // binds to a temporary bool, since std::vector<bool> has no addressable elements;
                // its address is valid for the call.
                if (heldOptional(info.item.kind, info.itemNullable)) {
                    for (const std::optional<T> &v : *static_cast<const std::vector<std::optional<T>> *>(value))
                        write(DefaultItemName, info.item, true, &v, false);
                } else {
                    for (const T &v : *static_cast<const std::vector<T> *>(value))
                        write(DefaultItemName, info.item, false, &v, false);
                }
            });
        }
        w.endElement();
    }

    XmlWriter &w;
    const TypeRegistry &types;
};

// Whether Mono's SOAP-encoding serializer reads a value of the schema type
// named (under XML Schema's namespace or SOAP-ENC's) into a simple kind: an
// xsi:type naming any other is data of another type, refused as it refuses
// it. (Binary data in hexadecimal is refused too: it would be read as base64.)
bool readsAs(Kind kind, const QString &typeName)
{
    static const QStringList texts = {
        QStringLiteral("string"), QStringLiteral("normalizedString"), QStringLiteral("token"),
        QStringLiteral("language"), QStringLiteral("Name"), QStringLiteral("NCName"), QStringLiteral("NMTOKEN"),
        QStringLiteral("NMTOKENS"), QStringLiteral("ID"), QStringLiteral("IDREF"), QStringLiteral("IDREFS"),
        QStringLiteral("ENTITY"), QStringLiteral("ENTITIES"), QStringLiteral("NOTATION"), QStringLiteral("anyURI"),
        QStringLiteral("duration"), QStringLiteral("gYear"), QStringLiteral("gMonth"), QStringLiteral("gDay"),
        QStringLiteral("gYearMonth"), QStringLiteral("gMonthDay"), QStringLiteral("integer"),
        QStringLiteral("positiveInteger"), QStringLiteral("negativeInteger"), QStringLiteral("nonNegativeInteger"),
        QStringLiteral("nonPositiveInteger")};
    // Only strings and binary data accept more than one name. Every other kind needs its exact XML
    // Schema name, so a value typed short is refused where an int is expected, even though its
    // digits would parse.
    switch (kind) {
    case Kind::String: return texts.contains(typeName);
    case Kind::Bytes: return typeName == QLatin1String("base64Binary") || typeName == QLatin1String("base64");
    default: return typeName == xsdTypeName(kind);
    }
}

// Character data that is more than XML's blanks.
bool holdsText(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c != u' ' && c != u'\t' && c != u'\r' && c != u'\n';
    });
}

// Reads one answer. A value reached through several references is built anew for each of them, so
// the resulting objects form a tree with single owners and share nothing; the caches spare only
// lookups and type checks. Elements and type descriptions are kept by reference or address, so the
// document and the registry must outlive the reader.
class Reader
{
public:
    Reader(const XmlElement &body, const TypeRegistry &types, int maxDepth, qsizetype answerBytes)
        : types(types), maxDepth(maxDepth), budget(answerBytes)
    {
        // Indexing covers the whole body before any read, because a reference may point forward,
        // or to a value that stands beside the response element rather than inside it.
        indexIds(body, 0);
    }

    // The path of the element being read: the accessor's name, then one
    // step per element below it (an array's items with their place).
    QString root;
    struct Step
    {
        XmlElement element;
        int index;  // array items count from 1; 0 for a member
    };
    std::vector<Step> path;

    // The path of the element being read, made when asked for.
    auto where() const
    {
        return [this] { return here(); };
    }

    // Reads one accessor into storage of the given type, following href.
    void read(const XmlElement &accessor, const TypeRef &type, bool nullable, void *storage, int depth)
    {
        // This also ends data that refers to itself: an object whose member points back at it
        // through href is read again one level deeper each time, until depth passes maxDepth and
        // DecodeError is raised.
        enter(depth);
        // From here on e is the element holding the value, while the path goes on naming the
        // accessor, so an error points to where the value was used.
        const XmlElement e = resolve(accessor);
        budget.slot(where());
        const bool isNil = envelope::isNil(e);
        // The nodes differ only when a reference was followed. A value standing in place is read
        // once and checked directly; for a referenced one checkedBefore skips the check if it last
        // passed as the same type. Nil values are not checked.
        if (!isNil && !(e.node() != accessor.node() && checkedBefore(e, type)))
            checkType(e, type);
        switch (type.kind) {
        case Kind::Contract: {
            auto &owned = *static_cast<OwnedBase *>(storage);
            // Nil leaves the owner empty. Otherwise the finished object replaces whatever it held;
            // if reading fails part way, the old content stays, because resetBase has not run yet.
            owned.resetBase(isNil ? nullptr : readContract(e, classInfo(type), depth));
            return;
        }
        case Kind::Array: readArray(e, arrayInfo(type), storage, isNil, depth); return;
        case Kind::Document: throw DecodeError(here(), QStringLiteral("XML documents do not travel SOAP-encoded"));
        default: break;
        }
        withSimple(type.kind, [&](auto tag) {
            using T = typename decltype(tag)::type;
            // Nil resets an optional, while storage without room for null gets the default value
            // of its type: a nil int that is not nullable reads as 0.
            if (heldOptional(type.kind, nullable)) {
                auto &opt = *static_cast<std::optional<T> *>(storage);
                if (isNil)
                    opt.reset();
                else
                    opt = readSimple<T>(e, type);
            } else if (!isNil) {
                *static_cast<T *>(storage) = readSimple<T>(e, type);
            } else {
                *static_cast<T *>(storage) = T();
            }
        });
    }

private:
    QString here() const
    {
        // With root return and the steps (items, 0) and (item, 2), this gives
        // return/items/item[2].
        QStringList parts{root};
        for (const Step &step : path)
            parts.append(step.index ? QStringLiteral("%1[%2]").arg(step.element.localName()).arg(step.index)
                                    : step.element.localName());
        return parts.join(QLatin1Char('/'));
    }

    void enter(int depth)
    {
        if (depth > maxDepth)
            throw DecodeError(here(), QStringLiteral("answer nests deeper than %1 levels").arg(maxDepth));
    }

    // The body counts as level 0, and an element at level maxDepth is still accepted. This walk
    // recurses, so the limit bounds the call stack as well. The error has no location because no
    // accessor is being read yet.
    void indexIds(const XmlElement &e, int depth)
    {
        if (depth > maxDepth)
            throw DecodeError({}, QStringLiteral("answer nests deeper than %1 levels").arg(maxDepth));
        for (const XmlElement &child : e.children()) {
            // An id given twice names its first value, as Mono's serializer reads it.
            if (child.hasAttribute({}, QStringLiteral("id"))) {
                const QString id = child.attribute({}, QStringLiteral("id"));
                if (!ids.contains(id))
                    ids.insert(id, child);
            }
            indexIds(child, depth + 1);
        }
    }

    // The element that carries an accessor's value: itself, or the multi-ref
    // value its href points at (chains of references followed to the end,
    // once for each reference: many items may refer to one long chain).
    XmlElement resolve(const XmlElement &accessor)
    {
        XmlElement e = accessor;
        QString first;
        bool chained = false;
        // Each turn follows one href. If an accessor refers to #1 and that element refers to #2,
        // which holds the value, turn 0 notes #1 as first, turn 1 sets chained, and the element
        // found under #2 ends the loop.
        for (int hops = 0; e.hasAttribute({}, QStringLiteral("href")); ++hops) {
            const QString href = e.attribute({}, QStringLiteral("href")).trimmed();
            // An element is either a reference or a value; child elements next to an href would
            // otherwise be dropped without notice. The test precedes the cache lookup, so it
            // applies to each accessor even when its target is known.
            if (!e.firstChild().isNull())
                throw DecodeError(here(), QStringLiteral("reference %1 holds elements of its own").arg(href));
            if (!href.startsWith(QLatin1Char('#')))
                throw DecodeError(here(), QStringLiteral("reference %1 points outside the message").arg(href));
            if (hops == 0) {
                if (const auto known = resolved.constFind(href); known != resolved.constEnd())
                    return *known;
                first = href;
            }
            if (hops == 1)
                chained = true;
            const auto it = ids.constFind(href.mid(1));
            if (it == ids.constEnd())
                throw DecodeError(here(), QStringLiteral("reference %1 has no value with that id").arg(href));
            // A loop of references has no end of its own, so the hop count provides one: with
            // maxDepth 2, hops 0 to 2 are followed and the next raises the error. Nothing is
            // cached for a loop.
            if (hops > maxDepth)
                throw DecodeError(here(), QStringLiteral("references loop at %1").arg(href));
            e = *it;
        }
        // A single hop is not stored, since ids already answers it with one lookup. The key keeps
        // its leading #, as the lookup on turn 0 uses the trimmed href in that form.
        if (chained)
            resolved.insert(first, e);
        return e;
    }

    // The (namespace, name) of a type as this registry knows it, looked up
    // once per answer.
    const std::pair<QString, QString> &qualifiedName(const TypeInfo &type)
    {
        // Keyed by the address of the type description. The returned reference stays valid while
        // further names are added, because std::unordered_map does not move its elements when it
        // grows.
        auto it = qualifiedNames.find(&type);
        if (it == qualifiedNames.end())
            it = qualifiedNames.emplace(&type, std::pair(namespaceOf(types, type), xmlNameOf(types, type))).first;
        return it->second;
    }

    bool isTypeOf(const std::pair<QString, QString> &name, const TypeRef &type)
    {
        switch (type.kind) {
        case Kind::Contract: {
            const ClassInfo &cls = classInfo(type);
            // A class with a typeClass is compared under that class's name instead of its own. The
            // match is exact, so a value declared as a derived type is refused.
            return name == qualifiedName(cls.typeClass ? *cls.typeClass : cls);
        }
        case Kind::Enum: return name == qualifiedName(type.info());
        case Kind::Variant: return true;  // any type: a variant holds what it is given
        default:
            return (name.first == XsdNs || name.first == SoapEncodingNs) && readsAs(type.kind, name.second);
        }
    }

    // Whether a value that references reach was checked as this type
    // already: many items may refer to one value.
    bool checkedBefore(const XmlElement &e, const TypeRef &type)
    {
        // Only contracts and enums need their description to tell types apart; for other kinds the
        // kind is enough and the pointer stays null.
        const std::pair<Kind, const TypeInfo *> as{type.kind, type.kind == Kind::Contract || type.kind == Kind::Enum
                                                                   ? &type.info()
                                                                   : nullptr};
        // The entry is made before checkType runs. That is sound because a failed check throws and
        // ends the reading of this answer. One type is remembered per node: a value used as A,
        // then B, then A is checked three times, which costs time but gives the same result.
        const auto [it, first] = checkedAs.emplace(e.node(), as);
        if (first)
            return false;
        if (it->second == as)
            return true;
        it->second = as;
        return false;
    }

    // A value's xsi:type names the accessor's own type, or one read as it,
    // and an array (its arrayType) stands only for an array. (An array's
    // xsi:type is not looked at: its arrayType says what it holds.)
    void checkType(const XmlElement &e, const TypeRef &type)
    {
        if (type.kind == Kind::Array)
            return;
        const auto expected = [&] {
            return type.kind == Kind::Contract || type.kind == Kind::Enum ? xmlNameOf(types, type.info())
                                                                          : xsdTypeName(type.kind);
        };
        if (e.hasAttribute(SoapEncodingNs, QStringLiteral("arrayType")))
            throw DecodeError(here(), QStringLiteral("holds an array, not %1").arg(expected()));
        // A value without xsi:type is taken to be of the accessor's type; its text or children
        // then have to fit.
        if (!e.hasAttribute(XsiNs, QStringLiteral("type")))
            return;
        const QString declared = e.attribute(XsiNs, QStringLiteral("type"));
        if (!isTypeOf(e.resolveQName(declared), type))
            throw DecodeError(here(), QStringLiteral("holds data of type %1, not %2").arg(declared.trimmed(), expected()));
    }

    // An arrayType names the items' type and one dimension ("ns:T[2]", "ns:T[]").
    // Its count, an offset and the items' positions are not checked: the
    // items are read in order, as Mono's serializer reads them.
    void checkArrayType(const XmlElement &e, const ArrayInfo &info)
    {
        if (!e.hasAttribute(SoapEncodingNs, QStringLiteral("arrayType")))
            return;
        const QString arrayType = e.attribute(SoapEncodingNs, QStringLiteral("arrayType"));
        // For ns:T[2], open is 4 and count is 2. Empty brackets pass as well. ns:T[2,3] fails in
        // toInt, and ns:T[][2] fails because a bracket remains to the left of open. Requiring open
        // above 0 refuses text with no type name before the bracket.
        const qsizetype open = arrayType.lastIndexOf(QLatin1Char('['));
        bool counted = arrayType.endsWith(QLatin1Char(']')) && open > 0;
        const QString count = counted ? arrayType.mid(open + 1, arrayType.size() - open - 2) : QString();
        if (counted && !count.isEmpty())
            count.toInt(&counted);
        if (!counted || arrayType.left(open).contains(QLatin1Char('[')))
            throw DecodeError(here(), QStringLiteral("arrayType %1 is no array of one dimension").arg(arrayType));
        if (!isTypeOf(e.resolveQName(arrayType.left(open)), info.item))
            throw DecodeError(here(), QStringLiteral("arrayType %1 does not hold the items of %2")
                                          .arg(arrayType, QString::fromUtf8(info.xmlName)));
    }

    std::unique_ptr<Remotable> readContract(const XmlElement &e, const ClassInfo &cls, int depth)
    {
        // The budget is consulted before the object is created, so an answer over its limit is
        // stopped ahead of the allocation.
        budget.contract(cls, where());
        std::unique_ptr<Remotable> object = cls.create();
        // Text among the members is passed over, as Mono's serializer passes it over.
        std::vector<bool> seen(cls.members.size());
        // Children are matched by local name in whatever order they come. Those that match no
        // member are ignored, and members that do not appear keep the value that create gave them,
        // with their specified flag untouched.
        for (const XmlElement &child : e.children()) {
            for (std::size_t i = 0; i < cls.members.size(); ++i) {
                const MemberInfo &m = cls.members[i];
                if (!child.hasLocalName(m.name))
                    continue;
                // A member sent again keeps its first value, as Mono's serializer keeps it.
                if (seen[i])
                    break;
                seen[i] = true;
                const FieldRef f = m.field(*object);
                // Being present is what counts: a nil member is marked as specified too.
                if (f.specified)
                    *f.specified = true;
                // The step must be on the path during the read so that errors below name this
                // member. If read throws, the pop is skipped, which does no harm because the
                // location text was built before the throw.
                path.push_back({child, 0});
                read(child, m.type, m.nullable, f.value, depth + 1);
                path.pop_back();
                break;
            }
        }
        return object;
    }

    void readArray(const XmlElement &e, const ArrayInfo &info, void *storage, bool isNil, int depth)
    {
        // Blank text between items is only layout and passes; anything more is refused. For a nil
        // array both checks are skipped and the storage ends up empty, so after reading, nil and
        // empty arrays look the same.
        if (!isNil) {
            checkArrayType(e, info);
            if (holdsText(e.text()))
                throw DecodeError(here(), QStringLiteral("text where the items of the array are expected"));
        }
        // Items are read whatever their names: SOAP encoding leaves them to the writer.
        if (info.item.kind == Kind::Contract) {
            auto &items = *static_cast<ArrayBase *>(storage);
            items.clear();
            if (isNil)
                return;
            int index = 0;
            for (const XmlElement &child : e.children()) {
                path.push_back({child, ++index});
                // Each item gets an owner of its own, so it is freed if read throws; releaseBase
                // then hands it to the array. A nil item is appended too, which keeps the items
                // after it in place.
                OwnedBase item;
                read(child, info.item, false, &item, depth + 1);
                items.appendBase(item.releaseBase());
                path.pop_back();
            }
            return;
        }
        withSimple(info.item.kind, [&](auto tag) {
            using T = typename decltype(tag)::type;
            // This one answer selects the vector type in every cast below and the nullable
            // argument of read, so they cannot disagree.
            const bool optional = heldOptional(info.item.kind, info.itemNullable);
            if (optional)
                static_cast<std::vector<std::optional<T>> *>(storage)->clear();
            else
                static_cast<std::vector<T> *>(storage)->clear();
            if (isNil)
                return;
            int index = 0;
            for (const XmlElement &child : e.children()) {
                path.push_back({child, ++index});
                // Items are read into a local and then moved in, since read needs a plain address
                // and a std::vector<bool> could not give one for its elements.
                if (optional) {
                    std::optional<T> v;
                    read(child, info.item, true, &v, depth + 1);
                    static_cast<std::vector<std::optional<T>> *>(storage)->push_back(std::move(v));
                } else {
                    T v{};
                    read(child, info.item, false, &v, depth + 1);
                    static_cast<std::vector<T> *>(storage)->push_back(std::move(v));
                }
                path.pop_back();
            }
        });
    }

    template<class T>
    T readSimple(const XmlElement &e, const TypeRef &type)
    {
        if (const XmlElement inner = e.firstChild(); !inner.isNull())
            throw DecodeError(here(), QStringLiteral("element %1 inside a simple value").arg(inner.localName()));
        const QString text = e.text();
        // The size is counted before conversion, and again for each reference to the same value,
        // as each reading makes its own copy.
        budget.text(text.size(), where());
        try {
            if constexpr (std::is_same_v<T, EnumValue>) {
                return enumFromText(enumInfo(type), text);
            } else if constexpr (std::is_same_v<T, XsdVariant>) {
                // A variant is what its xsi:type says; SOAP-ENC's simple types
                // are XML Schema's under another namespace.
                if (!e.hasAttribute(XsiNs, QStringLiteral("type")))
                    return XsdVariant(text);
                const auto [ns, local] = e.resolveQName(e.attribute(XsiNs, QStringLiteral("type")));
                // A type from another namespace cannot be interpreted here, so the variant keeps
                // the text as it stands, just as it does without any xsi:type.
                if (ns != XsdNs && ns != SoapEncodingNs)
                    return XsdVariant(text);
                return XsdVariant::fromLexical(local, text);
            } else {
                return fromText<T>(text);
            }
        } catch (const LexicalError &error) {
            // Converters know only the text, so the location is added here.
            throw DecodeError(here(), error.message());
        }
    }

    const TypeRegistry &types;
    int maxDepth;
    QHash<QString, XmlElement> ids;
    QHash<QString, XmlElement> resolved;  // by reference through others, the value at the end
    std::unordered_map<const TypeInfo *, std::pair<QString, QString>> qualifiedNames;
    // Keyed by node address, with the type that the node was last checked as; it holds only nodes
    // reached through references.
    std::unordered_map<const void *, std::pair<Kind, const TypeInfo *>> checkedAs;
    BuildBudget budget;
};

// The name set for this method on the interface comes first, then the one declared with the
// operation, and return if both are empty.
QString returnNameOf(const CallContext &call)
{
    const auto it = call.interface.methods.find(QString::fromUtf8(call.operation.name));
    if (it != call.interface.methods.end() && !it->second.returnName.isEmpty())
        return it->second.returnName;
    const QString declared = QString::fromUtf8(call.operation.result.name);
    return declared.isEmpty() ? QStringLiteral("return") : declared;
}

} // namespace

// The operation element carries the interface's namespace, while the accessors inside it have
// none. Out parameters are skipped because they have no value to send. The encoding namespace is
// declared on the operation element, so everything written below it can use the prefix.
QByteArray RpcEncodedCodec::writeRequest(const CallContext &call, std::span<const Argument> arguments) const
{
    XmlWriter w(call.encoding);
    envelope::begin(w);
    w.startElement(call.interface.namespaceUri, QString::fromUtf8(call.operation.name));
    w.declareNamespace(QStringLiteral("SOAP-ENC"), SoapEncodingNs);
    w.attribute(SoapNs, QStringLiteral("encodingStyle"), SoapEncodingNs);
    Writer writer(w, call.types);
    for (const Argument &argument : arguments) {
        if (argument.param->direction == ParamDirection::Out)
            continue;
        // In-out storage is the kind's own (an OwnedBase for a contract); an in contract is a pointer.
        writer.write(QString::fromUtf8(argument.param->name), argument.param->type, argument.param->nullable,
                     argument.value, argument.param->direction == ParamDirection::In);
    }
    w.endElement();
    envelope::end(w);
    return w.finish();
}

// The first child of the body is taken as the response, whatever its name. The result is read
// first, then the outputs in argument order. Storage is filled as reading goes on, so an error in
// a later parameter leaves the earlier ones already changed.
void RpcEncodedCodec::readResult(const CallContext &call, const XmlElement &body, void *resultStorage) const
{
    const QString operation = QString::fromUtf8(call.operation.name);
    const XmlElement response = body.firstChild();
    if (response.isNull())
        throw DecodeError(operation, QStringLiteral("answer carries no response element"));
    // Built from the body, not the response, so that values standing beside the response can be
    // found by id.
    Reader reader(body, call.types, call.maxDepth, call.answerBytes);

    const auto outputName = [&](const QString &name) {
        for (const Argument &argument : call.arguments)
            if (argument.param->direction != ParamDirection::In && name == QLatin1String(argument.param->name))
                return true;
        return false;
    };
    const std::vector<XmlElement> accessors = response.children();
    if (!call.operation.isProcedure()) {
        const QString name = returnNameOf(call);
        XmlElement result;
        // Only the local name counts. If return is expected and the answer holds count, an out
        // parameter, followed by GetResult, no name matches; the fallback then skips count and
        // takes GetResult.
        for (const XmlElement &a : accessors)
            if (a.localName() == name) {
                result = a;
                break;
            }
        // The result is the first accessor whatever its name, unless that is an out parameter.
        if (result.isNull())
            for (const XmlElement &a : accessors)
                if (!outputName(a.localName())) {
                    result = a;
                    break;
                }
        if (result.isNull())
            throw DecodeError(operation, QStringLiteral("answer carries no result accessor %1").arg(name));
        reader.root = result.localName();
        // Contracts are read into an OwnedBase, every other kind into its own storage.
        reader.read(result, call.operation.result.type, call.operation.result.nullable, resultStorage, 0);
    }
    for (const Argument &argument : call.arguments) {
        // Without storage for an output there is nothing to fill, so its absence from the answer
        // is not reported either.
        if (argument.param->direction == ParamDirection::In || !argument.output)
            continue;
        const QString name = QString::fromUtf8(argument.param->name);
        XmlElement accessor;
        for (const XmlElement &a : accessors)
            if (a.localName() == name) {
                accessor = a;
                break;
            }
        if (accessor.isNull()) {
            if (argument.param->direction == ParamDirection::Out)
                throw DecodeError(operation, QStringLiteral("answer carries no out parameter %1").arg(name));
            continue;  // an in-out parameter the answer leaves out keeps what the caller sent
        }
        reader.root = name;
        reader.read(accessor, argument.param->type, argument.param->nullable, argument.output, 0);
    }
}

} // namespace zorva::soap
