#include "soap/DocumentLiteralCodec.h"

#include "soap/Fields.h"
#include "soap/SoapEnvelope.h"
#include "soap/SoapError.h"
#include "BuildBudget.h"
#include "XsdValueText.h"

#include <QStringList>

#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorva::soap {

namespace {

using envelope::XsdNs;
using envelope::XsiNs;
using namespace detail;

// What the codec needs of one contract type, looked up in the registry once
// per call: the namespace of its members and each member's element names.
struct MemberPlan
{
    QByteArray element;   // the element read for the member (a run: its item name)
    QByteArray itemName;  // arrays: the registered item name, empty for the array's own
    bool qualified = true;
    bool run = false;     // unbounded array: a run of items in the member's place
    bool reference = false;  // an XML document referring to a global element of another schema
};

struct ClassPlan
{
    QString ns;
    QByteArray nsUtf8;
    std::vector<MemberPlan> members;
    bool hasRuns = false;
    std::size_t wildcard = SIZE_MAX;  // the member keeping unmatched elements, if any
    // Members that must arrive (minOccurs 1), by member index, of a data
    // contract: WCF's serializer refuses an answer without one, or with a
    // later member before it. (Services of other families read such an
    // answer with the member left empty, and so does the codec.)
    std::vector<std::size_t> required;
    QString typeNs;    // the (namespace, name) an xsi:type attribute must name
    QString typeName;
    // The element name of each member that has one, beside its index, in
    // order of both: an element is looked up once, not compared with every
    // member, in one table that costs a read of a small answer little.
    std::vector<std::pair<std::string_view, std::size_t>> byElement;
};

// Compares an entry of a plan's byElement with an element name by its name alone.
struct ByElementName
{
    using Entry = std::pair<std::string_view, std::size_t>;
    bool operator()(const Entry &entry, std::string_view name) const { return entry.first < name; }
    bool operator()(std::string_view name, const Entry &entry) const { return name < entry.first; }
};

struct NamespaceText
{
    QString text;
    QByteArray utf8;
};

class Plans
{
public:
    explicit Plans(const TypeRegistry &types) : types(types) {}

    const NamespaceText &namespaceOf(const TypeInfo &type)
    {
        auto it = namespaces.find(&type);
        if (it == namespaces.end()) {
            const auto reg = types.registrationOf(type);
            NamespaceText ns;
            ns.text = reg ? reg->namespaceUri : QString::fromUtf8(type.namespaceUri);
            ns.utf8 = ns.text.toUtf8();
            it = namespaces.emplace(&type, std::move(ns)).first;
        }
        return it->second;
    }

    const ClassPlan &of(const ClassInfo &cls)
    {
        auto it = classes.find(&cls);
        if (it != classes.end())
            return it->second;
        ClassPlan plan;
        const NamespaceText &ns = namespaceOf(cls);
        plan.ns = ns.text;
        plan.nsUtf8 = ns.utf8;
        plan.members.reserve(cls.members.size());
        // The namespace form of WCF's data contracts.
        const bool dataContract = plan.ns.startsWith(QLatin1String("http://schemas.datacontract.org/2004/07/"));
        for (const MemberInfo &m : cls.members) {
            MemberPlan mp;
            // The member's wire name lives as long as its class: not copied.
            mp.element = QByteArray::fromRawData(m.name, qstrlen(m.name));
            mp.qualified = !(m.flags & flags::Unqualified);
            if (m.type.kind == Kind::Document) {
                mp.reference = m.flags & flags::Reference;
                if (m.flags & flags::Any) {
                    plan.wildcard = plan.members.size();
                    mp.element = QByteArray();  // matches no element by name
                }
            }
            if (m.type.kind == Kind::Array) {
                if (const auto item = types.itemName(cls, QString::fromUtf8(m.name)))
                    mp.itemName = item->toUtf8();
                mp.run = m.flags & flags::Unbounded;
                if (mp.run)
                    mp.element = mp.itemName.isEmpty() ? QByteArray(arrayInfo(m.type).itemName) : mp.itemName;
            }
            plan.hasRuns = plan.hasRuns || mp.run;
            constexpr unsigned notRequired =
                flags::Optional | flags::Unbounded | flags::Attribute | flags::Text | flags::Any;
            if (dataContract && !(m.flags & notRequired) && m.type.kind != Kind::Document)
                plan.required.push_back(plan.members.size());
            plan.members.push_back(std::move(mp));
        }
        for (std::size_t i = 0; i < plan.members.size(); ++i)
            if (!plan.members[i].element.isEmpty())
                plan.byElement.emplace_back(std::string_view(plan.members[i].element.constData()), i);
        // A data contract lists its members in the order of their names.
        if (!std::is_sorted(plan.byElement.begin(), plan.byElement.end()))
            std::sort(plan.byElement.begin(), plan.byElement.end());
        const ClassInfo &typeClass = cls.typeClass ? *cls.typeClass : cls;
        if (const auto reg = types.registrationOf(typeClass)) {
            plan.typeNs = reg->namespaceUri;
            plan.typeName = reg->xmlName();
        } else {
            plan.typeNs = QString::fromUtf8(typeClass.namespaceUri);
            plan.typeName = QString::fromUtf8(typeClass.xmlName);
        }
        return classes.emplace(&cls, std::move(plan)).first->second;
    }

private:
    const TypeRegistry &types;
    std::unordered_map<const ClassInfo *, ClassPlan> classes;
    std::unordered_map<const TypeInfo *, NamespaceText> namespaces;
};

// One element to write: where it goes and what it holds.
struct Slot
{
    QByteArray prefix;   // of the element itself, empty when unqualified
    const char *name = nullptr;
    TypeRef type;
    unsigned flags = 0;
    bool nullable = false;
    bool parameter = false;          // an operation's parameter, not a contract member
    const char *owner = nullptr;     // the contract holding the member, for messages
    const void *value = nullptr;
    bool contractByPointer = false;  // a `const Remotable *` instead of an OwnedBase
    QByteArray itemName;             // registered item name of an array
    QString itemNs;                  // registered namespace of an array's items
    QString contentNs;               // registered namespace of a contract's members
};

class Writer
{
public:
    Writer(XmlWriter &writer, const TypeRegistry &types) : w(writer), plans(types) {}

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
                    noValue(s);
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
        const ClassPlan &plan = plans.of(cls);
        const QByteArray prefix = w.prefixFor(nsOverride.isEmpty() ? plan.ns : nsOverride);
        for (std::size_t i = 0; i < cls.members.size(); ++i) {
            const MemberInfo &m = cls.members[i];
            const FieldRef f = m.field(const_cast<Remotable &>(object));
            if (f.specified && !*f.specified)
                continue;
            if (m.type.kind == Kind::Document && (m.flags & (flags::Reference | flags::Any))) {
                // XML kept from an answer goes back as it came.
                w.raw(static_cast<const XmlFragment *>(f.value)->xml());
                continue;
            }
            if (m.flags & (flags::Reference | flags::Attribute | flags::Text | flags::Any))
                throw EncodeError(QStringLiteral("member %1.%2: its flags are not supported by this codec")
                                      .arg(QLatin1String(cls.cppName), QLatin1String(m.name)));
            Slot s;
            if (plan.members[i].qualified)
                s.prefix = prefix;
            s.name = m.name;
            s.type = m.type;
            s.flags = m.flags;
            s.nullable = m.nullable;
            s.owner = cls.cppName;
            s.value = f.value;
            s.itemName = plan.members[i].itemName;
            write(s);
        }
    }

private:
    // A slot without a value: nil where the schema allows it, left out where
    // the element may be absent; a required element has no valid form.
    void noValue(const Slot &s)
    {
        if (s.flags & flags::Nillable) {
            w.startElement(s.prefix, s.name);
            w.attribute(XsiNs, QStringLiteral("nil"), QStringLiteral("true"));
            w.endElement();
        } else if (!s.parameter && !(s.flags & flags::Optional)) {
            throw EncodeError(QStringLiteral("%1.%2 is required and has no value")
                                  .arg(QLatin1String(s.owner ? s.owner : ""), QLatin1String(s.name)));
        }
    }

    template<class T>
    void writeSimple(const Slot &s, const T &value)
    {
        if constexpr (std::is_same_v<T, XsdVariant>) {
            if (value.isNull()) {
                noValue(s);
                return;
            }
            w.startElement(s.prefix, s.name);
            w.attribute(XsiNs, QStringLiteral("type"), w.qualifiedValue(XsdNs, value.xsdTypeName()));
            w.text(value.lexical());
            w.endElement();
        } else if constexpr (std::is_same_v<T, EnumValue>) {
            w.startElement(s.prefix, s.name);
            w.text(enumText(s, value));
            w.endElement();
        } else if constexpr (std::is_same_v<T, bool>) {
            w.startElement(s.prefix, s.name);
            w.plainText(value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
            w.endElement();
        } else if constexpr (std::is_integral_v<T>) {
            w.startElement(s.prefix, s.name);
            w.plainText(QByteArray::number(value));
            w.endElement();
        } else {
            w.startElement(s.prefix, s.name);
            w.text(toText(value));
            w.endElement();
        }
    }

    QString enumText(const Slot &s, const EnumValue &value)
    {
        return detail::enumText(enumInfo(s.type), value, QLatin1String(s.name));
    }

    void writeContractSlot(const Slot &s)
    {
        const Remotable *object = s.contractByPointer ? *static_cast<const Remotable *const *>(s.value)
                                                      : static_cast<const OwnedBase *>(s.value)->getBase();
        if (!object) {
            noValue(s);
            return;
        }
        w.startElement(s.prefix, s.name);
        writeContent(*object, s.contentNs);
        w.endElement();
    }

    void writeArray(const Slot &s)
    {
        const ArrayInfo &info = arrayInfo(s.type);
        const bool unbounded = s.flags & flags::Unbounded;
        const QByteArray itemName = s.itemName.isEmpty() ? QByteArray(info.itemName) : s.itemName;
        Slot item;
        item.name = itemName.constData();
        // A run of items stands in the member's place and takes its qualification.
        // An unqualified array (a result or parameter with flag 0x8) has unqualified items too.
        if (unbounded)
            item.prefix = s.prefix;
        else if (!s.itemNs.isEmpty())
            item.prefix = w.prefixFor(s.itemNs);
        else if (!(s.flags & flags::Unqualified))
            item.prefix = w.prefixFor(plans.namespaceOf(info).text);
        item.type = info.item;
        item.nullable = info.itemNullable;
        item.flags = flags::Nillable;
        if (!unbounded)
            w.startElement(s.prefix, s.name);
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
    Plans plans;
};

// Raw views of parsed nodes: names and namespaces compared in place, so that
// finding the member of an element allocates nothing.
bool isElement(const xmlNode *n)
{
    return n->type == XML_ELEMENT_NODE;
}

bool inNamespace(const xmlNode *n, const QByteArray &ns)
{
    const char *href = n->ns && n->ns->href ? reinterpret_cast<const char *>(n->ns->href) : "";
    return std::strcmp(href, ns.constData()) == 0;
}

bool named(const xmlNode *n, const char *name)
{
    return std::strcmp(reinterpret_cast<const char *>(n->name), name) == 0;
}

const QByteArray XsiNsUtf8 = QByteArrayLiteral("http://www.w3.org/2001/XMLSchema-instance");

bool nilAttribute(const xmlNode *n)
{
    for (const xmlAttr *a = n->properties; a; a = a->next) {
        if (!a->ns || !a->ns->href || std::strcmp(reinterpret_cast<const char *>(a->name), "nil") != 0
            || XsiNsUtf8 != reinterpret_cast<const char *>(a->ns->href))
            continue;
        if (!a->children || a->children->next || a->children->type != XML_TEXT_NODE)
            return envelope::isNil(XmlElement(const_cast<xmlNode *>(n)));
        const QByteArrayView value = QByteArrayView(reinterpret_cast<const char *>(a->children->content)).trimmed();
        return value == "true" || value == "1";
    }
    return false;
}

bool hasTypeAttribute(const xmlNode *n)
{
    for (const xmlAttr *a = n->properties; a; a = a->next)
        if (a->ns && a->ns->href && std::strcmp(reinterpret_cast<const char *>(a->name), "type") == 0
            && XsiNsUtf8 == reinterpret_cast<const char *>(a->ns->href))
            return true;
    return false;
}

// Character data that is more than blanks between elements.
bool isText(const xmlNode *n)
{
    return (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && !xmlIsBlankNode(const_cast<xmlNode *>(n));
}

// Kinds that hold a value type on the service's side: WCF refuses xsi:nil
// for one unless the schema makes it nillable.
bool isValueKind(Kind kind)
{
    switch (kind) {
    case Kind::Int:
    case Kind::Long:
    case Kind::Short:
    case Kind::UnsignedByte:
    case Kind::Boolean:
    case Kind::Double:
    case Kind::Decimal:
    case Kind::DateTime:
    case Kind::Enum: return true;
    default: return false;
    }
}

QString elementName(const xmlNode *n)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(n->name));
}

// The element's own text: one text node read in place, several joined.
QString textOf(const xmlNode *n)
{
    const xmlNode *only = nullptr;
    int count = 0;
    for (const xmlNode *c = n->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            only = c;
            ++count;
        } else if (c->type == XML_ENTITY_REF_NODE) {
            throw XmlError(QStringLiteral("entity reference &%1; refused")
                               .arg(QString::fromUtf8(reinterpret_cast<const char *>(c->name))));
        }
    }
    if (count == 0)
        return {};
    if (count == 1)
        return QString::fromUtf8(reinterpret_cast<const char *>(only->content));
    return XmlElement(const_cast<xmlNode *>(n)).text();
}

// One element to read into.
struct Target
{
    TypeRef type;
    unsigned flags = 0;
    bool nullable = false;
    void *value = nullptr;
    QByteArray itemName;
    QString itemNs;
    QString contentNs;
};

class Reader
{
public:
    Reader(const TypeRegistry &types, int maxDepth, qsizetype answerBytes)
        : plans(types), maxDepth(maxDepth), budget(answerBytes)
    {
    }

    struct Step
    {
        const char *name;
        int index;  // array items count from 1; 0 for a member
    };
    QString rootName;
    std::vector<Step> path;

    QString pathText() const
    {
        QStringList parts;
        if (!rootName.isEmpty())
            parts.append(rootName);
        for (const Step &step : path)
            parts.append(step.index ? QStringLiteral("%1[%2]").arg(QLatin1String(step.name)).arg(step.index)
                                    : QString::fromUtf8(step.name));
        return parts.join(QLatin1Char('/'));
    }

    // The path of the element being read, made when asked for.
    auto where() const
    {
        return [this] { return pathText(); };
    }

    void read(const xmlNode *e, const Target &t, int depth)
    {
        budget.slot(where());
        const bool isNil = nilAttribute(e);
        if (isNil && isValueKind(t.type.kind) && !(t.flags & flags::Nillable) && !t.nullable)
            throw DecodeError(pathText(), QStringLiteral("nil for a value that cannot be empty"));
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
            const QByteArray itemName = t.itemName.isEmpty() ? QByteArray(info.itemName) : t.itemName;
            const QByteArray defaultItemNs =
                (t.flags & flags::Unqualified) ? QByteArray() : plans.namespaceOf(info).utf8;
            const QByteArray itemNs = t.itemNs.isEmpty() ? defaultItemNs : t.itemNs.toUtf8();
            int index = 0;
            // An array holds its items: text in it, or another element among
            // items of a simple type, is an answer that does not fit, never
            // an empty array. Among contracts WCF skips an element that is no
            // item, as it skips an unknown member.
            const bool skipsOthers = info.item.kind == Kind::Contract;
            for (const xmlNode *child = e->children; child; child = child->next) {
                if (isText(child))
                    throw DecodeError(pathText(), QStringLiteral("text where the items of the array are expected"));
                if (!isElement(child))
                    continue;
                if (!named(child, itemName.constData()) || !inNamespace(child, itemNs)) {
                    if (skipsOthers)
                        continue;
                    throw DecodeError(pathText(), QStringLiteral("element %1 where the items %2 are expected")
                                                      .arg(elementName(child), QString::fromUtf8(itemName)));
                }
                path.push_back({itemName.constData(), ++index});
                appendItem(child, info, t.value, depth + 1);
                path.pop_back();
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

    void readContent(const xmlNode *e, Remotable &object, const QString &nsOverride, int depth)
    {
        enter(depth);
        const ClassInfo &cls = object.classInfo();
        const ClassPlan &plan = plans.of(cls);
        const std::size_t count = cls.members.size();
        if (count == 0)
            return;
        const QByteArray ns = nsOverride.isEmpty() ? plan.nsUtf8 : nsOverride.toUtf8();
        static const QByteArray unqualified;
        std::vector<bool> cleared(plan.hasRuns ? count : 0, false);
        std::vector<bool> arrived(count, false);
        QByteArray kept;  // the elements no member takes, for the wildcard member
        bool keeps = false;
        // Members arrive in wire order: the search starts where the last one
        // matched. A member that came already is no longer looked for: sent
        // again, it keeps its first value, as WCF's serializer keeps it (the
        // items of a run repeat its name).
        std::size_t cursor = 0;
        for (const xmlNode *child = e->children; child; child = child->next) {
            if (isText(child))
                throw DecodeError(pathText(), QStringLiteral("text where the members of %1 are expected")
                                                  .arg(QLatin1String(cls.xmlName)));
            if (!isElement(child))
                continue;
            // Whether the member may take the element, of its name.
            const auto takes = [&](std::size_t candidate) {
                const MemberPlan &mp = plan.members[candidate];
                // A reference names a global element of another schema: its own name, any namespace.
                return (!arrived[candidate] || mp.run)
                    && (mp.reference || inNamespace(child, mp.qualified ? ns : unqualified));
            };
            std::size_t i = count;
            // As a rule the member at the cursor, the nearest one: found without the lookup.
            if (!plan.members[cursor].element.isEmpty() && named(child, plan.members[cursor].element.constData())
                && takes(cursor)) {
                i = cursor;
            } else {
                const auto [first, last] =
                    std::equal_range(plan.byElement.begin(), plan.byElement.end(),
                                     std::string_view(reinterpret_cast<const char *>(child->name)), ByElementName());
                std::size_t nearest = count;
                for (auto entry = first; entry != last; ++entry) {
                    const std::size_t candidate = entry->second;
                    if (!takes(candidate))
                        continue;
                    const std::size_t distance = (candidate + count - cursor) % count;
                    if (distance < nearest) {
                        nearest = distance;
                        i = candidate;
                    }
                }
            }
            if (i == count && plan.wildcard < count) {
                // XML that no member takes is kept whole by the wildcard member.
                const qsizetype before = kept.size();
                XmlElement(const_cast<xmlNode *>(child)).serializeTo(kept);
                budget.text(kept.size() - before, where());
                keeps = true;
                continue;
            }
            if (i == count)
                continue;  // an element this binding does not know
            // A later member in order while a required one has not come.
            if (i >= cursor)
                for (const std::size_t r : plan.required)
                    if (r >= cursor && r < i && !arrived[r])
                        throw missing(cls, r, elementName(child));
            arrived[i] = true;
            const MemberInfo &m = cls.members[i];
            if (m.type.kind == Kind::Document) {
                const QByteArray xml = XmlElement(const_cast<xmlNode *>(child)).serialize();
                budget.text(xml.size(), where());
                *static_cast<XmlFragment *>(m.field(object).value) = XmlFragment(xml);
                cursor = (i + 1) % count;
                continue;
            }
            const MemberPlan &mp = plan.members[i];
            cursor = mp.run ? i : (i + 1) % count;
            const FieldRef f = m.field(object);
            if (f.specified)
                *f.specified = true;
            path.push_back({m.name, 0});
            if (mp.run) {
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
                t.itemName = mp.itemName;
                read(child, t, depth + 1);
            }
            path.pop_back();
        }
        for (const std::size_t r : plan.required)
            if (!arrived[r])
                throw missing(cls, r, {});
        if (keeps)
            *static_cast<XmlFragment *>(cls.members[plan.wildcard].field(object).value) = XmlFragment(std::move(kept));
    }

private:
    DecodeError missing(const ClassInfo &cls, std::size_t member, const QString &instead) const
    {
        const QString name = QString::fromUtf8(cls.members[member].name);
        return DecodeError(pathText(), instead.isEmpty()
                                           ? QStringLiteral("required element %1 is missing").arg(name)
                                           : QStringLiteral("element %1 where the required element %2 is expected")
                                                 .arg(instead, name));
    }

    void enter(int depth)
    {
        if (depth > maxDepth)
            throw DecodeError(pathText(), QStringLiteral("answer nests deeper than %1 levels").arg(maxDepth));
    }

    std::unique_ptr<Remotable> readNewContract(const xmlNode *e, const ClassInfo &cls, const QString &nsOverride,
                                               int depth)
    {
        if (hasTypeAttribute(e)) {
            const XmlElement element(const_cast<xmlNode *>(e));
            // The data of another contract: WCF refuses what it has no type for.
            const ClassPlan &plan = plans.of(cls);
            const auto [ns, name] = element.resolveQName(element.attribute(XsiNs, QStringLiteral("type")));
            if (ns != plan.typeNs || name != plan.typeName)
                throw DecodeError(pathText(), QStringLiteral("holds data of type %1 from %2, not %3")
                                                  .arg(name, ns, plan.typeName));
        }
        budget.contract(cls, where());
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

    void appendItem(const xmlNode *item, const ArrayInfo &info, void *storage, int depth)
    {
        budget.slot(where());
        const bool isNil = nilAttribute(item);
        if (isNil && isValueKind(info.item.kind) && !info.itemNullable)
            throw DecodeError(pathText(), QStringLiteral("nil for a value that cannot be empty"));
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
    T readSimple(const xmlNode *node, const TypeRef &type)
    {
        for (const xmlNode *c = node->children; c; c = c->next)
            if (isElement(c))
                throw DecodeError(pathText(), QStringLiteral("element %1 inside a simple value").arg(elementName(c)));
        const QString text = textOf(node);
        budget.text(text.size(), where());
        try {
            if constexpr (std::is_same_v<T, EnumValue>) {
                return enumFromText(enumInfo(type), text);
            } else if constexpr (std::is_same_v<T, XsdVariant>) {
                const XmlElement e(const_cast<xmlNode *>(node));
                if (!e.hasAttribute(XsiNs, QStringLiteral("type")))
                    return XsdVariant(text);
                const auto [ns, local] = e.resolveQName(e.attribute(XsiNs, QStringLiteral("type")));
                if (ns != XsdNs)
                    throw DecodeError(pathText(), QStringLiteral("holds data of type %1 from %2, not a schema type")
                                                      .arg(local, ns));
                return XsdVariant::fromLexical(local, text);
            } else {
                return fromText<T>(text);
            }
        } catch (const LexicalError &error) {
            throw DecodeError(pathText(), error.message());
        }
    }

    Plans plans;
    int maxDepth;
    BuildBudget budget;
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
    const QByteArray servicePrefix = w.prefixFor(serviceNs);
    w.startElement(servicePrefix, call.operation.name);
    Writer writer(w, call.types);
    for (const Argument &argument : arguments) {
        const auto reg = elementOf(method, QString::fromUtf8(argument.param->name));
        Slot s;
        if (!(reg.flags & flags::Unqualified))
            s.prefix = servicePrefix;
        s.name = argument.param->name;
        s.type = argument.param->type;
        s.flags = reg.flags;
        s.nullable = argument.param->nullable;
        s.parameter = true;
        s.value = argument.value;
        s.contractByPointer = true;
        s.itemName = reg.itemName.toUtf8();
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
    if (call.operation.isProcedure())
        return;
    const auto *method = methodOf(call);
    const QString resultName = method && !method->returnName.isEmpty()
        ? method->returnName
        : QString::fromUtf8(call.operation.result.name);
    const auto reg = elementOf(method, resultName);
    const QString resultNs = (reg.flags & flags::Unqualified) ? QString() : call.interface.namespaceUri;
    // With no result name registered, the response wrapper's single child is the result.
    const XmlElement result = resultName.isEmpty() ? response.firstChild() : response.firstChild(resultNs, resultName);
    if (result.isNull())
        throw DecodeError(operation, resultName.isEmpty()
                                         ? QStringLiteral("answer carries no result")
                                         : QStringLiteral("answer carries no result element %1").arg(resultName));
    Reader reader(call.types, call.maxDepth, call.answerBytes);
    reader.rootName = resultName;
    Target t;
    t.type = call.operation.result.type;
    t.flags = reg.flags;
    t.nullable = call.operation.result.nullable;
    t.value = resultStorage;
    t.itemName = reg.itemName.toUtf8();
    t.itemNs = reg.namespaceUri;
    t.contentNs = reg.namespaceUri;
    reader.read(result.node(), t, 0);
}

void DocumentLiteralCodec::writeContract(XmlWriter &writer, const TypeRegistry &types, const Remotable &object,
                                         const QString &namespaceOverride)
{
    Writer(writer, types).writeContent(object, namespaceOverride);
}

void DocumentLiteralCodec::readContract(const XmlElement &element, const TypeRegistry &types, Remotable &object,
                                        const QString &namespaceOverride, int maxDepth)
{
    // What an element may build is bounded as an answer of the largest size is.
    Reader(types, maxDepth, XmlLimits().maxBytes).readContent(element.node(), object, namespaceOverride, 0);
}

} // namespace zorva::soap
