// The fixture binding against a WCF service of the remote services' family
// (Mono): what the proxy writes must read there member for member, and what
// WCF writes back must read here.
#include "ContractFiller.h"
#include "WcfPeer.h"

#include <soapfixture/Contracts.h>
#include <soapfixture/IPedidos.h>
#include <soapfixture/Units.h>

#include <soap/CurlTransport.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <gtest/gtest.h>

using namespace zorva::soap;
using namespace zorva::soap::testing;
using namespace zorva::soapfixture;
using namespace zorva::soapfixture::Teste::Pedidos;
using zorva::soapfixture::Teste::Enumeradores::TipoPedido;

namespace {

class PedidosPeerTest : public WcfPeerTest
{
protected:
    void SetUp() override
    {
        WcfPeerTest::SetUp();
        registerFixture(types, interfaces);
    }
    template<class F>
    auto call(F &&f)
    {
        return through<Service::IPedidos>(QStringLiteral("IPedidos"), std::forward<F>(f));
    }
};

} // namespace

TEST_F(PedidosPeerTest, AFullOrderComesBackMemberForMember)
{
    Pedido pedido;
    fillContract(pedido, 4, 2);  // every member, contracts and arrays of contracts two levels down
    const auto resposta = call([&](const Service::IPedidos &p) {
        return p.EnviarPedido(&pedido, 7, QString::fromUtf8("observação <&>"), {3, -4}, TipoPedido::Retira);
    });
    ASSERT_TRUE(resposta);
    EXPECT_EQ(resposta->getMensagem(), QString::fromUtf8("7|observação <&>|3,-4|Retira"));
    EXPECT_TRUE(resposta->getStatus());
    ASSERT_NE(resposta->getObjeto(), nullptr);
    EXPECT_EQ(contentOf(*resposta->getObjeto(), types).toStdString(), contentOf(pedido, types).toStdString());
}

TEST_F(PedidosPeerTest, NoObjectEmptyOperationAndBytes)
{
    const auto semPedido = call([](const Service::IPedidos &p) {
        return p.EnviarPedido(nullptr, 0, QString(), {}, TipoPedido::Entrega);
    });
    EXPECT_EQ(semPedido->getObjeto(), nullptr);
    EXPECT_EQ(semPedido->getMensagem(), QStringLiteral("0||") + QStringLiteral("|Entrega"));

    const auto consulta = call([](const Service::IPedidos &p) { return p.Consultar(); });
    EXPECT_TRUE(consulta->isStatusSpecified());
    EXPECT_FALSE(consulta->isMensagemSpecified());

    const auto arquivo = call([](const Service::IPedidos &p) {
        return p.EnviarArquivo(QByteArray("\x00\xff\x10", 3), QStringLiteral("canhoto.jpg"));
    });
    EXPECT_EQ(arquivo->getMensagem(), QStringLiteral("00-FF-10|canhoto.jpg"));
}

TEST_F(PedidosPeerTest, ValuesWithoutAValueAreLeftOutOrNilAsTheSchemaAllows)
{
    // WCF refuses a whole request that holds nil for a plain date-time or decimal.
    Embarque embarque;
    embarque.setSaida(XsdDateTime::parse(QStringLiteral("2026-12-17T10:00:00")));
    embarque.setChegada(std::nullopt);
    embarque.setFrete(std::nullopt);
    embarque.setSeguro(std::nullopt);
    embarque.setLacres({});
    auto resposta = call([&](const Service::IPedidos &p) { return p.Embarcar(&embarque); });
    EXPECT_EQ(resposta->getMensagem(), QStringLiteral("Saida=2026-12-17T10:00:00;Chegada=none;Frete=none;Seguro=null;Lacres=0"));

    embarque.setChegada(XsdDateTime::parse(QStringLiteral("2026-12-18T08:30:00")));
    embarque.setFrete(XsdDecimal(QStringLiteral("1250.75")));
    embarque.setSeguro(XsdDecimal(QStringLiteral("0.5")));
    embarque.setLacres({11, 12, 13});
    resposta = call([&](const Service::IPedidos &p) { return p.Embarcar(&embarque); });
    EXPECT_EQ(resposta->getMensagem(),
              QStringLiteral("Saida=2026-12-17T10:00:00;Chegada=2026-12-18T08:30:00;Frete=1250.75;Seguro=0.5;Lacres=3"));
}
