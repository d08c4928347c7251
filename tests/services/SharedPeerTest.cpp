// The shared contracts through the typed ICargas proxy against a WCF service
// of the remote service's family (Mono). The peer declares the contracts
// without any member order, so its serializer expects them in ordinal order of
// their names, and drops whatever arrives elsewhere or in another namespace;
// each operation answers with the parameters it read, serialised again.
#include "CargoNamespaces.h"
#include "ContractFiller.h"
#include "WcfPeer.h"
#include "XmlCompare.h"

#include <services/ICargas.h>
#include <services/Units.h>

#include <soap/CurlTransport.h>
#include <soap/DocumentLiteralCodec.h>
#include <soap/Invoker.h>
#include <soap/XmlWriter.h>

#include <gtest/gtest.h>


using namespace zorva::soap;
using namespace zorva::soap::testing;
using namespace cargo_ns;
using zorva::services::Service::ICargas;

namespace {

// Fixture whose call method returns each parameter in the form the peer read it, so that a test
// can hold it against what elementOf gives for the object sent. Both directions rely on the
// registrations made in SetUp.
class SharedPeerTest : public WcfPeerTest
{
protected:
    void SetUp() override
    {
        // An override replaces the base set-up, so it has to be called by hand.
        WcfPeerTest::SetUp();
        zorva::services::registerWSCargas(types, interfaces);
    }

    // The parameters as the peer read them, one part each.
    template<class Operation>
    QStringList call(Operation &&operation)
    {
        const auto answer = through<ICargas>(QStringLiteral("ICargas"), std::forward<Operation>(operation));
        // A missing answer or a false Status becomes a list of one part. A test that expects two
        // parts then stops at its size check, and one that expects a single part fails when the
        // text is compared.
        if (!answer || !answer->getStatus())
            return {QStringLiteral("no answer")};
        // Text without the separator comes back as one part, so an operation with a single
        // parameter needs no case of its own.
        return answer->getMensagem().split(QStringLiteral("\n----\n"));
    }
};

template<class T>
std::unique_ptr<T> filled(int seed, int depth)
{
    auto object = std::make_unique<T>();
    fillContract(*object, seed, depth);
    return object;
}

} // namespace

TEST_F(SharedPeerTest, NestedContractsOfManyNamespacesArriveMemberForMember)
{
    const auto protocolo = filled<ws::Carga::Protocolos>(3, 2);
    const auto frete = filled<emb::Frete::FreteValor>(5, 2);
    // The call borrows raw pointers while the unique_ptrs keep the objects, which are needed again
    // as the expected values and, for protocolo, in the second call.
    const QStringList read = call([&](const ICargas &c) { return c.AtualizarValorFrete(protocolo.get(), frete.get()); });
    // The size is asserted because the indexing below needs both parts; the joined text shows what
    // came instead, such as "no answer".
    ASSERT_EQ(read.size(), 2) << read.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(normalizedXml(read[0].toUtf8()), elementOf(*protocolo, types));
    EXPECT_EQ(normalizedXml(read[1].toUtf8()), elementOf(*frete, types));

    const auto modelo = filled<emb::Carga::ModeloVeicular>(4, 2);
    const QStringList second = call([&](const ICargas &c) { return c.AtualizarModeloVeicularCarga(modelo.get(), protocolo.get()); });
    ASSERT_EQ(second.size(), 2);
    // Here protocolo travels as the second parameter; its members were compared above, where it
    // was the first.
    EXPECT_EQ(normalizedXml(second[0].toUtf8()), elementOf(*modelo, types));
}

TEST_F(SharedPeerTest, AVoyageAndAProductArriveWhole)
{
    const auto viagem = filled<emb::Carga::Viagem>(6, 2);
    const QStringList voyage = call([&](const ICargas &c) { return c.SalvarNavioViagemDirecao(viagem.get()); });
    ASSERT_EQ(voyage.size(), 1);
    EXPECT_EQ(normalizedXml(voyage[0].toUtf8()), elementOf(*viagem, types));

    const auto produto = filled<emb::Pedido::Produto>(7, 2);
    const QStringList product = call([&](const ICargas &c) { return c.SalvarProduto(produto.get()); });
    ASSERT_EQ(product.size(), 1);
    EXPECT_EQ(normalizedXml(product[0].toUtf8()), elementOf(*produto, types));
}

TEST_F(SharedPeerTest, ArraysEnumerationsAndDecimalsAsParameters)
{
    Array<ws::Carga::Protocolos> protocolos;
    protocolos.append(filled<ws::Carga::Protocolos>(1, 1));
    protocolos.append(filled<ws::Carga::Protocolos>(2, 1));
    const QStringList linked = call([&](const ICargas &c) { return c.VincularCargas(protocolos); });
    ASSERT_EQ(linked.size(), 1);
    const QString carga = QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga");
    // The expected array is written by hand: the array and its items carry element names of their
    // own, both in the contract's namespace, and writeContract fills in the members between each
    // item's start and end.
    XmlWriter w;
    w.startElement(carga, QStringLiteral("ArrayOfProtocolos"));
    for (std::size_t i = 0; i < protocolos.size(); ++i) {
        w.startElement(carga, QStringLiteral("Protocolos"));
        DocumentLiteralCodec::writeContract(w, types, *protocolos[i]);
        w.endElement();
    }
    w.endElement();
    EXPECT_EQ(normalizedXml(linked[0].toUtf8()), normalizedXml(w.finish()));

    const QStringList grouped = call([](const ICargas &c) { return c.AgruparCargas({31, 32}); });
    ASSERT_EQ(grouped.size(), 1);
    // Plain integers have no contract namespace: their array and items belong to the serializer's
    // own array namespace.
    EXPECT_EQ(normalizedXml(grouped[0].toUtf8()),
              normalizedXml("<ArrayOfint xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                            "<int>31</int><int>32</int></ArrayOfint>"));

    const QStringList endorsed = call([](const ICargas &c) {
        return c.AverbarCarga(5, 6, QStringLiteral("BK-1"), 7, QStringLiteral("OS-2"),
                              enumeradores::FormaAverbacaoCTE::Provisoria, XsdDecimal(QStringLiteral("1234.56")));
    });
    // Simple values come back as plain text, the enumeration by its member name and the decimal
    // with its digits unchanged.
    EXPECT_EQ(endorsed, (QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("BK-1"), QStringLiteral("7"),
                                     QStringLiteral("OS-2"), QStringLiteral("Provisoria"), QStringLiteral("1234.56")}));

    const QStringList range = call([](const ICargas &c) {
        return c.AtualizarFaixaTemperatura(QStringLiteral("F-1"), QStringLiteral("Congelado"), std::nullopt,
                                           XsdDecimal(QStringLiteral("-12.5")));
    });
    // The nullopt keeps its place as "(null)", so there are still four parts and -12.5 stays the
    // fourth.
    EXPECT_EQ(range, (QStringList{QStringLiteral("F-1"), QStringLiteral("Congelado"), QStringLiteral("(null)"),
                                  QStringLiteral("-12.5")}));
}
