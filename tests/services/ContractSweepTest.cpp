// Every data contract of the transport-management bindings, filled member by
// member from its descriptors, written, validated against an XML Schema made
// from the same descriptors (libxml2), read back and compared. The schema says
// what the service's own schema says of each member: its element name and
// namespace, its place in the sequence, minOccurs, nillable and its type.
#include "ContractFiller.h"

#include <services/Units.h>

#include <soap/DocumentLiteralCodec.h>
#include <soap/InvokableRegistry.h>
#include <soap/Remotable.h>
#include <soap/TypeRegistry.h>
#include <soap/XmlReader.h>
#include <soap/XmlWriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstring>
#include <map>
#include <set>

using namespace zorva::soap;

namespace {

// Bound to the xs prefix, both in the document that imports the others and in each namespace's own
// document.
const char *const XsdNs = "http://www.w3.org/2001/XMLSchema";

// The four transport-management units register every type of the family.
const TypeRegistry &family()
{
    // Built on the first call and kept for the rest of the run, so the references and type
    // pointers that SchemaSet takes from it stay valid across tests.
    static const TypeRegistry *types = [] {
        auto *registry = new TypeRegistry;
        // Registration needs somewhere to put the interfaces, but the sweep uses only the types
        // and drops these.
        InvokableRegistry interfaces;
        for (const auto &unit : zorva::services::bindingUnits()) {
            for (const char *name : {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"})
                if (std::strcmp(unit.name, name) == 0)
                    unit.registerInto(*registry, interfaces);
        }
        return registry;
    }();
    return *types;
}

QString xmlEscaped(const QString &text)
{
    // Replaces ampersands, angle brackets and double quotes, which is enough for the double-quoted
    // attributes it is used in: A&B becomes A&amp;B.
    return text.toHtmlEscaped();
}

// An XML Schema document per namespace, made from the registered descriptors.
class SchemaSet
{
public:
    // Works in two passes: first the registered types, then whatever their members and items refer
    // to. The registry is held by reference and must outlive this object.
    explicit SchemaSet(const TypeRegistry &types) : m_types(types)
    {
        for (const auto &reg : types.registrations()) {
            if (reg.type->category == TypeCategory::Class && static_cast<const ClassInfo *>(reg.type)->typeClass)
                continue;  // an element class: the global element below stands for it
            add(*reg.type);
        }
        // Types that a registered one refers to, registered by no unit of the family yet.
        for (std::size_t i = 0; i < m_all.size(); ++i) {
            // The list grows while it is walked, since addReferenced appends to it. That is why
            // the loop uses an index, which stays valid when the vector reallocates, and why types
            // found on the way are searched in turn. It ends because add ignores a type it has
            // seen.
            const TypeInfo *type = m_all[i];
            if (type->category == TypeCategory::Class) {
                for (const MemberInfo &m : static_cast<const ClassInfo *>(type)->members)
                    addReferenced(m.type);
            } else if (type->category == TypeCategory::Array) {
                addReferenced(static_cast<const ArrayInfo *>(type)->item);
            }
        }
    }

    // Writes the documents into folder; returns the path of the one that imports them all.
    QString write(const QString &folder)
    {
        // File names are given to all namespaces before a document is made, because document()
        // looks up the names of the files it imports, and at() throws for a namespace without one.
        int n = 0;
        for (const auto &[ns, list] : m_byNamespace)
            m_files[ns] = QStringLiteral("ns%1.xsd").arg(n++);
        QString all = QStringLiteral("<xs:schema xmlns:xs=\"%1\">\n").arg(QLatin1String(XsdNs));
        for (const auto &[ns, list] : m_byNamespace) {
            all += QStringLiteral("  <xs:import namespace=\"%1\" schemaLocation=\"%2\"/>\n").arg(ns, m_files.at(ns));
            save(folder + QLatin1Char('/') + m_files.at(ns), document(ns, list));
        }
        all += QLatin1String("</xs:schema>\n");
        save(folder + QStringLiteral("/all.xsd"), all);
        return folder + QStringLiteral("/all.xsd");
    }

    QString namespaceOf(const TypeInfo &type) const
    {
        // The registered namespace wins over the one compiled into the descriptor, because a
        // registration can move a type to another namespace. The descriptor serves for types that
        // are not registered.
        const auto reg = m_types.registrationOf(type);
        return reg ? reg->namespaceUri : QString::fromUtf8(type.namespaceUri);
    }

private:
    void add(const TypeInfo &type)
    {
        // The insertion succeeds only for a type not seen before, identified by the address of its
        // descriptor, so each type is defined once in its namespace.
        if (m_seen.insert(&type).second) {
            m_all.push_back(&type);
            m_byNamespace[namespaceOf(type)].push_back(&type);
        }
    }

    void addReferenced(const TypeRef &ref)
    {
        // Only these three kinds have a named type to define; the others map to built-in schema
        // types in typeName.
        if (ref.kind == Kind::Enum || ref.kind == Kind::Contract || ref.kind == Kind::Array)
            add(ref.info());
    }

    static void save(const QString &path, const QString &text)
    {
        QFile file(path);
        // A write error is reported as -1. The exception ends the test at once, before the
        // validator meets an incomplete schema.
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            throw std::runtime_error("cannot write " + path.toStdString());
    }

    // Besides returning the qualified name, this notes the namespace of a named type in imports,
    // from which document() writes its import lines.
    QString typeName(const TypeRef &type, std::set<QString> &imports) const
    {
        switch (type.kind) {
        case Kind::String: return QStringLiteral("xs:string");
        case Kind::Int: return QStringLiteral("xs:int");
        case Kind::Long: return QStringLiteral("xs:long");
        case Kind::Short: return QStringLiteral("xs:short");
        case Kind::UnsignedByte: return QStringLiteral("xs:unsignedByte");
        case Kind::Boolean: return QStringLiteral("xs:boolean");
        case Kind::Double: return QStringLiteral("xs:double");
        case Kind::Decimal: return QStringLiteral("xs:decimal");
        case Kind::DateTime: return QStringLiteral("xs:dateTime");
        case Kind::Variant:
        case Kind::Document: return QStringLiteral("xs:anyType");
        case Kind::Bytes: return QStringLiteral("xs:base64Binary");
        case Kind::Enum:
        case Kind::Contract:
        case Kind::Array: break;
        }
        const TypeInfo &info = type.info();
        const QString ns = namespaceOf(info);
        imports.insert(ns);
        return prefix(ns) + QLatin1Char(':') + QLatin1String(info.xmlName);
    }

    QString prefix(const QString &ns) const
    {
        // The prefix is the namespace's position in the sorted map, so the first is n0, matching
        // the file ns0.xsd. Adding a namespace could shift the numbers, so prefixes are used only
        // once the constructor has gathered all types.
        return QStringLiteral("n%1").arg(std::distance(m_byNamespace.begin(), m_byNamespace.find(ns)));
    }

    static QString element(const QString &name, const QString &type, bool optional, bool nillable, bool unbounded = false)
    {
        // Without any of the three attributes the element must occur exactly once and have a
        // value. The single arg call replaces all places in one pass, so a percent sign in a name
        // is not taken for a place.
        return QStringLiteral("<xs:element name=\"%1\" type=\"%2\"%3%4%5/>")
            .arg(xmlEscaped(name), type, QLatin1String(optional ? " minOccurs=\"0\"" : ""),
                 QLatin1String(unbounded ? " maxOccurs=\"unbounded\"" : ""),
                 QLatin1String(nillable ? " nillable=\"true\"" : ""));
    }

    QString document(const QString &ns, const std::vector<const TypeInfo *> &list) const
    {
        // The body is made before the head because only writing the members shows which namespaces
        // must be imported, yet the imports have to stand first in the schema.
        std::set<QString> imports;
        QString body;
        for (const TypeInfo *type : list) {
            const QString name = QLatin1String(type->xmlName);
            switch (type->category) {
            case TypeCategory::Class: {
                const auto &cls = static_cast<const ClassInfo &>(*type);
                body += QStringLiteral("  <xs:complexType name=\"%1\"><xs:sequence>\n").arg(name);
                for (const MemberInfo &m : cls.members) {
                    // The schema can express these two flags only. A member with another flag is
                    // reported, so that a new flag is not silently ignored here.
                    EXPECT_EQ(m.flags & ~(flags::Optional | flags::Nillable), 0u) << cls.cppName << "." << m.name;
                    body += QLatin1String("    ")
                        + element(QLatin1String(m.name), typeName(m.type, imports), m.flags & flags::Optional,
                                  m.flags & flags::Nillable)
                        + QLatin1Char('\n');
                }
                body += QLatin1String("  </xs:sequence></xs:complexType>\n");
                // A global element with the type's own name lets an instance of the contract stand
                // as the root of a document, as written() produces it.
                body += QLatin1String("  ") + element(name, prefix(ns) + QLatin1Char(':') + name, false, true)
                    + QLatin1Char('\n');
                break;
            }
            case TypeCategory::Enum: {
                const auto &info = static_cast<const EnumInfo &>(*type);
                body += QStringLiteral("  <xs:simpleType name=\"%1\"><xs:restriction base=\"xs:string\">").arg(name);
                for (const char *value : info.names)
                    body += QStringLiteral("<xs:enumeration value=\"%1\"/>").arg(xmlEscaped(QString::fromUtf8(value)));
                body += QLatin1String("</xs:restriction></xs:simpleType>\n");
                break;
            }
            case TypeCategory::Array: {
                const auto &info = static_cast<const ArrayInfo &>(*type);
                // Items are optional, nillable and unbounded, so an empty list and a list with nil
                // items are both valid.
                body += QStringLiteral("  <xs:complexType name=\"%1\"><xs:sequence>").arg(name)
                    + element(QLatin1String(info.itemName), typeName(info.item, imports), true, true, true)
                    + QLatin1String("</xs:sequence></xs:complexType>\n");
                break;
            }
            case TypeCategory::Simple:
                // The family's one named simple type: StreamBody, the bytes of an upload.
                EXPECT_EQ(name, QStringLiteral("StreamBody"));
                body += QStringLiteral("  <xs:simpleType name=\"%1\"><xs:restriction base=\"xs:base64Binary\"/></xs:simpleType>\n")
                            .arg(name);
                break;
            }
        }
        // A schema must not import its own target namespace, which gets into the set when a
        // member's type is in the same namespace.
        imports.erase(ns);
        // With the qualified form, member elements must carry the namespace too; this is what
        // refuses the element without a prefix in the last test.
        QString head = QStringLiteral("<xs:schema xmlns:xs=\"%1\" targetNamespace=\"%2\" elementFormDefault=\"qualified\"")
                           .arg(QLatin1String(XsdNs), ns);
        for (const auto &[other, types] : m_byNamespace)
            head += QStringLiteral(" xmlns:%1=\"%2\"").arg(prefix(other), other);
        head += QLatin1String(">\n");
        for (const QString &other : imports)
            head += QStringLiteral("  <xs:import namespace=\"%1\" schemaLocation=\"%2\"/>\n").arg(other, m_files.at(other));
        return head + body + QLatin1String("</xs:schema>\n");
    }

    const TypeRegistry &m_types;
    // The sorted order of this map gives both prefixes and file numbers, so the two agree.
    std::map<QString, std::vector<const TypeInfo *>> m_byNamespace;
    std::set<const TypeInfo *> m_seen;
    std::vector<const TypeInfo *> m_all;
    // Filled by write() before it makes the first document.
    std::map<QString, QString> m_files;
};

// libxml2's schema validation, its messages collected.
class Validator
{
public:
    // A failure does not throw: the context stays null, ready() returns false and errors() holds
    // the parser's messages.
    explicit Validator(const QString &schemaPath)
    {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaPath.toUtf8().constData());
        // Set before parsing, so that the messages of the parse itself are collected.
        xmlSchemaSetParserStructuredErrors(parser, &Validator::collect, &m_errors);
        m_schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        if (m_schema)
            m_context = xmlSchemaNewValidCtxt(m_schema);
    }
    ~Validator()
    {
        // The context was made from the schema and refers to it, so it is freed first.
        if (m_context)
            xmlSchemaFreeValidCtxt(m_context);
        if (m_schema)
            xmlSchemaFree(m_schema);
    }
    bool ready() const { return m_context != nullptr; }
    QString errors() const { return m_errors; }

    // Empty when the document is valid, else libxml2's messages.
    QString validate(const QByteArray &xml)
    {
        // Drops the messages of an earlier document or of the schema parse, so the result speaks
        // of this document alone.
        m_errors.clear();
        // The file name only labels messages, and the option forbids network access while parsing.
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "sweep.xml", nullptr, XML_PARSE_NONET);
        if (!doc)
            return QStringLiteral("not well-formed");
        xmlSchemaSetValidStructuredErrors(m_context, &Validator::collect, &m_errors);
        const int rc = xmlSchemaValidateDoc(m_context, doc);
        xmlFreeDoc(doc);
        // A failure without collected messages still returns a text, since the callers take an
        // empty result to mean valid.
        return rc == 0 ? QString() : (m_errors.isEmpty() ? QStringLiteral("invalid") : m_errors);
    }

private:
    static void collect(void *data, xmlError *error)
    {
        // libxml2 hands back the pointer given with the handler, here m_errors. Warnings are
        // dropped; errors are kept, one to a line.
        auto *errors = static_cast<QString *>(data);
        if (error && error->level >= XML_ERR_ERROR)
            *errors += QString::fromUtf8(error->message).trimmed() + QLatin1Char('\n');
    }

    xmlSchemaPtr m_schema = nullptr;
    xmlSchemaValidCtxtPtr m_context = nullptr;
    QString m_errors;
};

QByteArray written(const TypeRegistry &types, const SchemaSet &schemas, const Remotable &object)
{
    const ClassInfo &cls = object.classInfo();
    XmlWriter w;
    // The root takes its namespace from the schema set, so document and schema agree.
    // writeContract adds the members inside it, and the element is opened and closed here.
    w.startElement(schemas.namespaceOf(cls), QLatin1String(cls.xmlName));
    DocumentLiteralCodec::writeContract(w, types, object);
    w.endElement();
    return w.finish();
}

} // namespace

TEST(ContractSweep, EveryContractIsWrittenValidAgainstItsSchemaAndReadBackUnchanged)
{
    const TypeRegistry &types = family();
    SchemaSet schemas(types);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The schema files must exist until this constructor has parsed them; the temporary folder
    // lasts to the end of the test.
    Validator validator(schemas.write(folder.path()));
    ASSERT_TRUE(validator.ready()) << validator.errors().toStdString();

    int contracts = 0;
    int members = 0;
    for (const auto &reg : types.registrations()) {
        if (reg.type->category != TypeCategory::Class)
            continue;
        const auto &cls = static_cast<const ClassInfo &>(*reg.type);
        // Element classes are passed over, as SchemaSet makes no type for a registered one.
        if (cls.typeClass)
            continue;
        SCOPED_TRACE(cls.cppName);
        ++contracts;
        members += int(cls.members.size());
        // Filled twice over: one level of contracts below the top, then two levels.
        for (int depth : {1, 2}) {
            const auto original = cls.create();
            // The second argument is 8 in the first round and 9 in the second, so the rounds
            // differ in more than depth.
            zorva::soap::testing::fillContract(*original, 7 + depth, depth);
            const QByteArray xml = written(types, schemas, *original);
            const QString problems = validator.validate(xml);
            ASSERT_TRUE(problems.isEmpty()) << problems.toStdString() << xml.left(4000).toStdString();

            const XmlDocument doc = XmlDocument::parse(xml);
            const auto copy = cls.create();
            // Reads into a new object, so a member the reader misses stays unset and shows as a
            // difference in the comparison below.
            DocumentLiteralCodec::readContract(doc.root(), types, *copy);
            EXPECT_EQ(zorva::soap::testing::contentOf(*copy, types), zorva::soap::testing::contentOf(*original, types));
        }
        // A new contract is valid too: it writes none of its optional members.
        const auto empty = cls.create();
        bool required = false;
        // One member without the Optional flag is enough to leave the contract out of the empty
        // check.
        for (const MemberInfo &m : cls.members)
            required = required || !(m.flags & flags::Optional);
        if (!required) {
            EXPECT_TRUE(validator.validate(written(types, schemas, *empty)).isEmpty());
        }
    }
    // 234 contracts of the cargo unit and those only the fiscal-document units register.
    EXPECT_GE(contracts, 234);
    // Lower bounds, so that contracts can be added freely while a sweep that finds few types still
    // fails.
    EXPECT_GT(members, 2000);
}

TEST(ContractSweep, TheSchemaRefusesWhatTheServiceWouldRefuse)
{
    // The schema is strict enough to catch a member out of order, in the wrong
    // namespace or with an unknown enumeration value.
    const TypeRegistry &types = family();
    SchemaSet schemas(types);
    QTemporaryDir folder;
    Validator validator(schemas.write(folder.path()));
    ASSERT_TRUE(validator.ready());
    // Must equal the namespace the types are registered under. With a wrong one the refusals below
    // would still pass, but for the wrong reason; the accepted documents beside them rule that
    // out.
    const QByteArray ns = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";
    const auto doc = [&](const char *content) {
        return "<c:Averbacao xmlns:c=\"" + ns + "\">" + QByteArray(content) + "</c:Averbacao>";
    };
    // The accepted order of the two members; the next check only swaps them, so it is the sequence
    // that refuses it.
    EXPECT_TRUE(validator.validate(doc("<c:CNPJResponsavel>1</c:CNPJResponsavel><c:CNPJSeguradora>2</c:CNPJSeguradora>"))
                    .isEmpty());
    EXPECT_FALSE(validator.validate(doc("<c:CNPJSeguradora>2</c:CNPJSeguradora><c:CNPJResponsavel>1</c:CNPJResponsavel>"))
                     .isEmpty());
    EXPECT_FALSE(validator.validate(doc("<CNPJResponsavel>1</CNPJResponsavel>")).isEmpty());
    const QByteArray tipo = "<c:TipoOperacao xmlns:c=\"" + ns + "\"><c:TipoCobrancaMultimodal>%1</c:TipoCobrancaMultimodal></c:TipoOperacao>";
    // The replacement works on a copy, because it changes the array in place and the template is
    // used twice. The two values differ only in the case of one letter, E against e, and
    // enumeration values are compared exactly.
    EXPECT_TRUE(validator.validate(QByteArray(tipo).replace("%1", "CTEAquaviario")).isEmpty());
    EXPECT_FALSE(validator.validate(QByteArray(tipo).replace("%1", "CTeAquaviario")).isEmpty());
}
