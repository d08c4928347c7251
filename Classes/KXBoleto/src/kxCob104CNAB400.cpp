// Bank 104's 400-position remittance (registrations only) and return.
#include "kxCob104.h"

#include "kxCodigosCNAB.h"
#include "kxLeitorCNAB.h"
#include "kxMensagensCNAB.h"
#include "kxRegistroCNAB.h"
#include "kxboleto/kxCobranca.h"

using namespace kxCNAB;

namespace {

constexpr int Largura = 400;

TTipoOcorrencia OcorrenciaLida(qint64 ACodigo)
{
    return kxValorDe<TTipoOcorrencia>({
                                          {1, 1, toRetornoRegistroConfirmado},
                                          {2, 2, toRetornoBaixado},
                                          {23, 24, toRetornoBaixado},
                                          {3, 3, toRetornoAbatimentoConcedido},
                                          {4, 4, toRetornoAbatimentoCancelado},
                                          {5, 5, toRetornoVencimentoAlterado},
                                          {6, 12, toRetornoDadosAlterados},
                                          {30, 30, toRetornoDadosAlterados},
                                          {20, 20, toRetornoTituloEmSer},
                                          {21, 22, toRetornoLiquidado},
                                          {25, 25, toRetornoProtestado},
                                          {26, 26, toRetornoEncaminhadoACartorio},
                                          {27, 27, toRetornoProtestoSustado},
                                          {28, 29, toRetornoProtestoOuSustacaoEstornado},
                                          {31, 32, toRetornoDebitoTarifas},
                                          {33, 33, toRetornoBaixaOuLiquidacaoEstornada},
                                          {99, 99, toRetornoRegistroRecusado},
                                      },
                                      ACodigo, toRetornoOutrasOcorrencias);
}

QString Inscricao(TTipoInscricao ATipo)
{
    return ATipo == tiPessoaFisica ? QStringLiteral("01") : ATipo == tiPessoaJuridica ? QStringLiteral("02")
                                                                                      : QStringLiteral("03");
}

QString Header(const TkxCobranca &ACobranca)
{
    const TkxTitulo &t = *ACobranca.Titulos().Items(0);
    const TkxCedente &cedente = *t.Cedente();
    const TkxContaBancaria &conta = *cedente.ContaBancaria();
    return TkxRegistroCNAB(Largura)
        .Campo(1, 11, QStringLiteral("01REMESSA01"))
        .Campo(12, 26, A(QStringLiteral("COBRANCA"), 15))
        .Campo(27, 30, N(conta.CodigoAgencia, 4))
        .Campo(31, 41, N(conta.NumeroConta, 11))
        .Campo(42, 42, A(conta.DigitoConta, 1))
        .Campo(43, 46, Brancos(4))
        .Campo(47, 76, A(cedente.Nome, 30))
        .Campo(77, 79, N(conta.Banco()->Codigo(), 3))
        .Campo(80, 94, A(QStringLiteral("C ECON FEDERAL"), 15))
        .Campo(95, 100, DDMMAA(ACobranca.DataArquivo))
        .Campo(101, 389, Brancos(289))
        .Campo(390, 394, Numero(ACobranca.NumeroArquivo, 5))
        .Campo(395, 400, QStringLiteral("000001"))
        .Texto();
}

// Species, acceptance and the amounts of interest, discount, IOF and rebate
// are not sent: the bank takes them as fixed.
QString Detalhe(const TkxTitulo &t, int i, const QString &ADigitoNossoNumero)
{
    const TkxCedente &cedente = *t.Cedente();
    const TkxContaBancaria &conta = *cedente.ContaBancaria();
    const TkxPessoa &sacado = *t.Sacado();
    const TkxEndereco &endereco = *sacado.Endereco();
    return TkxRegistroCNAB(Largura)
        .Campo(1, 1, QStringLiteral("1"))
        .Campo(2, 3, N(Inscricao(cedente.TipoInscricao), 2))
        .Campo(4, 17, N(cedente.NumeroCPFCGC, 14))
        .Campo(18, 21, N(conta.CodigoAgencia, 4))
        .Campo(22, 32, N(conta.NumeroConta, 11))
        .Campo(33, 33, A(conta.DigitoConta, 1))
        .Campo(34, 35, Brancos(2))
        .Campo(36, 37, QStringLiteral("00"))
        .Campo(38, 62, A(t.SeuNumero, 25))
        .Campo(63, 72, N(t.NossoNumero, 10))
        .Campo(73, 73, N(ADigitoNossoNumero, 1))
        .Campo(74, 76, Brancos(3))
        // Line breaks become blanks in the field formatting: two per break.
        .Campo(77, 106, A(t.Instrucoes.join(QStringLiteral("\r\n")), 30))
        .Campo(107, 108, N(t.Carteira, 2))
        .Campo(109, 110, QStringLiteral("01"))
        .Campo(111, 120, A(t.SeuNumero, 10))
        .Campo(121, 126, DDMMAA(t.DataVencimento))
        .Campo(127, 139, Valor(t.ValorDocumento, 13))
        .Campo(140, 142, N(conta.Banco()->Codigo(), 3))
        .Campo(143, 147, Zeros(5))
        .Campo(148, 149, QStringLiteral("09"))
        .Campo(150, 150, QStringLiteral("N"))
        .Campo(151, 156, DDMMAA(t.DataDocumento))
        .Campo(157, 160, Brancos(4))
        .Campo(161, 173, Zeros(13))
        .Campo(174, 179, Zeros(6))
        .Campo(180, 192, Zeros(13))
        .Campo(193, 205, Zeros(13))
        .Campo(206, 218, Zeros(13))
        .Campo(219, 220, N(Inscricao(sacado.TipoInscricao), 2))
        .Campo(221, 234, N(sacado.NumeroCPFCGC, 14))
        .Campo(235, 274, A(sacado.Nome, 40))
        .Campo(275, 314, A(Logradouro(sacado), 40))
        .Campo(315, 326, A(endereco.Bairro, 12))
        .Campo(327, 334, A0(endereco.CEP(), 8))
        .Campo(335, 349, A(endereco.Cidade, 15))
        .Campo(350, 351, NB(endereco.Estado(), 2))
        .Campo(352, 357, Zeros(6))
        .Campo(358, 367, Zeros(10))
        .Campo(368, 389, Brancos(22))
        .Campo(390, 391, QStringLiteral("00"))
        .Campo(392, 393, QStringLiteral("00"))
        .Campo(394, 394, QStringLiteral("1"))
        .Campo(395, 400, Numero(i + 2, 6))
        .Texto();
}

QString Trailer(int ATitulos)
{
    return TkxRegistroCNAB(Largura)
        .Campo(1, 1, QStringLiteral("9"))
        .Campo(2, 394, Brancos(393))
        .Campo(395, 400, Numero(ATitulos + 2, 6))
        .Texto();
}

} // namespace

bool TkxBanco104::GerarRemessaCNAB400(TkxCobranca &ACobranca, QStringList &Remessa) const
{
    Remessa.clear();
    const TkxTituloList &titulos = ACobranca.Titulos();
    // The header comes from the first title.
    if (titulos.Count() == 0)
        throw EkxCobranca(QString::fromUtf8(kxMensagensCNAB::SemTitulos));
    Remessa.append(Header(ACobranca));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TkxTitulo &t = *titulos.Items(i);
        if (N(t.Cedente()->ContaBancaria()->Banco()->Codigo(), 3) != Codigo())
            throw EkxCobranca::Formatada(kxMensagensCNAB::TituloDeOutroBanco, {Codigo(), GetNomeBanco()});
        // This layout only registers titles: another command sent as a
        // registration would register the title anew.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            throw EkxCobranca::Formatada(kxMensagensCNAB::OcorrenciaInvalida, {t.NossoNumero, t.SeuNumero});
        const QString digito = t.DigitoNossoNumero();
        Remessa.append(DoTitulo(t, [&] { return Detalhe(t, i, digito); }));
    }
    Remessa.append(Trailer(titulos.Count()));
    return true;
}

bool TkxBanco104::LerRetornoCNAB400(TkxCobranca &ACobranca, const QStringList &Retorno) const
{
    ACobranca.Titulos().Clear();
    if (Retorno.isEmpty())
        throw EkxCobranca(QString::fromUtf8(kxMensagensCNAB::RetornoVazio));
    if (Retorno.at(0).size() != Largura) {
        ACobranca.LayoutArquivo = laOutro;
        throw EkxCobranca::Formatada(kxMensagensCNAB::TamanhoDiferente400, {QString::number(Retorno.at(0).size())});
    }
    ACobranca.LayoutArquivo = laCNAB400;

    const TkxLeitorCNAB header(Retorno.at(0));
    if (header.Texto(1, 19) != QLatin1String("02RETORNO01COBRANCA"))
        throw EkxCobranca(ACobranca.NomeArquivo + QString::fromUtf8(kxMensagensCNAB::NaoERetorno400));
    const QString banco = header.Texto(77, 79);
    if (banco != Codigo())
        throw EkxCobranca::Formatada(kxMensagensCNAB::RetornoDeOutroBanco, {Codigo(), GetNomeBanco()});
    const QString nomeCedente = header.Aparado(47, 76);
    ACobranca.DataArquivo = header.DataDDMMAA(95, 100);
    ACobranca.NumeroArquivo = int(header.Inteiro(390, 394, true));

    std::vector<std::unique_ptr<TkxTitulo>> lidos;
    for (qsizetype l = 1; l < Retorno.size() - 1; ++l) {
        const TkxLeitorCNAB d(Retorno.at(l));
        if (d.Caractere(1) != u'1')
            continue;
        auto t = std::make_unique<TkxTitulo>();
        TkxCedente &cedente = *t->Cedente();
        TkxContaBancaria &conta = *cedente.ContaBancaria();
        cedente.Nome = nomeCedente;
        conta.Banco()->SetCodigo(banco);
        cedente.TipoInscricao = kxInscricaoLida(d.Texto(2, 3), "01", "02");
        cedente.NumeroCPFCGC = d.Texto(4, 17);
        conta.CodigoAgencia = d.Texto(18, 21);
        conta.NumeroConta = d.Texto(22, 32);
        conta.DigitoConta = d.Texto(33, 33);
        t->SeuNumero = d.Texto(38, 62);
        t->NossoNumero = d.Texto(63, 72);
        t->TipoOcorrencia = OcorrenciaLida(d.Inteiro(80, 82));
        t->MotivoRejeicaoComando = d.Texto(80, 82);
        t->Carteira = d.Texto(107, 108);
        t->ValorDocumento = d.Valor(153, 165);
        t->ValorDespesaCobranca = d.Valor(176, 188);
        t->ValorIOF = d.Valor(215, 227);
        t->ValorAbatimento = d.Valor(228, 240);
        t->ValorDesconto = d.Valor(241, 253);
        t->ValorMoraJuros = d.Valor(267, 279);
        t->ValorOutrosCreditos = d.Valor(280, 292, true);
        t->DataCredito = d.DataDDMMAA(294, 299);
        t->Sacado()->Nome = d.Texto(325, 354);
        lidos.push_back(std::move(t));
    }
    Entregar(ACobranca.Titulos(), lidos);
    return true;
}
