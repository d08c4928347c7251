#include "kxLeitorCNAB.h"

#include "kxCodigosCNAB.h"
#include "kxMensagensCNAB.h"
#include "kxRegistroCNAB.h"
#include "kxboleto/kxCobranca.h"
#include "kxboleto/kxErro.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxRotinas.h"

#include <algorithm>

namespace {

bool SoDigitos(QStringView ATexto)
{
    for (QChar c : ATexto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !ATexto.isEmpty();
}

qint64 Numero(QStringView ATexto)
{
    if (!SoDigitos(ATexto) || ATexto.size() > 18)
        throw EkxCobranca::ConversaoInvalida(ATexto.toString());
    qint64 valor = 0;
    for (QChar c : ATexto)
        valor = valor * 10 + (c.unicode() - u'0');
    return valor;
}

} // namespace

QString TkxLeitorCNAB::Texto(int ADe, int AAte) const
{
    if (ADe < 1 || AAte < ADe || ADe > FLinha.size())
        return QString();
    return FLinha.mid(ADe - 1, AAte - ADe + 1);
}

QString TkxLeitorCNAB::Aparado(int ADe, int AAte) const
{
    return kxAparar(Texto(ADe, AAte));
}

QChar TkxLeitorCNAB::Caractere(int APosicao) const
{
    return APosicao >= 1 && APosicao <= FLinha.size() ? FLinha.at(APosicao - 1) : QChar();
}

qint64 TkxLeitorCNAB::Inteiro(int ADe, int AAte, bool AAparar) const
{
    return Numero(AAparar ? Aparado(ADe, AAte) : Texto(ADe, AAte));
}

TkxValor TkxLeitorCNAB::Valor(int ADe, int AAte, bool AAparar) const
{
    return TkxValor::DeCentavos(Inteiro(ADe, AAte, AAparar));
}

TkxDataHora TkxLeitorCNAB::DataDDMMAA(int ADe, int AAte) const
{
    return Data(ADe, AAte, false);
}

TkxDataHora TkxLeitorCNAB::DataDDMMAAAA(int ADe, int AAte) const
{
    return Data(ADe, AAte, true);
}

TkxDataHora TkxLeitorCNAB::Data(int ADe, int AAte, bool AAnoCom4) const
{
    const QString texto = Texto(ADe, AAte);
    const int largura = AAnoCom4 ? 8 : 6;
    // Records that settle nothing carry their dates as zeros or blanks.
    if (texto.size() == largura
        && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == u'0' || c == u' '; }))
        return 0;
    if (texto.size() != largura || !SoDigitos(texto))
        throw EkxCobranca::Formatada("'%s' não é uma data válida", {texto});
    const int dia = texto.left(2).toInt();
    const int mes = texto.mid(2, 2).toInt();
    int ano = texto.mid(4).toInt();
    if (!AAnoCom4)
        ano += ano > 69 ? 1900 : 2000;
    const QDate data(ano, mes, dia);
    if (!data.isValid() || ano < 1)
        throw EkxCobranca::Formatada("'%s' não é uma data válida", {texto});
    return kxDataHora(data);
}

namespace kxCNAB {

void IniciarRetorno(TkxCobranca &ACobranca, const QStringList &Retorno)
{
    ACobranca.Titulos().Clear();
    if (Retorno.isEmpty())
        throw EkxCobranca(QString::fromUtf8(kxMensagensCNAB::RetornoVazio));
}

void IniciarRetorno(TkxCobranca &ACobranca, const QStringList &Retorno, int ALargura, TLayoutArquivo ALayout,
                    const char *AMensagem)
{
    IniciarRetorno(ACobranca, Retorno);
    if (Retorno.at(0).size() != ALargura) {
        ACobranca.LayoutArquivo = laOutro;
        throw EkxCobranca::Formatada(AMensagem, {QString::number(Retorno.at(0).size())});
    }
    ACobranca.LayoutArquivo = ALayout;
}

void LerRetorno400(const TkxRegraBanco &ABanco, TkxCobranca &ACobranca, const QStringList &Retorno,
                   const TkxRetornoCNAB400 &ALeiaute)
{
    const TkxLeitorCNAB header(Retorno.at(0));
    if (header.Texto(1, 19) != QLatin1String("02RETORNO01COBRANCA"))
        throw EkxCobranca(ACobranca.NomeArquivo + QString::fromUtf8(ALeiaute.NaoERetorno));
    const QString banco = header.Texto(77, 79);
    if (banco != ABanco.Codigo())
        throw EkxCobranca::Formatada(kxMensagensCNAB::RetornoDeOutroBanco, {ABanco.Codigo(), ABanco.GetNomeBanco()});

    const QString nomeCedente = header.Aparado(47, 76);
    ACobranca.DataArquivo = header.DataDDMMAA(95, 100);
    ACobranca.NumeroArquivo = int(header.Inteiro(ALeiaute.NumeroArquivo, ALeiaute.NumeroArquivo + 4, true));

    // Every title is read in full before the collection gets any.
    std::vector<std::unique_ptr<TkxTitulo>> lidos;
    for (qsizetype l = 1; l < Retorno.size() - 1; ++l) {
        const TkxLeitorCNAB d(Retorno.at(l));
        if (d.Caractere(1) != u'1')
            continue;
        auto t = std::make_unique<TkxTitulo>();
        TkxCedente &cedente = *t->Cedente();
        cedente.Nome = nomeCedente;
        cedente.ContaBancaria()->Banco()->SetCodigo(banco);
        cedente.TipoInscricao = kxInscricaoLida(d.Texto(2, 3), "01", "02");
        cedente.NumeroCPFCGC = d.Texto(4, 17);
        cedente.ContaBancaria()->CodigoAgencia = d.Texto(18, 21);
        t->SeuNumero = d.Texto(38, 62);
        ALeiaute.Detalhe(d, *t);
        t->ValorDocumento = d.Valor(153, 165);
        t->ValorDespesaCobranca = d.Valor(176, 188);
        t->ValorIOF = d.Valor(215, 227);
        t->ValorAbatimento = d.Valor(228, 240);
        t->ValorDesconto = d.Valor(241, 253);
        t->ValorMoraJuros = d.Valor(267, 279);
        t->ValorOutrosCreditos = d.Valor(280, 292, true);
        t->DataCredito = d.DataDDMMAA(ALeiaute.DataCredito, ALeiaute.DataCredito + 5);
        t->Sacado()->Nome = d.Texto(325, 354);
        lidos.push_back(std::move(t));
    }
    Entregar(ACobranca.Titulos(), lidos);
}

} // namespace kxCNAB
