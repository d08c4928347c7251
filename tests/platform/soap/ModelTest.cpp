// Semantics of generated data contracts: specified flags, nil, required
// members, enumerations and single ownership.
#include "XmlCompare.h"

#include <soapfixture/Contracts.h>
#include <soapfixture/Units.h>

#include <soap/DocumentLiteralCodec.h>
#include <soap/InvokableRegistry.h>
#include <soap/SoapError.h>
#include <soap/TypeRegistry.h>
#include <soap/XmlWriter.h>

#include <gtest/gtest.h>

#include <type_traits>

using namespace zorva::soap;
using namespace zorva::soapfixture::Teste::Pedidos;
using zorva::soapfixture::Teste::Enumeradores::TipoConta;
using zorva::soapfixture::Teste::Enumeradores::TipoPedido;
using zorva::soap::testing::normalizedXml;

static_assert(!std::is_copy_constructible_v<Pedido> && !std::is_copy_assignable_v<Pedido>,
              "a contract is never shared by copying");
static_assert(!std::is_copy_constructible_v<Array<Item>>, "an array of contracts owns its items alone");

namespace {

const QString Ns = QStringLiteral("http://schemas.datacontract.org/2004/07/Teste.Pedidos");

class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override { zorva::soapfixture::registerFixture(types, interfaces); }

    QString written(const Remotable &object)
    {
        XmlWriter w;
        w.startElement(QStringLiteral("urn:test"), QStringLiteral("root"));
        DocumentLiteralCodec::writeContract(w, types, object);
        w.endElement();
        return normalizedXml(w.finish());
    }
    static QString expected(const QString &inner)
    {
        return normalizedXml(QStringLiteral("<t:root xmlns:t=\"urn:test\" xmlns:p=\"%1\" "
                                            "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">%2</t:root>")
                                 .arg(Ns, inner)
                                 .toUtf8());
    }
    template<class T>
    std::unique_ptr<T> read(const QString &inner)
    {
        const QByteArray xml = QStringLiteral("<t:root xmlns:t=\"urn:test\" xmlns:p=\"%1\" "
                                              "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">%2</t:root>")
                                   .arg(Ns, inner)
                                   .toUtf8();
        const XmlDocument doc = XmlDocument::parse(xml);
        auto object = std::make_unique<T>();
        DocumentLiteralCodec::readContract(doc.root(), types, *object);
        return object;
    }

    TypeRegistry types;
    InvokableRegistry interfaces;
};

} // namespace

TEST_F(ModelTest, NewContractWritesNoOptionalMember)
{
    Pedido pedido;
    EXPECT_FALSE(pedido.isNumeroSpecified());
    EXPECT_EQ(written(pedido), expected({}));
}

TEST_F(ModelTest, EveryAssignmentRaisesTheFlagAndNilMeansNoValue)
{
    Pedido pedido;
    pedido.setObservacao(QString());    // "" writes an empty element, not nil
    pedido.setCliente(nullptr);         // no object: nil
    pedido.setNumero(0);                // zero is a value
    pedido.setAtivo(false);             // a nillable Boolean holding false
    pedido.setTipo(std::nullopt);       // a nillable enumeration holding no value
    pedido.setConta(TipoConta::Poupanca);
    pedido.setValor(XsdVariant(7));
    pedido.mutableCodigos() = {1, 2};
    EXPECT_TRUE(pedido.isClienteSpecified());
    EXPECT_EQ(written(pedido),
              expected(QString::fromUtf8("<p:Ativo>false</p:Ativo><p:Cliente i:nil=\"true\"/>"
                                         "<p:Codigos><a:int xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">1</a:int>"
                                         "<a:int xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">2</a:int></p:Codigos>"
                                         "<p:Conta>Poupança</p:Conta><p:Numero>0</p:Numero><p:Observacao></p:Observacao>"
                                         "<p:Tipo i:nil=\"true\"/><p:Valor i:type=\"xsd:int\">7</p:Valor>")));
}

TEST_F(ModelTest, RequiredMembersAreAlwaysWritten)
{
    Reserva reserva;
    EXPECT_EQ(written(reserva), expected(QStringLiteral("<p:Referencia></p:Referencia><p:Quantidade>0</p:Quantidade>"
                                                        "<p:Titular i:nil=\"true\"/>")));
}

TEST_F(ModelTest, MembersWithoutAValueAreNilOnlyWhereNillable)
{
    Embarque embarque;
    try {
        written(embarque);
        FAIL() << "a required date-time without a value was written";
    } catch (const EncodeError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Embarque.Saida"))) << e.what();
    }

    embarque.setSaida(XsdDateTime::parse(QStringLiteral("2026-12-17T10:00:00")));
    embarque.setChegada(std::nullopt);  // assigned, but no value: optional and not nillable, left out
    embarque.setFrete(std::nullopt);
    embarque.setSeguro(std::nullopt);   // nillable: nil
    embarque.setLacres({});             // an empty array that was set: an empty element
    EXPECT_EQ(written(embarque), expected(QStringLiteral("<p:Saida>2026-12-17T10:00:00</p:Saida>"
                                                         "<p:Seguro i:nil=\"true\"/><p:Lacres/>")));
}

TEST_F(ModelTest, EachNamespaceIsDeclaredOnceOnTheOutermostElement)
{
    Pedido pedido;
    pedido.setCodigos(std::vector<qint32>(1000, 7));
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_unique<Item>();
        item->setCodigo(i);
        pedido.mutableItens().append(std::move(item));
    }
    pedido.setValor(XsdVariant(7));
    XmlWriter w;
    w.startElement(QStringLiteral("urn:test"), QStringLiteral("root"));
    DocumentLiteralCodec::writeContract(w, types, pedido);
    w.endElement();
    const QByteArray xml = w.finish();
    EXPECT_EQ(xml.count("xmlns"), 5) << "root, contract, arrays, instance and schema namespaces";
    const qsizetype rootEnd = xml.indexOf('>', xml.indexOf("<ns1:root"));
    EXPECT_EQ(xml.lastIndexOf("xmlns"), xml.lastIndexOf("xmlns", rootEnd)) << "every declaration on the root";
    EXPECT_LT(xml.size(), 1000 * 20 + 800) << "a thousand ints are about as long as their tags";
    EXPECT_EQ(normalizedXml(xml).count(QLatin1String("{http://schemas.microsoft.com/2003/10/Serialization/Arrays}int")),
              1000);
}

TEST_F(ModelTest, UnboundedUnqualifiedArrayIsARunOfItems)
{
    requestTO request;
    request.setcontext(QStringLiteral("pedido"));
    for (const char *key : {"a", "b"}) {
        auto field = std::make_unique<fieldTO>();
        field->setkey(QLatin1String(key));
        request.mutablefields().append(std::move(field));
    }
    EXPECT_EQ(written(request), expected(QStringLiteral("<context>pedido</context><fields><key>a</key></fields>"
                                                        "<fields><key>b</key></fields>")));
    const auto back = read<requestTO>(QStringLiteral("<context>x</context><fields><key>k1</key></fields>"
                                                     "<fields><key>k2</key><value>v</value></fields>"));
    ASSERT_EQ(back->getfields().size(), 2u);
    EXPECT_EQ(back->getfields()[1]->getvalue(), QStringLiteral("v"));
}

TEST_F(ModelTest, ReplacingAMemberFreesTheOldValueOnce)
{
    const long before = Remotable::liveCount();
    {
        Pedido pedido;
        auto first = std::make_unique<Pessoa>();
        first->setResponsavel(std::make_unique<Pessoa>());
        pedido.setCliente(std::move(first));
        EXPECT_EQ(Remotable::liveCount(), before + 3);
        pedido.setCliente(std::make_unique<Pessoa>());  // the first and its Responsavel go
        EXPECT_EQ(Remotable::liveCount(), before + 2);
        std::unique_ptr<Pessoa> taken = pedido.takeCliente();  // the caller owns it now
        EXPECT_EQ(pedido.getCliente(), nullptr);
        EXPECT_EQ(Remotable::liveCount(), before + 2);
        for (int i = 0; i < 3; ++i)
            pedido.mutableItens().append(std::make_unique<Item>());
        Array<Item> replacement;
        replacement.append(std::make_unique<Item>());
        pedido.setItens(std::move(replacement));  // the three old items go
        EXPECT_EQ(Remotable::liveCount(), before + 3);
    }
    EXPECT_EQ(Remotable::liveCount(), before);

    // An element-class object is a type-class object and goes the same way.
    std::unique_ptr<Remotable> element = Pedido::elementInfo().create();
    EXPECT_EQ(&element->classInfo(), &Pedido::typeInfo());
    element.reset();
    EXPECT_EQ(Remotable::liveCount(), before);
}

TEST_F(ModelTest, ReadingSetsFlagsKeepsNilAndUnknownNames)
{
    const auto pedido = read<Pedido>(QString::fromUtf8(
        "<p:Ativo i:nil=\"true\"/><p:Conta>Salario</p:Conta><p:Desconhecido><p:X/></p:Desconhecido>"
        "<p:Itens><p:Item><p:Codigo>1</p:Codigo></p:Item><p:Item i:nil=\"true\"/><p:Item><p:Valor>10.50</p:Valor></p:Item></p:Itens>"
        "<p:Tipo i:nil=\"true\"/><p:Valor xmlns:x=\"http://www.w3.org/2001/XMLSchema\" i:type=\"x:dateTime\">2024-01-02T03:04:05-03:00</p:Valor>"));
    EXPECT_TRUE(pedido->isAtivoSpecified());
    EXPECT_FALSE(pedido->getAtivo().has_value());
    EXPECT_TRUE(pedido->isTipoSpecified());
    EXPECT_FALSE(pedido->getTipo().has_value()) << "a nil enumeration is no value, not Entrega";
    EXPECT_FALSE(pedido->getConta().isKnown());
    EXPECT_EQ(pedido->getConta().unknownName(), QStringLiteral("Salario"));
    EXPECT_FALSE(pedido->isNumeroSpecified());
    ASSERT_EQ(pedido->getItens().size(), 3u);
    EXPECT_EQ(pedido->getItens()[0]->getCodigo(), 1);
    EXPECT_EQ(pedido->getItens()[1], nullptr);
    EXPECT_EQ(pedido->getItens()[2]->getValor()->text(), QStringLiteral("10.50"));
    EXPECT_EQ(pedido->getValor().toDateTime().text(), QStringLiteral("2024-01-02T03:04:05-03:00"));
    // The unknown name goes back as it came.
    EXPECT_TRUE(written(*pedido).contains(QLatin1String("text=[Salario]")));
}
