// The invoice, transport-document and manifest bindings through their typed
// proxies against WCF services of the remote service's family (Mono): an
// upload's bytes as the service decodes them, a page of transport documents as
// the service writes it, and the two companies named Empresa, each in its own
// namespace, in both directions.
#include "CargoNamespaces.h"
#include "ContractFiller.h"
#include "WcfPeer.h"
#include "XmlCompare.h"

#include <services/ICTe.h>
#include <services/IMDFe.h>
#include <services/INFe.h>
#include <services/Units.h>

#include <soap/CurlTransport.h>
#include <soap/Invoker.h>

#include <gtest/gtest.h>

using namespace zorva::soap;
using namespace zorva::soap::testing;
using namespace cargo_ns;
using zorva::services::Service::ICTe;
using zorva::services::Service::IMDFe;
using zorva::services::Service::INFe;

namespace {

namespace wsmdfe = zorva::services::Dominio::ObjetosDeValor::WebService::MDFe;

// Adds the three fiscal binding units to the registries inherited from WcfPeerTest, so a test
// needs only the contract's name and a lambda that calls the typed proxy.
class FiscalPeerTest : public WcfPeerTest
{
protected:
    void SetUp() override
    {
        WcfPeerTest::SetUp();
        zorva::services::registerWSNFe(types, interfaces);
        zorva::services::registerWSCTe(types, interfaces);
        zorva::services::registerWSMDFe(types, interfaces);
    }

    // Fixes the proxy class for through and passes the operation on unchanged. The plain auto
    // return type gives the test a value of its own, not a reference.
    template<class Proxy, class Operation>
    auto call(const char *contract, Operation &&operation)
    {
        return through<Proxy>(QLatin1String(contract), std::forward<Operation>(operation));
    }
};

} // namespace

TEST_F(FiscalPeerTest, AnUploadArrivesByteForByte)
{
    // The literal is split after \xAD because a hex escape takes in every hex digit that follows,
    // and the f of "fico" is one.
    QByteArray file("<?xml version=\"1.0\"?><NFe>Frigor\xC3\xAD" "fico</NFe>");
    // A zero byte, then bytes that are not valid UTF-8: the upload survives only if it is carried
    // as binary, not as text or up to the first zero.
    file.append('\0');
    file.append("\xFF\xFE\x01", 3);
    const auto answer = call<INFe>("INFe", [&](const INFe &c) { return c.EnviarArquivoXMLNFe(file); });
    ASSERT_TRUE(answer && answer->getStatus());
    // The service answers with the count and the hex of what it decoded: here 44 bytes of text,
    // the zero and three more give "bytes 48" and 96 hex digits.
    EXPECT_EQ(answer->getMensagem(), QStringLiteral("bytes %1").arg(file.size()));
    EXPECT_EQ(answer->getObjeto(), QString::fromLatin1(file.toHex()));
}

TEST_F(FiscalPeerTest, APageOfTransportDocumentsAsTheServiceWritesIt)
{
    ws::Carga::Protocolos protocolo;
    protocolo.setprotocoloIntegracaoCarga(4711);
    const auto answer = call<ICTe>("ICTe", [&](const ICTe &c) {
        // Start 10 and limit 3 select documents 10, 11 and 12, whose expected values the loop
        // below works out from n.
        return c.BuscarCTes(&protocolo, emb::Enumeradores::TipoDocumentoRetorno::XML, 10, 3);
    });
    ASSERT_TRUE(answer && answer->getStatus());
    EXPECT_EQ(answer->getMensagem(), QStringLiteral("XML")) << "the enumeration arrived by name";
    const auto *page = answer->getObjeto();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getNumeroTotalDeRegistro(), 113);
    const auto &itens = page->getItens();
    ASSERT_EQ(itens.size(), 3u) << "inicio and limite arrived";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int n = 10 + i;
        // The number is padded to 40 digits behind the four fixed ones, which gives a key of 44
        // characters.
        EXPECT_EQ(itens[i]->getChave(), QStringLiteral("4126") + QStringLiteral("%1").arg(n, 40, 10, QLatin1Char('0')));
        EXPECT_EQ(itens[i]->getNumero(), n);
        EXPECT_EQ(itens[i]->getProtocolo(), 1000 + n);
        EXPECT_EQ(itens[i]->getProtocoloCarga(), 4711) << "the protocol contract arrived";
        EXPECT_EQ(itens[i]->getProtocolosDePedidos(), (std::vector<qint32>{n, -n}));
        ASSERT_TRUE(itens[i]->getValorTotalMercadoria());
        // Compared as text so that the two decimals count: n = 10 gives "1234.60", not "1234.6".
        EXPECT_EQ(itens[i]->getValorTotalMercadoria()->text(), QStringLiteral("%1").arg(1234.5 + n / 100.0, 0, 'f', 2));
        // Documents 10 and 12 have a sender and 11 has none, so the flag must follow what each
        // item holds.
        EXPECT_EQ(itens[i]->isRemetenteSpecified(), n % 2 == 0);
        if (n % 2 == 0) {
            ASSERT_TRUE(itens[i]->getRemetente());
            EXPECT_EQ(itens[i]->getRemetente()->getRazaoSocial(), QStringLiteral("Frigorífico & Cia %1").arg(n));
        }
        EXPECT_FALSE(itens[i]->isCFOPSpecified()) << "what the service leaves out stays unassigned";
    }
}

TEST_F(FiscalPeerTest, TheTwoCompaniesNamedEmpresaEachInItsOwnNamespace)
{
    // Out: the waterway manifest's carrier is the company record, its manifest's the party company.
    wsmdfe::MDFeAquaviario aquaviario;
    auto manifesto = std::make_unique<wsmdfe::MDFe>();
    manifesto->setChave(QStringLiteral("4126-MDFe"));
    // The second key is a null string, so the comparison also covers an array entry without a
    // value.
    manifesto->setChavesDeCTe({QStringLiteral("K1"), QString()});
    manifesto->setNumero(0);
    auto parte = std::make_unique<emb::Pessoas::Empresa>();
    parte->setAtivo(true);
    parte->setRazaoSocial(QStringLiteral("Navegação <Sul>"));
    manifesto->setTransportadoraEmitente(std::move(parte));
    aquaviario.setMDFe(std::move(manifesto));
    aquaviario.setTipoModalMDFe(emb::Enumeradores::TipoModalMDFe::Aquaviario);
    auto registro = std::make_unique<dov::Empresa>();
    registro->setCNPJ(QStringLiteral("11222333000181"));
    registro->setCodigoIBGECidade(4204202);
    registro->setRazaoSocial(QStringLiteral("Transportes & Cia"));
    aquaviario.setTransportadoraEmitente(std::move(registro));
    aquaviario.setUsarDadosCTe(false);
    const auto echoed = call<IMDFe>("IMDFe", [&](const IMDFe &c) { return c.EnviarMDFeAquaviario(&aquaviario); });
    ASSERT_TRUE(echoed && echoed->getStatus());
    // The service sends the manifest back as XML in its message. It must equal the library's own
    // writing of the same object under the same type registry.
    EXPECT_EQ(normalizedXml(echoed->getMensagem().toUtf8()), elementOf(aquaviario, types));

    // In: a manifest whose carrier is read into the party company.
    const auto answer = call<IMDFe>("IMDFe", [](const IMDFe &c) {
        return c.BuscarMDFePorProtocolo(77, emb::Enumeradores::TipoDocumentoRetorno::Todos);
    });
    ASSERT_TRUE(answer && answer->getObjeto());
    EXPECT_EQ(answer->getMensagem(), QStringLiteral("Todos"));
    EXPECT_EQ(answer->getObjeto()->getChave(), QStringLiteral("MDFe-77"));
    EXPECT_EQ(answer->getObjeto()->getChavesDeCTe(), (std::vector<QString>{QStringLiteral("K1"), QStringLiteral("K2")}));
    const auto *empresa = answer->getObjeto()->getTransportadoraEmitente();
    ASSERT_TRUE(empresa);
    // Both classes are named Empresa, so the type information is compared by address; a comparison
    // of names could not tell them apart.
    EXPECT_EQ(&empresa->classInfo(), &emb::Pessoas::Empresa::typeInfo());
    EXPECT_TRUE(empresa->isAtivoSpecified());
    EXPECT_EQ(empresa->getAtivo(), std::optional<bool>(false)) << "a nillable Boolean read as false";
    EXPECT_EQ(empresa->getRazaoSocial(), QStringLiteral("Navegação Sul"));
}
