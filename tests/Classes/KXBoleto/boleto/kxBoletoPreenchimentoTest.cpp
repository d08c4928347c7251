// The fill of the slip layouts: what each named box says, whether it shows,
// and its size, by bank and option, as the preview receives the slip.
#include "BoletoTestSupport.h"

#include <data/DataError.h>
#include <report/Units.h>

#include <optional>

#include <QDir>

namespace {

// One row is one slip and one box. The test fills a title for banco, runs ajustar on it, finds
// componente in the layout and checks whichever of texto, visivel and pontos hold a value. An
// optional left as nullopt means that the row says nothing about that property, not that it should
// be empty.
struct CasoPreenchimento {
    // Becomes the last part of the GoogleTest test name, so it must be unique in the table and
    // hold just ASCII letters, digits or underscores; a duplicate or a space stops the test
    // program at registration.
    const char *nome;
    const char *banco;
    std::function<void(TkxTitulo &)> ajustar;
    // The same field has a box of its own in several bands, told apart by a suffix, and these can
    // differ: with the beneficiary's address on bank 021, txtEnderecoCedente shows "Rua A, 1"
    // while txtEnderecoCedente3 stays empty and hidden. A row therefore proves one box, not the
    // field as a whole.
    const char *componente;
    // QString() is a real expectation, that the box is empty, as in LogoApagaNome; std::nullopt
    // skips the text, as in the rows that look at an image.
    std::optional<QString> texto;
    std::optional<bool> visivel = std::nullopt;
    // A size in points, turned into pixels by designFont before it is compared.
    std::optional<double> pontos = std::nullopt;
};

// Stands in the rows that test the slip as filled. The test calls ajustar without checking it, and
// calling an empty std::function would throw std::bad_function_call, so a row needs a callable
// even when it changes nothing.
void Nada(TkxTitulo &) {}

// Rows often come in pairs that hold each other in check: an option on and the same box with it
// off (LinhaNoRecibo and SemLinhaNoRecibo), or a bank with its own rule beside one without it.
// When a rule changes, look for both halves. The two rows that expect 15/03/2026 rely on the test
// environment's fixed day, not on the clock.
const CasoPreenchimento kCasos[] = {
    {"ItauLegendaLocal", "341", Nada, "lblLocalPagamento3",
     u"Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"_s},
    {"OutroBancoLegendaLocal", "237", Nada, "lblLocalPagamento",
     u"Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)"_s},
    {"LocalEmMaiusculas", "341", Nada, "txtLocalPagamento", u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"_s, true, 8.0},
    {"Banco409MantemLocal", "409", [](TkxTitulo &t) { t.LocalPagamento = u"Pagável em qualquer banco"_s; },
     "txtLocalPagamento3", u"Pagável em qualquer banco"_s},
    {"Banco001LocalMenor", "001", Nada, "txtLocalPagamento", std::nullopt, true, 7.0},
    {"Banco001Legenda", "001", Nada, "lblLocalPagamento2", u"Local de Pagamento"_s},
    {"HsbcRegistradoMoeda", "399", Nada, "txtEspecieMoeda3", u"REAL"_s},
    {"HsbcRegistradoEspecie", "399", Nada, "txtEspecieDocumento", u"PD"_s},
    {"HsbcRegistradoLocal", "399", Nada, "lblLocalPagamento", u"Local de Pagamento (Pagar preferencialmente em agência do HSBC)"_s},
    {"SantanderCarteira101", "033", [](TkxTitulo &t) { t.Carteira = u"101"_s; }, "txtCarteira3", u"RCR"_s},
    {"Bradesco229", "237", [](TkxTitulo &t) { OpcaoBoleto::Correspondente(t, u"229"_s); }, "txtCodigoBanco",
     u"237-2"_s},
    {"Bradesco707Codigo", "237", [](TkxTitulo &t) { OpcaoBoleto::Correspondente(t, u"707"_s); },
     "txtCodigoBanco3", u"237-4"_s},
    {"Bradesco707Nome", "237", [](TkxTitulo &t) { OpcaoBoleto::Correspondente(t, u"707"_s); },
     "txtNomeCedente3", u"FRIGORÍFICO SÃO JOÃO LTDA / BANCO DAYCOVAL S.A"_s},
    {"Codigo094", "094", Nada, "txtCodigoBanco", u"094-1"_s},
    {"Codigo748", "748", Nada, "txtCodigoBanco3", u"748-X"_s},
    {"Codigo329", "329", Nada, "txtCodigoBanco", u"329-8"_s},
    {"CodigoComDigito", "001", Nada, "txtCodigoBanco3", u"001-9"_s},
    {"AceiteSim", "001", [](TkxTitulo &t) { t.AceiteDocumento = adSim; }, "txtAceite", u"S"_s},
    {"AceiteNao", "001", Nada, "txtAceite3", u"N"_s},
    {"DataDeHoje", "001", Nada, "txtDataProcessamento", u"15/03/2026"_s},
    {"ValorDocumento", "001", Nada, "txtValorDocumento3", u"1.234,56"_s},
    {"AbatimentoNegativoVazio", "001", [](TkxTitulo &t) { t.DescontoAbatimento = TkxValor::DeCentavos(-500); },
     "txtValorDescontoAbatimento", QString()},
    {"AbatimentoPositivo", "001", [](TkxTitulo &t) { t.DescontoAbatimento = TkxValor::DeCentavos(1234); },
     "txtValorDescontoAbatimento3", u"12,34"_s},
    {"CnpjDoPagador", "001", Nada, "txtSacadoCPFCGC", u"CNPJ: 98.765.432/0001-10"_s},
    {"CepDoPagador", "001", Nada, "txtSacadoCEPBairroCidadeEstado3", u"87013-000    CENTRO    MARINGÁ    PR"_s},
    {"RuaDoPagador", "001", Nada, "txtSacadoRuaNumeroComplemento", u"AVENIDA GETÚLIO VARGAS, 2500   SALA 3"_s},
    // Numbers typed with their mask print as those typed without it.
    {"CnpjDoPagadorComMascara", "001", [](TkxTitulo &t) { t.Sacado()->NumeroCPFCGC = u"98.765.432/0001-10"_s; },
     "txtSacadoCPFCGC3", u"CNPJ: 98.765.432/0001-10"_s},
    {"CnpjAlfanumericoDoPagador", "001", [](TkxTitulo &t) { t.Sacado()->NumeroCPFCGC = u"12.ABC.345/01DE-35"_s; },
     "txtSacadoCPFCGC", u"CNPJ: 12.ABC.345/01DE-35"_s},
    {"CepDoPagadorComMascara", "001", [](TkxTitulo &t) { t.Sacado()->Endereco()->SetCEP(u"87013-000"_s); },
     "txtSacadoCEPBairroCidadeEstado", u"87013-000    CENTRO    MARINGÁ    PR"_s},
    {"CpfDoAvalistaComMascara", "341",
     [](TkxTitulo &t) {
         // The guarantor is set up first and the masked number written over it, so the mask is
         // what reaches the slip. The expected text equals that of AvalistaPessoaFisica, which
         // keeps the helper's own number.
         OpcaoBoleto::AvalistaPessoa(t);
         t.SacadoAvalista()->NumeroCPFCGC = u"123.456.789-09"_s;
     },
     "txtSacadoAvalistaCPFCGC", u"CPF: 123.456.789-09"_s},
    // A guarantor who is a person prints a CPF, not a company number.
    {"AvalistaPessoaFisica", "341", OpcaoBoleto::AvalistaPessoa, "txtSacadoAvalistaCPFCGC3", u"CPF: 123.456.789-09"_s},
    {"AvalistaEmpresa", "341", OpcaoBoleto::AvalistaEmpresa, "txtSacadoAvalistaCPFCGC", u"CNPJ: 11.222.333/0001-81"_s},
    {"SemAvalistaSemLegenda", "341", Nada, "lblSacadoAvalista3", QString()},
    {"EnderecoDoBeneficiario", "341", OpcaoBoleto::EnderecoDoBeneficiario, "txtEnderecoCedente",
     u"Rua A, 1"_s, true},
    {"SemEnderecoDoBeneficiario", "341", Nada, "txtEnderecoCedente3", QString(), false},
    {"LinhaNoRecibo", "341", OpcaoBoleto::LinhaNoRecibo, "lblReciboPagador",
     u"Recibo Pagador"_s, true},
    {"LinhaNoReciboEscondeTitulo", "341", OpcaoBoleto::LinhaNoRecibo,
     "lblReciboSacado", std::nullopt, false},
    {"SemLinhaNoRecibo", "341", Nada, "txtLinhaDigitavel", QString(), false},
    {"LogoDoBanco", "341", Nada, "imgNomeBancoItau3", std::nullopt, true},
    {"LogoApagaNome", "341", Nada, "txtNomeBanco3", QString()},
    {"LogoDeOutroBancoEscondido", "341", Nada, "imgNomeBancoSantander", std::nullopt, false},
    {"BancoRealMantemNome", "356", Nada, "txtNomeBanco", u"Banco Real ABN AMRO"_s, true, 10.0},
    {"SemLogoNome", "001", Nada, "txtNomeBanco3", u"Banco do Brasil SA"_s, true, 10.0},
    {"Banco004NomeMenor", "004", Nada, "txtNomeBanco", u"BANCO DO NORDESTE"_s, true, 8.0},
    {"InstrucoesGeradas", "001",
     [](TkxTitulo &t) {
         // With this flag at 1 the discount and interest lines are generated ahead of the title's
         // own instruction. InstrucoesSemGerar sets a discount without the flag and gets the
         // title's own line alone.
         t.GeraObsevacaoPadraoVariaveis = 1;
         t.ValorDesconto = TkxValor::DeCentavos(1234);
         t.DataDesconto = kxDataHora(QDate(2025, 7, 5));
         // A negative amount still prints its line, as "R$ -0,50", whereas a negative
         // DescontoAbatimento leaves its box empty.
         t.ValorMoraJuros = TkxValor::DeCentavos(-50);
     },
     "txtInstrucoes",
     u"Conceder desconto de R$ 12,34 para pagamento até 05/07/2025\nCobrar juros de R$ -0,50 por dia de atraso\n"
     "Não receber após 30 dias do vencimento"_s},
    {"InstrucoesSemGerar", "001", [](TkxTitulo &t) { t.ValorDesconto = TkxValor::DeCentavos(1234); }, "txtInstrucoes3",
     u"Não receber após 30 dias do vencimento"_s},
    {"Banco329InstrucoesPrimeiro", "329",
     [](TkxTitulo &t) {
         // The order is reversed for this bank: the title's own instruction comes first and the
         // generated protest line after it. InstrucoesGeradas shows the opposite order for bank
         // 001.
         t.GeraObsevacaoPadraoVariaveis = 1;
         t.DataProtesto = kxDataHora(QDate(2025, 8, 1));
     },
     "txtInstrucoes", u"Não receber após 30 dias do vencimento\nProtestar em 01/08/2025"_s},
    {"Correspondente320", "237", [](TkxTitulo &t) { OpcaoBoleto::Correspondente(t, u"320"_s); },
     "txtInstrucoes",
     u"Não receber após 30 dias do vencimento\nTitulo cedido fiduciariamente, não pagar diretamente a Frigorífico São João Ltda\n"
     "Frigorífico São João Ltda CNPJ: 12345678000195\nRua das Indústrias, 100 - 89800000 Distrito Industrial Chapecó SC"_s},
    // Empty or blank lines at the end print nothing; between texts they stay
    // as given.
    {"InstrucoesVaziasNoFimSaem", "001",
     [](TkxTitulo &t) { t.Instrucoes = {u"Linha 1"_s, QString(), u"  "_s, u"Linha 2"_s, QString(), u" \t"_s, QString()}; },
     "txtInstrucoes3", u"Linha 1\n\n  \nLinha 2"_s},
    {"InstrucaoComQuebrasNoFim", "001", [](TkxTitulo &t) { t.Instrucoes = {u"Linha 1\r\nLinha 2\r\n \r\n"_s, u" "_s}; },
     "txtInstrucoes", u"Linha 1\r\nLinha 2"_s},
    {"ResponsabilidadeDoAvalista", "001", OpcaoBoleto::ResponsabilidadeDoAvalista,
     "lblInstrucoes3",
     u"Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)"_s},
    {"Itau341SemRegistro", "341", OpcaoBoleto::SemRegistro, "lblOutrasDeducoes3", QString()},
    {"EntregaMoeda", "001", [](TkxTitulo &t) { t.ImprimeComprovanteEntrega = aSim; }, "txtEspecieMoedaEntrega", u"R$"_s},
    {"EntregaHsbc", "399", [](TkxTitulo &t) { t.ImprimeComprovanteEntrega = aSim; }, "txtEspecieMoedaEntrega", u"REAL"_s},
    {"EntregaDataDeHoje", "001", [](TkxTitulo &t) { t.ImprimeComprovanteEntrega = aSim; }, "txtDataProcessamentoEntrega",
     u"15/03/2026"_s},
    // Caixa.
    {"CaixaLinhaSempreNoRecibo", "104", Nada, "txtLinhaDigitavel4", std::nullopt, true},
    {"CaixaLogoNaFicha", "104", [](TkxTitulo &t) { t.ImprimeFichaRegistro = tSim; }, "imgNomeBanco2", std::nullopt, true},
    {"CaixaInstrucaoFicha", "104",
     [](TkxTitulo &t) {
         // The caption expected in this band ends with a full stop inside the parenthesis, while
         // the receipt's caption in the next row has none. They are two separate texts, so sharing
         // one string between them would fail one of the rows.
         t.ImprimeFichaRegistro = tSim;
         t.Cedente()->ContaBancaria()->BoletoResponsabilidade = u"S"_s;
     },
     "lblInstrucoes2", u"Instruções (Texto de Responsabilidade do Sacador/Avalista.)"_s},
    {"CaixaInstrucaoRecibo", "104", OpcaoBoleto::ResponsabilidadeDoAvalista,
     "lblInstrucoes", u"Instruções (Texto de Responsabilidade do Sacador/Avalista)"_s},
    {"CaixaLegendaLocal", "104", Nada, "lblLocalPagamento3", u"Local de Pagamento"_s},
    // Banestes: the key lines show this title's key.
    {"BanestesEnderecoForaDaCompensacao", "021", OpcaoBoleto::EnderecoDoBeneficiario,
     "txtEnderecoCedente3", QString(), false},
    {"BanestesEnderecoNoRecibo", "021", OpcaoBoleto::EnderecoDoBeneficiario,
     "txtEnderecoCedente", u"Rua A, 1"_s, true},
    {"BanestesCodigo", "021", Nada, "txtCodigoBanco", u"021-3"_s},
    {"BanestesLogo", "021", Nada, "imgNomeBancoBanestes3", std::nullopt, true},
    // Bank 399, unregistered collection.
    {"SemRegistroCodigoBaixa", "399", OpcaoBoleto::SemRegistro, "txtCodigoBaixa3", QString()},
    {"SemRegistroParcela", "399", OpcaoBoleto::SemRegistro, "txtParcela3", u"1"_s},
    {"SemRegistroNossoNumeroSemDigito", "399", OpcaoBoleto::SemRegistro, "txtNossoNumero", u"1234567"_s},
    {"SemRegistroCnpjNaGrade", "399", OpcaoBoleto::SemRegistro, "txtNomeCedente3",
     u"FRIGORÍFICO SÃO JOÃO LTDA      CNPJ: 12345678000195"_s},
    {"SemRegistroSemCnpjNaEntrega", "399",
     [](TkxTitulo &t) {
         // The same unregistered slip prints the name followed by the CNPJ in txtNomeCedente3, as
         // SemRegistroCnpjNaGrade expects; the delivery band must print the name alone.
         t.CobrancaRegistrada = 0;
         t.ImprimeComprovanteEntrega = aSim;
     },
     "txtNomeCedenteEntrega", u"FRIGORÍFICO SÃO JOÃO LTDA"_s},
    {"SemRegistroRuaDoCedente", "399", OpcaoBoleto::SemRegistro, "txtCedenteRuaNumeroComplementoBairro",
     u"Rua das Indústrias"_s},
    {"SemRegistroEspecieVazia", "399", OpcaoBoleto::SemRegistro, "txtEspecieDocumento3", QString()},
    {"SemRegistroLogoReal", "399", OpcaoBoleto::SemRegistro, "imgNomeBancoReal", std::nullopt, false},
    {"SemRegistroLogoHsbc", "399", OpcaoBoleto::SemRegistro, "imgNomeBanco03", std::nullopt, true},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the struct. Without it a failing case would be shown as a dump of the struct's bytes instead of
// its name.
void PrintTo(const CasoPreenchimento &caso, std::ostream *os)
{
    *os << caso.nome;
}

// KxBoletoSaida brings the test environment but no parameter, so WithParamInterface is added
// beside it to give TEST_P its GetParam().
class KxBoletoPreenchimento : public KxBoletoSaida, public ::testing::WithParamInterface<CasoPreenchimento>
{
};

TEST_P(KxBoletoPreenchimento, ComponenteMostraOValorDoTitulo)
{
    const CasoPreenchimento &caso = GetParam();
    TkxTitulo titulo;
    // The fill comes before ajustar so that a row overrides the common values; in the other order
    // the fill could undo the row's change.
    PreencherBoleto(titulo, QString::fromLatin1(caso.banco));
    caso.ajustar(titulo);
    // The checks run inside the callback, on the layout already filled from the title. A failed
    // ASSERT in there returns from the lambda alone, not from the test body.
    AoVisualizar(ambiente, titulo, [&](TkxLeiauteBoleto &boleto) {
        zorva::report::Item *item = boleto.Componente(QString::fromLatin1(caso.componente));
        ASSERT_NE(item, nullptr) << caso.componente;
        // A label gives its caption and a memo its lines joined by a line feed. Another kind of
        // item leaves texto empty, so a row that expects words from it fails. A line break typed
        // inside one instruction stays as typed, which is why InstrucaoComQuebrasNoFim expects
        // "\r\n" and not "\n".
        if (caso.texto) {
            QString texto;
            if (auto *rotulo = dynamic_cast<zorva::report::Label *>(item))
                texto = rotulo->caption();
            else if (auto *memo = dynamic_cast<zorva::report::Memo *>(item))
                texto = memo->lines().join(u'\n');
            // Qt compares a null and an empty QString as equal, so QString() in a row matches a
            // caption of either kind.
            EXPECT_EQ(texto, *caso.texto);
        }
        // This asks whether the row has an expectation, not whether it is true: a row with false
        // enters here too and demands a hidden item.
        if (caso.visivel) {
            EXPECT_EQ(item->isEnabled(), *caso.visivel);
        }
        if (caso.pontos) {
            auto *texto = dynamic_cast<zorva::report::TextItem *>(item);
            ASSERT_NE(texto, nullptr);
            // Going through designFont with the same points avoids fixed pixel numbers in the
            // table. Just the size is compared, so Arial here does not check the item's typeface.
            EXPECT_EQ(texto->font().pixelSize(), zorva::report::designFont(u"Arial"_s, *caso.pontos).pixelSize());
        }
    });
}

// The generator names the instances after the row instead of its index, so adding a row in the
// middle renames no other test, and one case can be picked with a filter such as
// *ItauLegendaLocal.
INSTANTIATE_TEST_SUITE_P(PorBancoEOpcao, KxBoletoPreenchimento, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nome); });

using KxBoletoNossoNumero = KxBoletoSaida;

// Two kinds of refusal: a blank or all-zero number raises EkxCobranca with the value quoted in the
// message, while one with a letter fails with DataError.
TEST_F(KxBoletoNossoNumero, EmBrancoOuZeroRecusado)
{
    for (const QString &nosso : {QString(), u"0"_s, u"000"_s}) {
        TkxTitulo titulo;
        PreencherBoleto(titulo, u"341"_s);
        titulo.NossoNumero = nosso;
        try {
            titulo.Visualizar();
            // Reached when Visualizar returns without throwing. The failure is non-fatal, so the
            // remaining values are still tried.
            ADD_FAILURE() << "aceitou " << nosso.toStdString();
        } catch (const EkxCobranca &erro) {
            // For the blank value the parentheses are simply empty: "Nosso Número em branco ou
            // Inválido ()!".
            EXPECT_EQ(erro.Mensagem(), u"Nosso Número em branco ou Inválido ("_s + nosso + u")!"_s);
        }
    }
    TkxTitulo titulo;
    PreencherBoleto(titulo, u"341"_s);
    titulo.NossoNumero = u"12A"_s;
    EXPECT_THROW(titulo.Visualizar(), zorva::data::DataError);
    // The list is not cleared in this test, so it covers all four refused titles: not one of them
    // got as far as a recorded call.
    EXPECT_TRUE(ambiente.chamadas.isEmpty());
}

// A number the bank's field cannot hold whole is refused, never printed, nor
// put in the bar code, as another title's number; leading zeros may go.
TEST_F(KxBoletoNossoNumero, MaiorQueOCampoDoBancoRecusado)
{
    struct Caso {
        const char *banco;
        QString nosso;
        bool semRegistro;
        std::optional<QString> impresso; // none: refused
    };
    // For bank 004, "0001234567" loses three zeros and prints as 1234567-9, but "1000047112" cut
    // to its last seven digits would read 0047112, another title's number. For unregistered 399
    // the limit is 13 + 3 = 16 digits, so the 16-digit number prints and the 17-digit one is
    // refused.
    const Caso casos[] = {
        {"004", u"1000047112"_s, false, std::nullopt},       // seven digits: its first three would go
        {"004", u"0001234567"_s, false, u"1234567-9"_s},     // only leading zeros go
        {"341", u"123456789"_s, false, std::nullopt},        // eight digits
        {"094", u"12345678901"_s, false, std::nullopt},      // ten, its last digit would go
        {"275", u"12345678901234"_s, false, std::nullopt},   // printed whole, but the bar code holds 13
        {"399", u"12345678901234567"_s, true, std::nullopt}, // 13 in the bar code, besides the last three
        {"399", u"1234567890123456"_s, true, u"1234567890123456"_s},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) + " " + caso.nosso.toStdString());
        TkxTitulo titulo;
        PreencherBoleto(titulo, QString::fromLatin1(caso.banco));
        titulo.NossoNumero = caso.nosso;
        if (caso.semRegistro)
            OpcaoBoleto::SemRegistro(titulo);
        if (caso.impresso) {
            // An accepted number is read back from the box, so a case passes on what is printed
            // and not merely on the absence of an error.
            AoVisualizar(ambiente, titulo, [&](TkxLeiauteBoleto &boleto) {
                EXPECT_EQ(boleto.Rotulo(u"txtNossoNumero3"_s).caption(), *caso.impresso);
            });
            continue;
        }
        // Earlier cases in this loop may have shown a slip; clearing here makes the check after
        // the attempt speak of this title alone.
        ambiente.chamadas.clear();
        try {
            titulo.Visualizar();
            ADD_FAILURE() << "imprimiu outro número";
        } catch (const EkxCobranca &erro) {
            EXPECT_EQ(erro.Mensagem(), u"Nosso Número em branco ou Inválido ("_s + caso.nosso + u")!"_s);
        }
        EXPECT_TRUE(ambiente.chamadas.isEmpty());
        // A refusal must leave the title as it was given, neither cut nor padded, so that the
        // caller can still see and correct the number.
        EXPECT_EQ(titulo.NossoNumero, caso.nosso);
    }
}

using KxBoletoInstrucoes = KxBoletoSaida;

// Every instruction line prints, set smaller together where they need it, or
// the slip is refused naming how many of them fit. Empty or blank lines at
// the end take no room: the memo keeps its design size.
TEST_F(KxBoletoInstrucoes, QueNaoCabemRecusadas)
{
    struct Caso {
        const char *banco;
        int linhas;
        std::optional<QString> mensagem; // none: printed
        // The last two fields have defaults, so the rows about the line limit can leave them out.
        int vazias = 0;                  // empty and blank lines after them
        bool semRegistro = false;
    };
    // The limit is 13 lines for 341 and 104 and 11 for 021, with the first number past it refused
    // for each. The rows with blanks go by the total: 1 + 12 = 13 would just fit, while 1 + 13 =
    // 14 would be refused if blank lines at the end counted.
    const Caso casos[] = {
        {"341", 13, std::nullopt},
        {"341", 14, u"As instruções não cabem no boleto: cabem 13 de 14 linhas."_s},
        {"104", 14, u"As instruções não cabem no boleto: cabem 13 de 14 linhas."_s},
        {"021", 11, std::nullopt},
        {"021", 12, u"As instruções não cabem no boleto: cabem 11 de 12 linhas."_s},
        {"341", 1, std::nullopt, 12},
        {"341", 1, std::nullopt, 13},
        {"104", 1, std::nullopt, 13},
        {"021", 1, std::nullopt, 13},
        {"399", 1, std::nullopt, 13, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) + " " + std::to_string(caso.linhas) + " + " + std::to_string(caso.vazias));
        TkxTitulo titulo;
        PreencherBoleto(titulo, QString::fromLatin1(caso.banco));
        if (caso.semRegistro)
            OpcaoBoleto::SemRegistro(titulo);
        // The common fill already puts one instruction in the title. Left there, the 13-line case
        // would hold 14 lines and be refused.
        titulo.Instrucoes.clear();
        for (int i = 1; i <= caso.linhas; ++i)
            titulo.Instrucoes << u"Instrução número %1 do título"_s.arg(i);
        // Alternates an empty string (i = 0, 2, ...) with two spaces (i = 1, 3, ...), since both
        // kinds have to be dropped from the end.
        for (int i = 0; i < caso.vazias; ++i)
            titulo.Instrucoes << (i % 2 ? u"  "_s : QString());
        if (!caso.mensagem) {
            // In the payer's receipt and the compensation form.
            AoVisualizar(ambiente, titulo, [&](TkxLeiauteBoleto &boleto) {
                const zorva::report::PreparedPage pagina = boleto.prepare().pages.front();
                // Both bands repeat the whole list, so 13 instructions give 26 matching texts; a
                // line lost in just one band already breaks the count.
                EXPECT_EQ(pagina.texts().filter(u"Instrução número"_s).size(), 2 * caso.linhas);
                // Leaves the lambda, not the test. Without blank lines a long list may rightly be
                // set smaller, so the design size is demanded just of the cases that have them.
                if (caso.vazias == 0)
                    return;
                // The size comes from the layout's own memo, to be compared with the font in the
                // laid-out text, where any reduction would show.
                const int desenho = boleto.Memo(u"txtInstrucoes"_s).font().pixelSize();
                int memos = 0;
                for (const zorva::report::PlacedItem &item : pagina.items) {
                    const auto *texto = std::get_if<zorva::report::PlacedText>(&item);
                    // Skips items that are not text, and texts other than the instructions, such
                    // as labels and amounts.
                    if (!texto || texto->lines.filter(u"Instrução número"_s).isEmpty())
                        continue;
                    ++memos;
                    EXPECT_EQ(texto->font.pixelSize(), desenho);
                    // The blank lines must be gone from the laid-out text as well, not just be
                    // invisible on the page.
                    EXPECT_EQ(texto->lines.size(), caso.linhas);
                }
                // Without this count the loop would pass if it matched no memo at all.
                EXPECT_EQ(memos, 2);
            });
            continue;
        }
        QStringList mensagem;
        try {
            // The refusal is tested through the PDF route rather than the preview, because it must
            // also come before a file is left behind, as the folder check below demands.
            titulo.GerarPDF(QString(), u"A"_s, mensagem);
            ADD_FAILURE() << "boleto sem todas as instruções";
        } catch (const EkxCobranca &erro) {
            EXPECT_EQ(erro.Mensagem(), *caso.mensagem);
        }
        EXPECT_TRUE(QDir(pastaTemporaria.path()).isEmpty());
    }
}

TEST_F(KxBoletoNossoNumero, BancoSemRegraFalhaNoNome)
{
    TkxTitulo titulo;
    PreencherBoleto(titulo, u"341"_s);
    // With the digit switched off the number needs no check digit, so the test rests on the search
    // for the bank's rule and the error it gives.
    titulo.Cedente()->ContaBancaria()->ImprimirDigitoBoleto = 0;
    // The code is replaced after a normal fill, so the unknown bank is the one thing wrong with an
    // otherwise complete title.
    titulo.Cedente()->ContaBancaria()->Banco()->SetCodigo(u"998"_s);
    try {
        titulo.Visualizar();
        ADD_FAILURE();
    } catch (const EkxCobranca &erro) {
        EXPECT_EQ(erro.Mensagem(), u"O banco 998 não está disponível"_s);
    }
}

// The key lines of bank 021 show the key of this very title, computed before
// they are written, whatever the title held before.
TEST_F(KxBoletoNossoNumero, ChaveAsbaceDoProprioTitulo)
{
    TkxTitulo titulo;
    PreencherBoleto(titulo, u"021"_s);
    titulo.ChaveASBACE = u"chave antiga"_s;
    // In the standard 44-digit bar code the first 19 positions hold the bank, currency, check
    // digit, due date factor and value; the 25 that follow are the bank's own field, which here is
    // the key.
    const QString chave = titulo.CodigoBarra()->Codigo.mid(19);
    // Set stale a second time because asking for the bar code may have replaced it; otherwise the
    // slip could pass by printing a key computed by the line above.
    titulo.ChaveASBACE = u"chave antiga"_s;
    AoVisualizar(ambiente, titulo, [&](TkxLeiauteBoleto &boleto) {
        for (const QString &nome : {u"txtChaveASBACE1"_s, u"txtChaveASBACE3"_s})
            EXPECT_EQ(boleto.Rotulo(nome).caption(), u"CHAVE ASBACE: "_s + chave);
    });
}

TEST_F(KxBoletoNossoNumero, ModuloHsbcSomaComVirgula)
{
    TkxTitulo titulo;
    // The numbers come and go as text with a decimal comma: 1,5 + 2 + 0,25 = 3,75. A whole number
    // needs no comma.
    EXPECT_EQ(titulo.ModuloHsbc(u"1,5"_s, u"2"_s, u"0,25"_s), u"3,75"_s);
    // A word among the terms raises an error instead of counting as zero, which would have given
    // 1,5.
    EXPECT_THROW(titulo.ModuloHsbc(u"1,5"_s, u"dois"_s, u"0"_s), zorva::data::DataError);
}

} // namespace
