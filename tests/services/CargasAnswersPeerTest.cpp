// Answers of the cargo service as WCF writes them, read through the typed
// ICargas proxy: every member emitted, nil where there is no value, the
// serializer's own prefixes; a parameter without a value; a Fault.
#include "WcfPeer.h"

#include <services/Contracts.h>
#include <services/ICargas.h>
#include <services/Units.h>

#include <soap/CurlTransport.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <gtest/gtest.h>

using namespace zorva::soap;
using namespace zorva::soap::testing;
using zorva::services::Service::ICargas;

namespace {

// Holds the types and interfaces that the cargo tests call through. GoogleTest builds a new
// fixture for each test, so the cargo unit is registered afresh for each one and nothing carries
// over between them. Tests reach the service only through call().
class CargasAnswersPeerTest : public WcfPeerTest
{
protected:
    void SetUp() override
    {
        // This override hides the base's SetUp, so the base has to be called by name, and before
        // the cargo unit registers into the inherited registries.
        WcfPeerTest::SetUp();
        zorva::services::registerWSCargas(types, interfaces);
    }
    template<class F>
    auto call(F &&f)
    {
        // The callable is forwarded, not copied, and its result type becomes that of call(), so a
        // test gets the operation's own envelope type.
        return through<ICargas>(QStringLiteral("ICargas"), std::forward<F>(f));
    }
};

} // namespace

TEST_F(CargasAnswersPeerTest, APageOfAThousandIntsIsReadWhole)
{
    const auto retorno = call([](const ICargas &c) { return c.BuscarCargasAguardandoConfirmacaoCancelamento(100, 1000); });
    ASSERT_TRUE(retorno);
    EXPECT_TRUE(retorno->getStatus());
    EXPECT_EQ(retorno->getDataRetorno(), QStringLiteral("17/12/2026 10:00:00"));
    EXPECT_TRUE(retorno->isMensagemSpecified()) << "sent as nil";
    EXPECT_TRUE(retorno->getMensagem().isEmpty());
    ASSERT_NE(retorno->getObjeto(), nullptr);
    EXPECT_EQ(retorno->getObjeto()->getNumeroTotalDeRegistro(), 5000);
    const std::vector<qint32> &itens = retorno->getObjeto()->getItens();
    ASSERT_EQ(itens.size(), 1000u);
    // The first argument is the first item and the second the page size: 100 to 100 + 1000 - 1 =
    // 1099. The total of 5000 is independent of the page.
    EXPECT_EQ(itens.front(), 100);
    EXPECT_EQ(itens.back(), 1099);
}

TEST_F(CargasAnswersPeerTest, NestedItemsAndDecimalsKeepTheirExactText)
{
    const auto retorno = call([](const ICargas &c) { return c.BuscarDetalhesValePedagio(42); });
    ASSERT_TRUE(retorno && retorno->getObjeto());
    EXPECT_EQ(retorno->getCodigoMensagem(), 200);
    ASSERT_EQ(retorno->getObjeto()->getItens().size(), 1u);
    const auto *vale = retorno->getObjeto()->getItens()[0];
    EXPECT_EQ(vale->getNumeroValePedagio(), QStringLiteral("VP-42"));
    EXPECT_EQ(vale->getProtocoloCarga(), 42);
    EXPECT_EQ(vale->getQuantidadeEixos(), 6);
    ASSERT_TRUE(vale->getValorTotalValePedagio());
    // This is 2^96 - 1, the largest .NET decimal. A double would round its 29 digits, so the text
    // is compared.
    EXPECT_EQ(vale->getValorTotalValePedagio()->text(), QStringLiteral("79228162514264337593543950335"));
    EXPECT_FALSE(vale->isTipoIntegradoraSpecified()) << "a member the service did not send";
    ASSERT_EQ(vale->getPracasValePedagio().size(), 2u);
    const auto *praca = vale->getPracasValePedagio()[0];
    EXPECT_EQ(praca->getNomePraca(), QString::fromUtf8("Praça Norte"));
    ASSERT_TRUE(praca->getValor());
    EXPECT_EQ(praca->getValor()->text(), QStringLiteral("-0.0001"));
    EXPECT_TRUE(vale->getPracasValePedagio()[1]->getNomePraca().isEmpty());
}

TEST_F(CargasAnswersPeerTest, APlainDecimalParameterWithoutAValueIsLeftOut)
{
    // Sent as nil, WCF would refuse the whole request: a plain decimal cannot be null.
    const auto retorno = call([](const ICargas &c) {
        return c.CriarFaixaTemperatura(QStringLiteral("T1"), QStringLiteral("Resfriado"), std::nullopt,
                                       XsdDecimal(QStringLiteral("-18.5")));
    });
    // The third field reads 0 although no value was given, while the fourth comes back as sent.
    EXPECT_EQ(retorno->getMensagem(), QStringLiteral("T1|Resfriado|0|-18.5"));
    EXPECT_TRUE(retorno->getObjeto());
}

TEST_F(CargasAnswersPeerTest, AnOperationWithoutParametersAndTheServicesFault)
{
    try {
        call([](const ICargas &c) { return c.BuscarCargasPorTransportador(); });
        // FAIL returns from the test and throws nothing, so the handler below sees only a
        // SoapFault.
        FAIL() << "a Fault came back as a result";
    } catch (const SoapFault &fault) {
        EXPECT_EQ(fault.faultString(), QStringLiteral("Transportador sem cargas liberadas")) << fault.what();
    }
}
