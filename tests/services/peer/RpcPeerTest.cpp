// The RPC/encoded bindings against Mono's own SOAP-encoding serializer (the
// peer RpcPeer.cs): what the bindings send is read there parameter for
// parameter, and what Mono writes back (structures and arrays as multi-ref
// values, out and in-out parameters after the result) is read here.
#include "WcfPeer.h"

#include <services/ATMWebSvrPortType.h>
#include <services/Contracts.h>
#include <services/ISDMCep.h>
#include <services/Units.h>

#include <soap/CurlTransport.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <gtest/gtest.h>

using namespace zorva::soap;
using namespace zorva::soap::testing;
using namespace zorva::services;

namespace {

class RpcPeerTest : public WcfPeerTest
{
protected:
    void SetUp() override
    {
        WcfPeerTest::SetUp();
        registerWS_CEP(types, interfaces);
        registerU_AverbacaoSeguroATM(types, interfaces);
    }
    template<class Port, class F>
    auto call(const char *service, F &&f)
    {
        return through<Port>(QLatin1String(service), std::forward<F>(f));
    }
};

} // namespace

TEST_F(RpcPeerTest, PostalCodesRoundTripWithMultiRefArrays)
{
    const long before = Remotable::liveCount();
    {
        const auto ceps = call<Cep::ISDMCep>("ISDMCep", [](const Cep::ISDMCep &port) {
            return port.ConsultaEndereco(QStringLiteral("hash-valido"), QStringLiteral("Avenida Paulista"),
                                         QStringLiteral("Bela Vista"), QString::fromUtf8("São Paulo"),
                                         QStringLiteral("SP"), 3, QStringLiteral("!"));
        });
        ASSERT_EQ(ceps.size(), 3u);
        EXPECT_EQ(ceps[0]->getendereco(), QStringLiteral("Avenida Paulista 1"));
        EXPECT_EQ(ceps[2]->getendereco(), QStringLiteral("Avenida Paulista 3"));
        EXPECT_EQ(ceps[2]->getcep(), QStringLiteral("01310002"));
        EXPECT_EQ(ceps[1]->getnome_munic(), QString::fromUtf8("São Paulo"));
        EXPECT_EQ(ceps[1]->getbairro(), QStringLiteral("Bela Vista!"));
        EXPECT_EQ(ceps[1]->getuf(), QStringLiteral("SP"));
    }
    EXPECT_EQ(Remotable::liveCount(), before);

    // No records: an empty array, not a failure.
    const auto none = call<Cep::ISDMCep>("ISDMCep", [](const Cep::ISDMCep &port) {
        return port.ConsultaEndereco(QStringLiteral("hash-valido"), {}, {}, {}, {}, 0, {});
    });
    EXPECT_TRUE(none.empty());

    // The peer refuses the access hash: a Fault, without the hash in it.
    try {
        call<Cep::ISDMCep>("ISDMCep", [](const Cep::ISDMCep &port) {
            return port.ConsultaEndereco(QStringLiteral("hash-errado"), {}, {}, {}, {}, 1, {});
        });
        FAIL() << "a refused call came back as a result";
    } catch (const SoapFault &fault) {
        EXPECT_TRUE(fault.faultString().contains(QLatin1String("acesso negado"))) << fault.what();
    }
}

TEST_F(RpcPeerTest, DatasetOperationsReturnOutAndInOutParameters)
{
    XsdVariant params(QStringLiteral("filtro"));
    XsdVariant ownerData;
    qint32 recsOut = 0;
    const XsdVariant result = call<Cep::ISDMCep>("ISDMCep", [&](const Cep::ISDMCep &port) {
        return port.AS_GetRecords(QStringLiteral("dspCep"), 20, 5, QStringLiteral("select cep"), params, ownerData,
                                  recsOut);
    });
    EXPECT_EQ(result, XsdVariant(QStringLiteral("dspCep|select cep")));
    EXPECT_EQ(recsOut, 25);
    EXPECT_EQ(params, XsdVariant(QStringLiteral("recebido: filtro")));
    EXPECT_EQ(ownerData, XsdVariant(42)) << "a nil sent, an int read back by its xsi:type";

    call<Cep::ISDMCep>("ISDMCep", [&](const Cep::ISDMCep &port) {
        port.AS_Execute(QStringLiteral("dspCep"), QStringLiteral("delete"), params, ownerData);
        return 0;
    });
    EXPECT_EQ(params, XsdVariant(QStringLiteral("dspCep:delete")));
}

TEST_F(RpcPeerTest, InsuranceEndorsementRoundTripsInLatin1)
{
    QStringList v;
    for (int i = 0; i < 46; ++i)
        v.append(QStringLiteral("c%1").arg(i));
    v[1] = QStringLiteral("12345");                                        // Numero
    v[2] = QStringLiteral("SP");                                           // UFOrigem
    v[3] = QStringLiteral("MG");                                           // UFDestino
    v[29] = QString::fromUtf8("Mercadoria refrigerada — manuseio com atenção");  // Observacoes
    v[30] = QStringLiteral("1500.00");                                     // ValorContainner
    v[45] = QStringLiteral("Ida");                                         // TipoDeViagem
    const QString answer = call<Atm::ATMWebSvrPortType>("ATMWebSvrPortType", [&](const Atm::ATMWebSvrPortType &port) {
        return port.averbaATM(QStringLiteral("usuario"), QStringLiteral("senha-valida"), QStringLiteral("atm"), v[0],
                              v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14],
                              v[15], v[16], v[17], v[18], v[19], v[20], v[21], v[22], v[23], v[24], v[25], v[26],
                              v[27], v[28], v[29], v[30], v[31], v[32], v[33], v[34], v[35], v[36], v[37], v[38],
                              v[39], v[40], v[41], v[42], v[43], v[44], v[45]);
    });
    EXPECT_EQ(answer, QString::fromUtf8("Averbação 12345/c0 SP-MG container 1500.00 até Ida: ") + v[29])
        << "every parameter in its place; accents and the dash (a character reference in Latin-1) arrive";

    const QString erros = call<Atm::ATMWebSvrPortType>("ATMWebSvrPortType", [](const Atm::ATMWebSvrPortType &port) {
        return port.listaErros(QStringLiteral("usuario"), QStringLiteral("senha"), QStringLiteral("atm-7"));
    });
    EXPECT_EQ(erros, QStringLiteral("nenhum erro para atm-7"));

    try {
        call<Atm::ATMWebSvrPortType>("ATMWebSvrPortType", [&](const Atm::ATMWebSvrPortType &port) {
            return port.averbaATM(QStringLiteral("usuario-atm"), QStringLiteral("senha-errada"), {}, {}, {}, {}, {},
                                  {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                  {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
        });
        FAIL() << "a refused endorsement came back as a result";
    } catch (const SoapFault &fault) {
        EXPECT_EQ(fault.faultString(), QStringLiteral("senha incorreta para ***"))
            << "the login the peer echoes is not shown";
    }
}
