// How many contracts, members, enumerations, arrays and result envelopes the
// transport-management bindings describe. Each family is a table of its types
// with the size of each, so a row lost or added in a description shows here.
#include "CargoNamespaces.h"

#include <services/Contracts.h>

#include <soap/TypeInfo.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <span>

using namespace zorva::soap;

namespace {

using namespace cargo_ns;

struct ContractRow
{
    const ClassInfo &(*info)();
    int members;
};

struct EnumRow
{
    const EnumInfo &(*info)();
    int values;  // values described: see the enumerations that read unknown values as text
};

struct ArrayRow
{
    const ArrayInfo &(*info)();
};

struct EnvelopeRow
{
    const ClassInfo &(*info)();
};

// The contracts, enumerations and arrays only the cargo service uses.
const ContractRow cargoContracts[] = {
    {&ws::Carga::CargaIntegracao::typeInfo, 269},
    {&ws::Carga::AjusteDatasPedido::typeInfo, 3},
    {&ws::Carga::Booking::typeInfo, 8},
    {&ws::Carga::BookingContainer::typeInfo, 1},
    {&ws::Carga::BookingContainerDetails::typeInfo, 6},
    {&ws::Carga::BookingPortage::typeInfo, 3},
    {&ws::Carga::BookingPortageCargoDetails::typeInfo, 1},
    {&ws::Carga::BookingPortageFreight::typeInfo, 18},
    {&ws::Carga::BookingPortageRoutingInformation::typeInfo, 7},
    {&ws::Carga::BookingStatus::typeInfo, 3},
    {&ws::Carga::BookingStatusAir::typeInfo, 4},
    {&ws::Carga::BookingStatusMaritme::typeInfo, 5},
    {&ws::Carga::Carga::typeInfo, 13},
    {&ws::Carga::CargaAgrupadaAguardandoIntegracao::typeInfo, 2},
    {&ws::Carga::CargaAtualizacaoRolagem::typeInfo, 12},
    {&ws::Carga::CargaCancelamento::typeInfo, 6},
    {&ws::Carga::CargaDocumentos::typeInfo, 9},
    {&ws::Carga::CargaFilhaAguardandoIntegracao::typeInfo, 1},
    {&ws::Carga::CargaIntegracaoCompleta::typeInfo, 6},
    {&ws::Carga::CargaPreCalculoFrete::typeInfo, 3},
    {&ws::Carga::CargaPreCalculoFreteDadosPedido::typeInfo, 2},
    {&ws::Carga::CargaRotaFrete::typeInfo, 4},
    {&ws::Carga::CargaSituacao::typeInfo, 4},
    {&ws::Carga::CodigosIntegracao::typeInfo, 3},
    {&ws::Carga::DadosTransporte::typeInfo, 7},
    {&ws::Carga::DadosTransporteMaritimo::typeInfo, 32},
    {&ws::Carga::Despachante::typeInfo, 2},
    {&ws::Carga::EmbarqueContainer::typeInfo, 3},
    {&ws::Carga::Especie::typeInfo, 2},
    {&ws::Carga::InLand::typeInfo, 2},
    {&ws::Carga::NavioViagem::typeInfo, 4},
    {&ws::Carga::PortoViagem::typeInfo, 4},
    {&ws::Carga::PostagemCorreios::typeInfo, 3},
    {&ws::Carga::PracaValePedagio::typeInfo, 6},
    {&ws::Carga::RetornoBooking::typeInfo, 4},
    {&ws::Carga::ValePedagio::typeInfo, 8},
    {&ws::Carga::ViaTransporte::typeInfo, 2},
    {&dov::Cliente::typeInfo, 46},
    {&dov::Filial::typeInfo, 4},
    {&dov::WebService::InformacoesAdicionais::typeInfo, 1},
    {&dov::WebService::TipoDT::typeInfo, 2},
    {&dov::WebService::TipoPercurso::typeInfo, 2},
    {&dov::WebService::UnidadeNegocio::typeInfo, 2},
    {&ws::Carga::Agrupamento::Agrupador::typeInfo, 7},
    {&ws::Carga::Agrupamento::PedidoAgrupamento::typeInfo, 10},
    {&ws::Carga::Agrupamento::Roteirizacao::typeInfo, 7},
    {&ws::Carga::Resumo::Carga::typeInfo, 4},
    {&ws::Carga::Resumo::Documento::typeInfo, 4},
    {&ws::Carga::Resumo::Pedido::typeInfo, 4},
    {&ws::CargaCancelamento::CargaCancelamento::typeInfo, 5},
    {&ws::CargaCancelamento::EnvioCancelamentoAverbacaoCTe::typeInfo, 8},
    {&ws::CargaCancelamento::EnvioCancelamentoCarga::typeInfo, 16},
    {&ws::CargaCancelamento::EnvioCancelamentoCTe::typeInfo, 9},
    {&ws::CargaCancelamento::JustificativaCancelamento::typeInfo, 3},
    {&ws::Carregamento::EncaixeRetira::Carregamento::typeInfo, 9},
    {&ws::Carregamento::EncaixeRetira::Pedido::typeInfo, 4},
    {&ws::Carregamento::EncaixeRetira::Produto::typeInfo, 3},
    {&ws::GestaoPatio::AtualizacaoStatusEtapa::typeInfo, 3},
    {&ws::Pedido::AlteracaoPedido::typeInfo, 17},
    {&ws::Pedido::RetornoAlteracaoPedido::typeInfo, 3},
    {&ws::Rest::DocumentoTransporte::typeInfo, 18},
    {&ws::Rest::Motorista::typeInfo, 2},
    {&ws::Rest::Veiculo::typeInfo, 2},
    {&ws::Rest::Cliente::Pedido::typeInfo, 3},
    {&ws::Rest::Cliente::Stage::typeInfo, 14},
    {&emb::Carga::AgrupamentoCarga::typeInfo, 2},
    {&emb::Carga::BlocoCarregamento::typeInfo, 2},
    {&emb::Carga::Carregamento::typeInfo, 14},
    {&emb::Carga::CarregamentoPreCarga::typeInfo, 4},
    {&emb::Carga::Distribuicao::typeInfo, 3},
    {&emb::Carga::Doca::typeInfo, 1},
    {&emb::Carga::EDINotfis::typeInfo, 3},
    {&emb::Carga::EmpresaResponsavel::typeInfo, 2},
    {&emb::Carga::FaixaTemperatura::typeInfo, 2},
    {&emb::Carga::FreteNegociado::typeInfo, 3},
    {&emb::Carga::FreteNegociadoAprovador::typeInfo, 2},
    {&emb::Carga::Funcionario::typeInfo, 10},
    {&emb::Carga::TipoDetalhe::typeInfo, 2},
    {&emb::Carga::MontagemCarga::BlocoCarregamento::typeInfo, 2},
    {&emb::Documentos::Documentacao::typeInfo, 13},
    {&emb::Documentos::Protocolos::typeInfo, 1},
    {&emb::Financeiro::Justificativa::typeInfo, 3},
    {&emb::Frete::FreteRota::typeInfo, 16},
    {&emb::Logistica::Fronteira::typeInfo, 5},
    {&emb::Logistica::SubareaCliente::typeInfo, 5},
    {&emb::Pedido::BlocosPedidosCarregamento::typeInfo, 2},
    {&emb::Pedido::CanalEntrega::typeInfo, 3},
    {&emb::Pedido::CanalVenda::typeInfo, 3},
    {&emb::Pedido::Deposito::typeInfo, 2},
    {&emb::Pedido::RateioFreteProduto::typeInfo, 10},
    {&emb::Pedido::RateioFreteProdutoComponentes::typeInfo, 3},
    {&emb::Usuarios::PerfilAcesso::typeInfo, 6},
};
const EnumRow cargoEnumerations[] = {
    {&enumeradores::meta::TipoRateioProdutos, 3},
    {&emb::Enumeradores::meta::AcondicionamentoCarga, 6},
    {&emb::Enumeradores::meta::DiaSemana, 7},
    {&emb::Enumeradores::meta::FretePrepaid, 3},
    {&emb::Enumeradores::meta::IndicativoColetaEntrega, 3},
    {&emb::Enumeradores::meta::PagamentoMaritimo, 4},
    {&emb::Enumeradores::meta::SituacaoAlteracaoPedido, 4},
    {&emb::Enumeradores::meta::SituacaoCancelamentoCarga, 14},
    {&emb::Enumeradores::meta::SituacaoCarga, 17},
    {&emb::Enumeradores::meta::SituacaoRetornoFreteRota, 6},
    {&emb::Enumeradores::meta::SituacaoTrackingDocumentacao, 3},
    {&emb::Enumeradores::meta::StatusEXP, 8},
    {&emb::Enumeradores::meta::StatusPedidoEmbarcador, 8},
    {&emb::Enumeradores::meta::TipoArea, 3},
    {&emb::Enumeradores::meta::TipoCalculoCargaFracionada, 3},
    {&emb::Enumeradores::meta::TipoCancelamentoCarga, 2},
    {&emb::Enumeradores::meta::TipoComercial, 8},
    {&emb::Enumeradores::meta::TipoIMO, 3},
    {&emb::Enumeradores::meta::TipoIntegracao, 2},
    {&emb::Enumeradores::meta::TipoPedido, 3},
    {&emb::Enumeradores::meta::TipoProbe, 3},
    {&emb::Enumeradores::meta::TipoTipoSubareaCliente, 6},
    {&emb::Enumeradores::meta::TipoTrackingDocumentacao, 3},
    {&emb::Enumeradores::meta::TipoUltimoPontoRoteirizacao, 4},
    {&emb::Enumeradores::meta::Vazio, 3},
};
const ArrayRow cargoArrays[] = {
    {&ws::Carga::meta::ArrayOfCarga},
    {&ws::Carga::meta::ArrayOfCargaAgrupadaAguardandoIntegracao},
    {&ws::Carga::meta::ArrayOfCargaFilhaAguardandoIntegracao},
    {&ws::Carga::meta::ArrayOfCargaIntegracao},
    {&ws::Carga::meta::ArrayOfCargaPreCalculoFreteDadosPedido},
    {&ws::Carga::meta::ArrayOfCargaSituacao},
    {&ws::Carga::meta::ArrayOfPedido},
    {&ws::Carga::meta::ArrayOfPostagemCorreios},
    {&ws::Carga::meta::ArrayOfPracaValePedagio},
    {&ws::Carga::meta::ArrayOfValePedagio},
    {&arrays::meta::ArrayOfanyType},
    {&ws::Carga::Agrupamento::meta::ArrayOfPedidoAgrupamento},
    {&ws::Carga::Agrupamento::meta::ArrayOfRoteirizacao},
    {&ws::Carga::Resumo::meta::ArrayOfDocumento},
    {&ws::Carga::Resumo::meta::ArrayOfPedido},
    {&ws::CargaCancelamento::meta::ArrayOfCargaCancelamento},
    {&ws::CargaCancelamento::meta::ArrayOfEnvioCancelamentoAverbacaoCTe},
    {&ws::CargaCancelamento::meta::ArrayOfEnvioCancelamentoCTe},
    {&ws::Carregamento::EncaixeRetira::meta::ArrayOfPedido},
    {&ws::Carregamento::EncaixeRetira::meta::ArrayOfProduto},
    {&ws::GestaoPatio::meta::ArrayOfAtualizacaoStatusEtapa},
    {&ws::Pedido::meta::ArrayOfRetornoAlteracaoPedido},
    {&ws::Rest::meta::ArrayOfMotorista},
    {&ws::Rest::meta::ArrayOfVeiculo},
    {&ws::Rest::Cliente::meta::ArrayOfPedido},
    {&ws::Rest::Cliente::meta::ArrayOfStage},
    {&emb::Carga::meta::ArrayOfBlocoCarregamento},
    {&emb::Carga::meta::ArrayOfCarregamento},
    {&emb::Carga::meta::ArrayOfDistribuicao},
    {&emb::Carga::meta::ArrayOfEDINotfis},
    {&emb::Carga::meta::ArrayOfFreteNegociadoAprovador},
    {&emb::Carga::meta::ArrayOfTipoCargaEmbarcador},
    {&emb::Carga::MontagemCarga::meta::ArrayOfBlocoCarregamento},
    {&emb::Documentos::meta::ArrayOfDocumentacao},
    {&emb::Documentos::meta::ArrayOfProtocolos},
    {&emb::Enumeradores::meta::ArrayOfDiaSemana},
    {&emb::Logistica::meta::ArrayOfSubareaCliente},
    {&emb::Pedido::meta::ArrayOfBlocosPedidosCarregamento},
    {&emb::Pedido::meta::ArrayOfRateioFreteProduto},
    {&emb::Pedido::meta::ArrayOfRateioFreteProdutoComponentes},
};

// The result envelopes and pages only the cargo operations return.
const EnvelopeRow cargoEnvelopes[] = {
    {&ziv::RetornoOfAgrupamentoCargaYCIsJlsP::typeInfo},
    {&ziv::RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfCargaCancelamentog6I2ue_Sm::typeInfo},
    {&ziv::RetornoOfArrayOfCargaIntegracaoVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfCargaSituacaoVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfCargaVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfDocumentacaooGuvdyq5::typeInfo},
    {&ziv::RetornoOfArrayOfEDINotfisYCIsJlsP::typeInfo},
    {&ziv::RetornoOfArrayOfProtocolosVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfRateioFreteProdutoknUzgH84::typeInfo},
    {&ziv::RetornoOfArrayOfstringuHEDJ7Dj::typeInfo},
    {&ziv::RetornoOfCargaCancelamentoVQbIXuKl::typeInfo},
    {&ziv::RetornoOfCargapqvO6z3K::typeInfo},
    {&ziv::RetornoOfCargaVQbIXuKl::typeInfo},
    {&ziv::RetornoOfCarregamentoPreCargaYCIsJlsP::typeInfo},
    {&ziv::RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU::typeInfo},
    {&ziv::RetornoOfProtocolosVQbIXuKl::typeInfo},
    {&ziv::PaginacaoOfCarregamentoYCIsJlsP::typeInfo},
    {&ziv::PaginacaoOfModeloVeicularYCIsJlsP::typeInfo},
    {&ziv::PaginacaoOfProtocolosoGuvdyq5::typeInfo},
    {&ziv::PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H::typeInfo},
    {&ziv::PaginacaoOfTipoCargaEmbarcadorYCIsJlsP::typeInfo},
    {&ziv::PaginacaoOfTipoOperacaoYCIsJlsP::typeInfo},
    {&ziv::PaginacaoOfValePedagioVQbIXuKl::typeInfo},
};

// A family of types and the sizes its tables give.
struct Family
{
    const char *name;
    std::span<const ContractRow> contracts;
    int expectedContracts;
    int expectedMembers;
    std::span<const EnumRow> enumerations;
    int expectedEnumerations;
    int expectedValues;
    std::span<const ArrayRow> arrays;
    int expectedArrays;
    std::span<const EnvelopeRow> envelopes;
    int expectedEnvelopes;
};

// TipoIntegracao describes 2 of its 117 identifiers and TipoComercial 8 of its
// 9: the others are read and written as their text.
const Family families[] = {
    {"cargo-only", cargoContracts, 92, 808, cargoEnumerations, 25, 129, cargoArrays, 40, cargoEnvelopes, 30},
};

bool isBooking(const ClassInfo &cls)
{
    return std::strncmp(cls.xmlName, "Booking", 7) == 0;
}

} // namespace

TEST(CargoCounts, EachFamilyHasTheSizeOfItsTables)
{
    for (const Family &family : families) {
        SCOPED_TRACE(family.name);
        std::set<const TypeInfo *> distinct;
        int members = 0;
        for (const ContractRow &row : family.contracts) {
            const ClassInfo &cls = row.info();
            SCOPED_TRACE(cls.cppName);
            EXPECT_EQ(cls.category, TypeCategory::Class);
            EXPECT_EQ(cls.typeClass, nullptr) << "a type class, not an element class";
            EXPECT_EQ(int(cls.members.size()), row.members);
            members += int(cls.members.size());
            distinct.insert(&cls);
        }
        EXPECT_EQ(int(std::size(family.contracts)), family.expectedContracts);
        EXPECT_EQ(members, family.expectedMembers);

        int values = 0;
        for (const EnumRow &row : family.enumerations) {
            const EnumInfo &info = row.info();
            SCOPED_TRACE(info.cppName);
            EXPECT_EQ(info.category, TypeCategory::Enum);
            EXPECT_EQ(int(info.names.size()), row.values);
            values += int(info.names.size());
            distinct.insert(&info);
        }
        EXPECT_EQ(int(std::size(family.enumerations)), family.expectedEnumerations);
        EXPECT_EQ(values, family.expectedValues);

        for (const ArrayRow &row : family.arrays) {
            const ArrayInfo &info = row.info();
            SCOPED_TRACE(info.cppName);
            EXPECT_EQ(info.category, TypeCategory::Array);
            // Items travel as elements named after the item type.
            const char *itemType = info.item.info ? info.item.info().xmlName : "anyType";
            EXPECT_STREQ(info.itemName, itemType);
            distinct.insert(&info);
        }
        EXPECT_EQ(int(std::size(family.arrays)), family.expectedArrays);

        for (const EnvelopeRow &row : family.envelopes) {
            const ClassInfo &cls = row.info();
            SCOPED_TRACE(cls.xmlName);
            const bool envelope = std::strncmp(cls.xmlName, "RetornoOf", 9) == 0;
            EXPECT_TRUE(envelope || std::strncmp(cls.xmlName, "PaginacaoOf", 11) == 0);
            EXPECT_EQ(cls.members.size(), envelope ? 5u : 2u);
            distinct.insert(&cls);
        }
        EXPECT_EQ(int(std::size(family.envelopes)), family.expectedEnvelopes);
        EXPECT_EQ(distinct.size(), std::size(family.contracts) + std::size(family.enumerations)
                                       + std::size(family.arrays) + std::size(family.envelopes))
            << "no type is counted twice";
    }
}

TEST(CargoCounts, OnlyTheBookingContractsHaveRequiredMembersAndKeepTheirSchemaOrder)
{
    int bookings = 0;
    int required = 0;
    for (const ContractRow &row : cargoContracts) {
        const ClassInfo &cls = row.info();
        SCOPED_TRACE(cls.cppName);
        const bool booking = isBooking(cls);
        bookings += booking;
        for (const MemberInfo &m : cls.members) {
            EXPECT_EQ(bool(m.flags & flags::Optional), !booking) << m.name;
            required += !(m.flags & flags::Optional);
        }
        if (booking)
            continue;
        // Every other contract travels in code-point order of its member names.
        for (std::size_t i = 1; i < cls.members.size(); ++i)
            EXPECT_LT(std::strcmp(cls.members[i - 1].name, cls.members[i].name), 0)
                << cls.members[i - 1].name << " / " << cls.members[i].name;
    }
    EXPECT_EQ(bookings, 10);
    EXPECT_EQ(required, 56);
}
