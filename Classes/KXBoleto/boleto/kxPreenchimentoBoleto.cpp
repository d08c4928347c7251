// The fill routines of the four slip layouts: the title's data copied into
// the layout's boxes. One filler serves the four; what differs between them
// comes from the layout's model.
#include "kxBoleto021.h"
#include "kxBoleto104.h"
#include "kxBoleto5.h"
#include "kxBoleto5SemRegistro.h"

#include "kxboleto/kxCobCodBar.h"
#include "kxboleto/kxErro.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxRotinas.h"
#include "kxboleto/kxTitulo.h"

#include <data/FormatFloat.h>
#include <report/Units.h>

#include <QScopeGuard>

#include <initializer_list>
#include <span>

using namespace zorva::report;
using Modelo = TkxLeiauteBoleto::TModelo;

namespace {

QString Data(TkxDataHora AData)
{
    return zorva::data::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(kxData(AData), QTime(0, 0)));
}

QString DataDeHoje()
{
    return zorva::data::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(TkxRelogio::Hoje(), QTime(0, 0)));
}

QString ValorPositivo(const TkxValor &AValor)
{
    return AValor > TkxValor() ? kxFormatarValor(AValor) : QString();
}

// The registration number of a person, masked by the person's kind. A
// number typed with its mask is masked from its characters alone, as one
// typed without it: the mask would otherwise take the typed punctuation for
// digits and push the first ones out.
QString CpfCnpj(const TkxPessoa &APessoa)
{
    switch (APessoa.TipoInscricao) {
    case tiPessoaFisica:
        return QStringLiteral("CPF: ")
            + FormatarMascara(QStringLiteral("!000\\.000\\.000\\-00;0; "), kxSemMascara(APessoa.NumeroCPFCGC));
    case tiPessoaJuridica:
        return QStringLiteral("CNPJ: ")
            + FormatarMascara(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; "), kxSemMascara(APessoa.NumeroCPFCGC));
    case tiOutro:
        break;
    }
    return APessoa.NumeroCPFCGC;
}

// A part of an address line, with the separator that comes before it when
// a part is printed before it.
struct ParteEndereco
{
    QStringView separador;
    QString texto;
};

// An address line joined from its parts. An empty or blank part prints
// nothing, nor does its separator, and the first part printed has none: an
// address without a number or a postal code shows no lone "," or "-". A
// complete address prints every separator.
QString JuntarEndereco(std::span<const ParteEndereco> APartes)
{
    QString linha;
    for (const ParteEndereco &parte : APartes) {
        if (parte.texto.trimmed().isEmpty())
            continue;
        if (!linha.isEmpty())
            linha += parte.separador;
        linha += parte.texto;
    }
    return linha;
}

class TkxPreenchimento
{
public:
    TkxPreenchimento(TkxTitulo &ATitulo, TkxLeiauteBoleto &ABoleto)
        : t(ATitulo), b(ABoleto), m(ABoleto.Modelo()), banco(ATitulo.CodigoBanco()),
          conta(*ATitulo.Cedente()->ContaBancaria()), cedente(*ATitulo.Cedente()),
          regra(TkxRegistroBancos::Instancia().PorCodigo(banco))
    {
    }

    void Executar();

private:
    bool Banco(const char *ACodigo) const { return banco == QLatin1String(ACodigo); }
    bool Correspondente(const char *ACodigo) const { return conta.BancoCorrespondente == QLatin1String(ACodigo); }
    void T(const QString &ANome, const QString &ATexto) { b.Rotulo(ANome).setCaption(ATexto); }
    void Fonte(const QString &ANome, double APt, bool ANegrito)
    {
        b.Rotulo(ANome).setFont(designFont(QStringLiteral("Arial"), APt, ANegrito));
    }
    void Mostrar(const QString &ANome, bool AVisivel) { b.Componente(ANome)->setEnabled(AVisivel); }

    void VerificarNossoNumero() const;
    // The texts of the five boxes the bank's rule may format, as the slip
    // prints them.
    void FormatarCampos(QString &AAgenciaCodigo, QString &ANossoNumero, QString &ACarteira, QString &AEspecie,
                        QString &AUsoBanco) const;
    void VerificarNossoNumeroNoCampo();
    void VerificarInstrucoes(TkxLeiauteBoleto::TBandaGrade ABanda) const;
    QStringList Instrucoes() const;
    void NomeELogo(Band *ABanda, const QString &ARotulo, double ATamanhoDesenho);
    QString LegendaLocalPagamento() const;
    QString CodigoDoBanco() const;
    QString LocalPagamento() const;
    QString SufixoNomeCedente(Band *ABanda) const;
    void NomeCedente(const QString &ARotulo, Band *ABanda);
    void EnderecoCedente(TkxLeiauteBoleto::TBandaGrade ABanda);
    void Entrega();
    void Grade(TkxLeiauteBoleto::TBandaGrade ABanda);
    void LinhaDigitavelRecibo();

    TkxTitulo &t;
    TkxLeiauteBoleto &b;
    const Modelo m;
    const QString banco;
    const TkxContaBancaria &conta;
    const TkxCedente &cedente;
    const TkxRegraBanco *regra;

    QString agenciaCodigo, nossoNumero, carteira, especie, usoBanco, cip, nomeBanco;
    QStringList instrucoes;
    std::unique_ptr<TkxCobCodBar> codigoBarra;
};

EkxCobranca NossoNumeroInvalido(const QString &ANossoNumero)
{
    return EkxCobranca(QStringLiteral("Nosso Número em branco ou Inválido (") + ANossoNumero + QStringLiteral(")!"));
}

void TkxPreenchimento::VerificarNossoNumero() const
{
    if (t.NossoNumero.isEmpty() || zorva::data::textToFloat(t.NossoNumero) == 0)
        throw NossoNumeroInvalido(t.NossoNumero);
}

void TkxPreenchimento::FormatarCampos(QString &AAgenciaCodigo, QString &ANossoNumero, QString &ACarteira,
                                      QString &AEspecie, QString &AUsoBanco) const
{
    AAgenciaCodigo = m == Modelo::SemRegistro || (m == Modelo::Padrao && Banco("399"))
        ? cedente.CodigoCedente
        : conta.CodigoAgencia + QLatin1Char('/') + cedente.CodigoCedente;
    ANossoNumero = m != Modelo::SemRegistro && conta.ImprimirDigitoBoleto == 1
        ? t.NossoNumero + QLatin1Char('-') + t.DigitoNossoNumero()
        : t.NossoNumero;
    ACarteira = t.Carteira;
    if (regra)
        regra->FormatarBoleto(t, AAgenciaCodigo, ANossoNumero, ACarteira, AEspecie, AUsoBanco);
    if (m == Modelo::SemRegistro)
        ANossoNumero = t.NossoNumero;
}

// The bank's field may be narrower than the title's number: the slip would
// then print, and its bar code carry, another title's number. A digit reaches
// a text when changing it changes the text (however the bank's rule cuts,
// splits or pads the number): every digit but the leading zeros must reach
// the printed number, and the first of them the bar code too, whose field
// keeps a number's last digits (all but the three trailing characters of an
// unregistered HSBC number, which it leaves out by design). The title's
// number is put back whatever happens.
void TkxPreenchimento::VerificarNossoNumeroNoCampo()
{
    if (!regra)
        return;
    const QString numero = t.NossoNumero;
    const QString campoLivre = regra->GetCampoLivreCodigoBarra(t);
    const auto restaurar = qScopeGuard([&] { t.NossoNumero = numero; });
    bool primeiro = true;
    for (qsizetype i = 0; i < numero.size(); ++i) {
        const QChar digito = numero.at(i);
        if (digito < u'0' || digito > u'9' || (primeiro && digito == u'0'))
            continue;
        t.NossoNumero = numero;
        t.NossoNumero[i] = digito == u'9' ? u'8' : QChar(digito.unicode() + 1);
        QString agencia, impresso, carteiraImpressa, especieImpressa, usoImpresso;
        FormatarCampos(agencia, impresso, carteiraImpressa, especieImpressa, usoImpresso);
        if (impresso == nossoNumero || (primeiro && regra->GetCampoLivreCodigoBarra(t) == campoLivre))
            throw NossoNumeroInvalido(numero);
        primeiro = false;
    }
}

QStringList TkxPreenchimento::Instrucoes() const
{
    QStringList linhas;
    const bool antes = m == Modelo::Padrao && Banco("329");
    if (antes)
        linhas += t.Instrucoes;
    if (t.GeraObsevacaoPadraoVariaveis == 1) {
        const TkxValor zero;
        const auto reais = [](const TkxValor &v) { return QStringLiteral("R$ ") + kxFormatarValor(v); };
        if (t.DataProtesto != 0)
            linhas << QStringLiteral("Protestar em ") + Data(t.DataProtesto);
        if (t.ValorAbatimento != zero)
            linhas << QStringLiteral("Conceder abatimento de ") + reais(t.ValorAbatimento) + QStringLiteral(" para pagamento até ")
                    + Data(t.DataAbatimento != 0 ? t.DataAbatimento : t.DataVencimento);
        if (t.ValorDesconto != zero) {
            QString linha = QStringLiteral("Conceder desconto de ") + reais(t.ValorDesconto);
            if (t.DataDesconto != 0)
                linha += QStringLiteral(" para pagamento até ") + Data(t.DataDesconto);
            linhas << linha;
        }
        if (t.ValorMoraJuros != zero) {
            QString linha = QStringLiteral("Cobrar juros de ") + reais(t.ValorMoraJuros) + QStringLiteral(" por dia de atraso");
            if (t.DataMoraJuros != 0)
                linha += QStringLiteral(" para pagamento a partir de ") + Data(t.DataMoraJuros);
            linhas << linha;
        }
    }
    if (!antes)
        linhas += t.Instrucoes;
    if (Correspondente("320") && m != Modelo::Banestes) {
        const TkxEndereco &e = *cedente.Endereco();
        const ParteEndereco partes[] = {{u"", e.Rua},     {u", ", e.Numero}, {u" - ", e.CEP()},
                                        {u" ", e.Bairro}, {u" ", e.Cidade},  {u" ", e.Estado()}};
        const QString endereco = JuntarEndereco(partes);
        if (m != Modelo::SemRegistro)
            linhas << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + cedente.RazaoSocial;
        linhas << cedente.RazaoSocial + QStringLiteral(" CNPJ: ") + cedente.NumeroCPFCGC << endereco;
    }
    // Empty or blank lines at the end print nothing, yet the memo would make
    // room for them, shrinking the lines above or refusing the slip: they
    // go, as do the blank lines a last line holds after its text. Blank lines
    // between texts stay as given.
    while (!linhas.isEmpty() && linhas.back().trimmed().isEmpty())
        linhas.removeLast();
    if (!linhas.isEmpty()) {
        QString &ultima = linhas.back();
        qsizetype fim = ultima.size();
        while (ultima.at(fim - 1).isSpace())
            --fim;
        if (QStringView(ultima).sliced(fim).contains(QLatin1Char('\n')))
            ultima.truncate(fim);
    }
    return linhas;
}

void TkxPreenchimento::NomeELogo(Band *ABanda, const QString &ARotulo, double ATamanhoDesenho)
{
    if (m == Modelo::Banestes) {
        // One fixed logo, always shown.
        for (const QString &logo : b.LogosDaBanda(ABanda))
            b.Figura(logo).setImage(TkxLeiauteBoleto::LogoBanco(QStringLiteral("021")));
        return;
    }
    T(ARotulo, nomeBanco);
    for (const QString &logo : b.LogosDaBanda(ABanda)) {
        b.Figura(logo).setImage(QImage());
        Mostrar(logo, false);
    }
    const QString logo = b.NomeLogo(banco, ABanda);
    if (!logo.isEmpty()) {
        b.Figura(logo).setImage(TkxLeiauteBoleto::LogoBanco(banco));
        Mostrar(logo, true);
        if (m == Modelo::Caixa || (m == Modelo::Padrao && !Banco("356") && !Banco("399")))
            T(ARotulo, QString());
        else
            Fonte(ARotulo, ATamanhoDesenho, true);
    } else {
        Fonte(ARotulo, Banco("004") ? 8 : 10, true);
    }
}

QString TkxPreenchimento::LegendaLocalPagamento() const
{
    if (m == Modelo::Caixa)
        return QStringLiteral("Local de Pagamento");
    if (m == Modelo::SemRegistro || Banco("399"))
        return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    if (Banco("341"))
        return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    if (Banco("409"))
        return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
    if (Banco("001") || Banco("329") || (Banco("237") && (Correspondente("229") || Correspondente("707"))))
        return QStringLiteral("Local de Pagamento");
    return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + nomeBanco + QLatin1Char(')');
}

QString TkxPreenchimento::CodigoDoBanco() const
{
    if (m == Modelo::Padrao) {
        if (Banco("237") && Correspondente("229"))
            return QStringLiteral("237-2");
        if (Banco("094"))
            return QStringLiteral("094-1");
        if (Banco("237") && Correspondente("707"))
            return QStringLiteral("237-4");
        if (Banco("748"))
            return QStringLiteral("748-X");
        if (Banco("329"))
            return QStringLiteral("329-8");
    }
    const TkxBanco &b = *conta.Banco();
    return b.Codigo() + QLatin1Char('-') + b.Digito();
}

QString TkxPreenchimento::LocalPagamento() const
{
    return m == Modelo::Padrao && Banco("409") ? t.LocalPagamento : t.LocalPagamento.toUpper();
}

QString TkxPreenchimento::SufixoNomeCedente(Band *ABanda) const
{
    if (m == Modelo::Banestes && ABanda != b.QRFichaRegistro)
        return QString();
    if (Correspondente("707"))
        return QStringLiteral(" / BANCO DAYCOVAL S.A");
    const bool entrega = ABanda == b.QRBandComprovanteEntrega;
    const bool comCnpj = m == Modelo::SemRegistro ? !entrega : (!entrega && Correspondente("637"));
    if (comCnpj && !cedente.NumeroCPFCGC.isEmpty())
        return QStringLiteral("      CNPJ: ") + cedente.NumeroCPFCGC;
    return QString();
}

void TkxPreenchimento::NomeCedente(const QString &ARotulo, Band *ABanda)
{
    // What follows the name names the bank or the beneficiary's number: a
    // name too long for its box is cut before it.
    const QString sufixo = SufixoNomeCedente(ABanda);
    T(ARotulo, cedente.Nome.toUpper() + sufixo);
    b.Rotulo(ARotulo).setKeptTail(sufixo.size());
}

void TkxPreenchimento::EnderecoCedente(TkxLeiauteBoleto::TBandaGrade ABanda)
{
    if (m == Modelo::SemRegistro)
        return;
    // Name, address, caption tops and the name's left, with and without an address.
    static const double placing[3][2][4] = {
        {{61, 74, 48, 63}, {71, 0, 8, 61}},
        {{59, 72, 48, 61}, {68, 0, 8, 59}},
        {{63, 76, 48, 65}, {72, 0, 8, 61}},
    };
    const QString endereco = cedente.EnderecoCedente;
    const bool com = !endereco.isEmpty() && !(m == Modelo::Banestes && ABanda == TkxLeiauteBoleto::bgCompensacao);
    const double *p = placing[ABanda][com ? 0 : 1];
    Label &nome = b.Rotulo(b.NomeGrade(QStringLiteral("txtNomeCedente"), ABanda));
    Label &texto = b.Rotulo(b.NomeGrade(QStringLiteral("txtEnderecoCedente"), ABanda));
    Label &legenda = b.Rotulo(b.NomeGrade(QStringLiteral("lblNomeCedente"), ABanda));
    // The name moves beside its caption and narrows by as much: its right
    // edge stays inside the column rule.
    QRectF geometria = nome.geometry();
    geometria.moveTop(p[0]);
    geometria.setLeft(p[2]);
    nome.setGeometry(geometria);
    legenda.setTop(p[3]);
    texto.setCaption(com ? endereco : QString());
    texto.setEnabled(com);
    if (com)
        texto.setTop(p[1]);
}

// Every instruction line prints, or the slip is refused: the memo shrinks
// its lines together down to its floor, and what it still cannot hold is
// never left out unseen.
void TkxPreenchimento::VerificarInstrucoes(TkxLeiauteBoleto::TBandaGrade ABanda) const
{
    const TextItem::Fitting ajuste = b.Memo(b.NomeGrade(QStringLiteral("txtInstrucoes"), ABanda)).fit({});
    if (ajuste.held < ajuste.lines.size())
        throw EkxCobranca(QStringLiteral("As instruções não cabem no boleto: cabem %1 de %2 linhas.")
                              .arg(ajuste.paragraphsHeld())
                              .arg(ajuste.paragraphs()));
}

void TkxPreenchimento::Entrega()
{
    Band *banda = b.QRBandComprovanteEntrega;
    NomeELogo(banda, QStringLiteral("txtNomeBancoEntrega"), 9);
    if (m != Modelo::Banestes)
        T(QStringLiteral("lblLocalPagamentoEntrega"), LegendaLocalPagamento());
    T(QStringLiteral("txtCodigoBancoEntrega"), CodigoDoBanco());
    T(QStringLiteral("txtLocalPagamentoEntrega"), LocalPagamento());
    T(QStringLiteral("txtDataVencimentoEntrega"), Data(t.DataVencimento));
    NomeCedente(QStringLiteral("txtNomeCedenteEntrega"), banda);
    T(QStringLiteral("txtAgenciaCodigoCedenteEntrega"), agenciaCodigo);
    T(QStringLiteral("txtNumeroDocumentoEntrega"), t.NumeroDocumento);
    T(QStringLiteral("txtDataProcessamentoEntrega"), DataDeHoje());
    T(QStringLiteral("txtNossoNumeroEntrega"), nossoNumero);
    T(QStringLiteral("txtEspecieMoedaEntrega"),
      m == Modelo::SemRegistro || (m == Modelo::Padrao && Banco("399")) ? QStringLiteral("REAL") : QStringLiteral("R$"));
    T(QStringLiteral("txtValorDocumentoEntrega"), kxFormatarValor(t.ValorDocumento));
    T(QStringLiteral("txtSacadoNomeEntrega"), t.Sacado()->Nome.toUpper());
}

void TkxPreenchimento::Grade(TkxLeiauteBoleto::TBandaGrade ABanda)
{
    Band *banda = b.BandaGrade(ABanda);
    const auto n = [&](const char *ABase) { return b.NomeGrade(QString::fromLatin1(ABase), ABanda); };
    const bool padrao = m == Modelo::Padrao;
    const bool semRegistro = m == Modelo::SemRegistro;
    const bool caixa = m == Modelo::Caixa;

    NomeELogo(banda, n("txtNomeBanco"), 10);
    if (m != Modelo::Banestes)
        T(n("lblLocalPagamento"), LegendaLocalPagamento());
    T(n("txtCodigoBanco"), CodigoDoBanco());
    T(n("txtLocalPagamento"), LocalPagamento());
    if (padrao)
        Fonte(n("txtLocalPagamento"), Banco("001") ? 7 : 8, false);
    T(n("txtDataVencimento"), Data(t.DataVencimento));
    NomeCedente(n("txtNomeCedente"), banda);
    EnderecoCedente(ABanda);
    T(n("txtAgenciaCodigoCedente"), agenciaCodigo);

    const bool avalista = conta.BoletoResponsabilidade == QLatin1String("S");
    QString instrucao;
    if (caixa) {
        instrucao = avalista ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)")
                             : QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
        if (avalista && ABanda == TkxLeiauteBoleto::bgFicha)
            instrucao.insert(instrucao.size() - 1, QLatin1Char('.'));
    } else {
        instrucao = avalista ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
                             : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    }
    T(n("lblInstrucoes"), instrucao);

    T(n("txtDataDocumento"), Data(t.DataDocumento));
    T(n("txtNumeroDocumento"), t.NumeroDocumento);
    if (padrao || m == Modelo::Banestes)
        T(n("txtCIP"), cip);
    T(n("txtEspecieDocumento"), semRegistro ? QString() : padrao && Banco("399") ? QStringLiteral("PD") : especie);
    T(n("txtAceite"), semRegistro ? QString() : t.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N"));
    T(n("txtDataProcessamento"), semRegistro ? QString() : DataDeHoje());
    T(n("txtNossoNumero"), nossoNumero);
    T(n("txtUsoBanco"), usoBanco);
    T(n("txtEspecieMoeda"), semRegistro || (padrao && Banco("399")) ? QStringLiteral("REAL") : QStringLiteral("R$"));
    T(n("txtQuantidadeMoeda"), QString());
    T(n("txtValorMoeda"), QString());
    T(n("txtValorDocumento"), kxFormatarValor(t.ValorDocumento));
    b.Memo(n("txtInstrucoes")).setLines(instrucoes);
    VerificarInstrucoes(ABanda);
    T(n("txtCarteira"), padrao && Banco("033") && carteira == QLatin1String("101") ? QStringLiteral("RCR") : carteira);
    T(n("txtValorDescontoAbatimento"), ValorPositivo(t.DescontoAbatimento));
    T(n("txtValorCobrado"), ValorPositivo(t.ValorCobrado));
    T(n("txtValorMoraMultaB"), ValorPositivo(t.ValorOutrosCreditos));
    T(n("txtValorDescontoAbatimentoB"), QString());
    T(n("txtValorMoraMulta"), QString());

    const TkxPessoa &sacado = *t.Sacado();
    const TkxEndereco &e = *sacado.Endereco();
    T(n("txtSacadoNome"), sacado.Nome.toUpper());
    T(n("txtSacadoCPFCGC"), CpfCnpj(sacado));
    // A line too long for its box is cut in its first ACortaveis parts (the
    // street, the district): the number and complement, the city and the
    // state stay whole.
    const auto linha = [&](const char *ANome, std::initializer_list<ParteEndereco> APartes, std::size_t ACortaveis) {
        const std::span<const ParteEndereco> partes(APartes.begin(), APartes.size());
        const QString texto = JuntarEndereco(partes).toUpper();
        T(n(ANome), texto);
        b.Rotulo(n(ANome)).setKeptTail(texto.size() - JuntarEndereco(partes.first(ACortaveis)).toUpper().size());
    };
    const QString cep = e.CEP().isEmpty() ? QString() : FormatarMascara(QStringLiteral("00000-000;0; "), e.CEP());
    linha("txtSacadoRuaNumeroComplemento", {{u"", e.Rua}, {u", ", e.Numero}, {u"   ", e.Complemento}}, 1);
    linha("txtSacadoCEPBairroCidadeEstado",
          {{u"", cep}, {u"    ", e.Bairro}, {u"    ", e.Cidade}, {u"    ", e.Estado()}}, 2);
    T(n("txtCodigoBaixa"), semRegistro || (Banco("399") && t.CobrancaRegistrada == 0) ? QString() : nossoNumero);

    if (ABanda != TkxLeiauteBoleto::bgFicha) {
        // The guarantor's number is masked by the guarantor's kind, as the
        // payer's is: a person's CPF under the company mask prints garbled.
        const TkxPessoa &avalistaPessoa = *t.SacadoAvalista();
        const bool tem = !avalistaPessoa.Nome.isEmpty();
        T(n("txtSacadoAvalistaNome"), tem ? avalistaPessoa.Nome.toUpper() : QString());
        T(n("txtSacadoAvalistaCPFCGC"), tem ? CpfCnpj(avalistaPessoa) : QString());
        if (!tem)
            T(n("lblSacadoAvalista"), QString());
    }

    if (padrao && Banco("341") && t.CobrancaRegistrada == 0) {
        for (const char *nome : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                                 "lblOutrasDeducoes", "lblOutrosAcrescimos"})
            T(n(nome), QString());
    }
    if (semRegistro) {
        T(n("txtParcela"), t.Parcela);
        if (ABanda == TkxLeiauteBoleto::bgRecibo) {
            T(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), cedente.Endereco()->Rua);
            T(QStringLiteral("txtCedenteCEPEstado"), cedente.Endereco()->Complemento);
        }
    }
    if (m == Modelo::Banestes)
        T(QStringLiteral("txtChaveASBACE%1").arg(ABanda + 1), QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE);
}

void TkxPreenchimento::LinhaDigitavelRecibo()
{
    if (m == Modelo::Caixa || m == Modelo::SemRegistro)
        return;
    const bool mostra = cedente.LinhaDigitavelRecibPagador == QLatin1String("1");
    T(QStringLiteral("txtLinhaDigitavel"), mostra ? codigoBarra->LinhaDigitavel() : QString());
    Mostrar(QStringLiteral("txtLinhaDigitavel"), mostra);
    Mostrar(QStringLiteral("lblReciboSacado"), !mostra);
    T(QStringLiteral("lblReciboPagador"), mostra ? QStringLiteral("Recibo Pagador") : QString());
    Mostrar(QStringLiteral("lblReciboPagador"), mostra);
}

void TkxPreenchimento::Executar()
{
    VerificarNossoNumero();
    FormatarCampos(agenciaCodigo, nossoNumero, carteira, especie, usoBanco);
    VerificarNossoNumeroNoCampo();
    cip = conta.CIP;
    instrucoes = Instrucoes();

    nomeBanco = conta.Banco()->Nome();
    const QString titulo = m == Modelo::SemRegistro
        ? QStringLiteral("Cobrança - ") + t.NumeroDocumento + QStringLiteral(" - ") + nomeBanco
        : QStringLiteral(" Cobrança - ") + t.NumeroDocumento + QStringLiteral("  ") + nomeBanco;
    b.setTitle(titulo + QStringLiteral(" - Sacado: ") + t.Sacado()->Nome);

    // The bar code before any box is written: it also sets bank 021's ASBACE
    // key, which the key lines of every grid band print.
    codigoBarra = t.CodigoBarra();

    const bool entrega = t.ImprimeComprovanteEntrega == aSim;
    b.QRBandComprovanteEntrega->setEnabled(entrega);
    if (entrega)
        Entrega();
    LinhaDigitavelRecibo();
    Grade(TkxLeiauteBoleto::bgRecibo);
    const bool ficha = t.ImprimeFichaRegistro == tSim;
    b.QRFichaRegistro->setEnabled(ficha);
    if (ficha)
        Grade(TkxLeiauteBoleto::bgFicha);
    Grade(TkxLeiauteBoleto::bgCompensacao);

    const QString linha = codigoBarra->LinhaDigitavel();
    T(QStringLiteral("txtLinhaDigitavel3"), linha);
    if (m == Modelo::Caixa)
        T(QStringLiteral("txtLinhaDigitavel4"), linha);
    b.Barras(QStringLiteral("imgCodigoBarras3")).setPattern(codigoBarra->GerarBarras());
}

} // namespace

void TkxTitulo::PrepararBoleto(TBoleto &ABoleto)
{
    TkxPreenchimento(*this, ABoleto).Executar();
}

void TkxTitulo::PrepararBoleto021(TBoleto021 &ABoleto)
{
    TkxPreenchimento(*this, ABoleto).Executar();
}

void TkxTitulo::PrepararBoleto104(TBoleto104 &ABoleto)
{
    TkxPreenchimento(*this, ABoleto).Executar();
}

void TkxTitulo::PrepararBoletoSemRegistro(TBoletoSemRegistro &ABoleto)
{
    TkxPreenchimento(*this, ABoleto).Executar();
}
