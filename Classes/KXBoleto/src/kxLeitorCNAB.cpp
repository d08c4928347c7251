/*
 * Reads fixed-position return records: TkxLeitorCNAB cuts out and converts fields, and the kxCNAB
 * functions check the order, numbering and end of the records. IniciarRetorno must come first, as
 * it puts the source on its first record. LerRetorno400 then checks the header and walks the rest,
 * while TipoDoRegistro updates the TkxFimDoRetorno that the sequence and trailer checks rely on.
 * Refusals are thrown as EkxCobranca, and the titles reach the collection only after the last
 * check.
 */
#include "kxLeitorCNAB.h"

#include "kxCodigosCNAB.h"
#include "kxMensagensCNAB.h"
#include "kxRetornoCNAB.h"
#include "kxTitulosLidos.h"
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
    // An empty text is no number, so a field trimmed down to nothing is refused by Inteiro.
    return !ATexto.isEmpty();
}

// Control characters such as tabs count as blanks too, not just the space.
bool Branco(QChar c)
{
    return c <= QChar(0x20);
}

} // namespace

// Returns a view into the record, without copying. With 390 characters present, field 388 to 395
// gives the 3 characters from 388 to 390; a field that starts past the end gives an empty view.
QStringView TkxLeitorCNAB::Presente(int ADe, int AAte) const
{
    Q_ASSERT(ADe >= 1 && AAte >= ADe && AAte <= FLargura);
    if (ADe > FRegistro.size())
        return {};
    return FRegistro.mid(ADe - 1, qMin<qsizetype>(AAte, FRegistro.size()) - ADe + 1);
}

QString TkxLeitorCNAB::Texto(int ADe, int AAte) const
{
    const QStringView presente = Presente(ADe, AAte);
    const qsizetype largura = AAte - ADe + 1;
    if (presente.size() == largura)
        return presente.toString();
    return presente.toString() + QString(largura - presente.size(), QLatin1Char(' '));
}

QString TkxLeitorCNAB::Aparado(int ADe, int AAte) const
{
    // The blanks of the padding go with the trimming.
    return kxAparar(Presente(ADe, AAte).toString());
}

QChar TkxLeitorCNAB::Caractere(int APosicao) const
{
    Q_ASSERT(APosicao >= 1 && APosicao <= FLargura);
    return APosicao <= FRegistro.size() ? FRegistro.at(APosicao - 1) : QLatin1Char(' ');
}

qint64 TkxLeitorCNAB::Inteiro(int ADe, int AAte, bool AAparar) const
{
    QStringView campo = Presente(ADe, AAte);
    if (AAparar) {
        while (!campo.isEmpty() && Branco(campo.front()))
            campo = campo.mid(1);
        while (!campo.isEmpty() && Branco(campo.back()))
            campo.chop(1);
    } else if (campo.size() < AAte - ADe + 1) {
        // Padded with blanks: never a number.
        throw EkxCobranca::ConversaoInvalida(Texto(ADe, AAte));
    }
    // Eighteen digits reach at most 999999999999999999, which fits a qint64, so the sum below
    // cannot overflow. Leading zeros count towards the limit.
    if (!SoDigitos(campo) || campo.size() > 18)
        throw EkxCobranca::ConversaoInvalida(campo.toString());
    qint64 valor = 0;
    for (QChar c : campo)
        valor = valor * 10 + (c.unicode() - u'0');
    return valor;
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

// An empty view passes the test for zeros and blanks as well, so a date wholly beyond the end of a
// short record is also "not set". A date cut halfway is refused, unless what is left of it is only
// zeros or blanks.
TkxDataHora TkxLeitorCNAB::Data(int ADe, int AAte, bool AAnoCom4) const
{
    const QStringView presente = Presente(ADe, AAte);
    const int largura = AAnoCom4 ? 8 : 6;
    Q_ASSERT(AAte - ADe + 1 == largura);
    // Records that settle nothing carry their dates as zeros or blanks.
    if (std::all_of(presente.begin(), presente.end(), [](QChar c) { return c == u'0' || c == u' '; }))
        return 0;
    if (presente.size() != largura || !SoDigitos(presente))
        throw EkxCobranca::ComValorLido("'%s' não é uma data válida", {Texto(ADe, AAte)}, 0);
    const auto numero = [&](qsizetype de, qsizetype n) {
        int v = 0;
        for (qsizetype i = de; i < de + n; ++i)
            v = v * 10 + (presente[i].unicode() - u'0');
        return v;
    };
    const int dia = numero(0, 2);
    const int mes = numero(2, 2);
    int ano = numero(4, largura - 4);
    // The pivot is 69: "150370" is 15 March 1970, while "150369" is 15 March 2069.
    if (!AAnoCom4)
        ano += ano > 69 ? 1900 : 2000;
    // Digits alone do not make a date: "310224" passes the checks above, but 31 February makes the
    // QDate invalid.
    const QDate data(ano, mes, dia);
    if (!data.isValid() || ano < 1)
        throw EkxCobranca::ComValorLido("'%s' não é uma data válida", {presente.toString()}, 0);
    return kxDataHora(data);
}

namespace kxCNAB {

TLayoutArquivo LayoutDoRetorno(qsizetype ATamanho)
{
    if (ATamanho == 400)
        return laCNAB400;
    return ATamanho >= 143 && ATamanho <= 240 ? laCNAB240 : laOutro;
}

void IniciarRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno)
{
    ACobranca.Titulos().Clear();
    // The source moves only if it has read nothing yet, so one that already stands on its first
    // record does not lose it.
    if (ARetorno.Linha() == 0 && !ARetorno.ProximoRegistro())
        throw EkxCobranca(QString::fromUtf8(kxMensagensCNAB::RetornoVazio));
}

void IniciarRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno, TLayoutArquivo ALayout, const char *AMensagem)
{
    IniciarRetorno(ACobranca, ARetorno);
    if (LayoutDoRetorno(ARetorno.Tamanho()) != ALayout) {
        // Set before the throw, so that the collection no longer shows the layout of an earlier
        // reading when the file is refused.
        ACobranca.LayoutArquivo = laOutro;
        throw EkxCobranca::Formatada(AMensagem, {QString::number(ARetorno.Tamanho())});
    }
    ACobranca.LayoutArquivo = ALayout;
    ARetorno.DefinirLargura(ALayout == laCNAB240 ? 240 : 400);
}

EkxCobranca TipoInvalido(const TkxRetornoCNAB &ARetorno, QChar ATipo, int APosicao)
{
    return EkxCobranca::ComValorLido(kxMensagensCNAB::TipoDeRegistroInvalido,
                                     {QString::number(ARetorno.Linha()), QString(ATipo), QString::number(APosicao)}, 1);
}

// The order of the tests decides which refusal is given. A blank line is only noted, and becomes
// an error once a record with content follows it; several blank lines at the end are therefore
// accepted.
QChar TipoDoRegistro(const TkxRetornoCNAB &ARetorno, int APosicao, QStringView ATipos, TkxFimDoRetorno &AFim)
{
    const QString &registro = ARetorno.Registro();
    if (std::all_of(registro.begin(), registro.end(), [](QChar c) { return c == u' '; })) {
        if (AFim.linhaEmBranco == 0)
            AFim.linhaEmBranco = ARetorno.Linha();
        return QLatin1Char(' ');
    }
    if (AFim.linhaEmBranco > 0)
        throw EkxCobranca::Formatada(kxMensagensCNAB::LinhaEmBranco, {QString::number(AFim.linhaEmBranco)});
    const QString linha = QString::number(ARetorno.Linha());
    const QChar tipo = TkxLeitorCNAB(registro, ARetorno.Largura()).Caractere(APosicao);
    // Tested before the trailer, so a second file appended after a complete one is reported as a
    // second header and not as a record after the trailer.
    if (tipo == u'0')
        throw EkxCobranca::Formatada(kxMensagensCNAB::SegundoCabecalho, {linha});
    if (AFim.trailer > 0)
        throw EkxCobranca::Formatada(kxMensagensCNAB::DepoisDoTrailer, {linha, QString::number(AFim.trailer)});
    if (!ATipos.contains(tipo))
        throw TipoInvalido(ARetorno, tipo, APosicao);
    if (tipo == u'9')
        AFim.trailer = ARetorno.Linha();
    // Reached only by records that passed every test. The count starts at 1 for the header, so the
    // first record after it makes it 2, the sequence number that record must carry.
    AFim.ultimoRegistro = ARetorno.Linha();
    ++AFim.registros;
    return tipo;
}

// For 12 in six positions the characters compared from the right are 2, 1, 0, 0, 0, 0. Positions
// missing from a short record read as blanks and never match.
void ExigirContagem(const TkxRetornoCNAB &ARetorno, int ADe, qint64 AEsperado, const char *AMensagem, int ADigitos)
{
    // Compared as banks write it, with zeros on the left, digit by digit
    // from the last: it is read for every record.
    const TkxLeitorCNAB registro(ARetorno.Registro(), ARetorno.Largura());
    const int ate = ADe + ADigitos - 1;
    qint64 resto = AEsperado;
    bool igual = true;
    for (int p = ate; igual && p >= ADe; --p, resto /= 10)
        igual = registro.Caractere(p).unicode() == u'0' + resto % 10;
    // A remainder means the expected number has more digits than the field: 1000000 against
    // "000000" matches in all six positions, but leaves 1 and is refused.
    if (!igual || resto > 0)
        throw EkxCobranca::ComValorLido(AMensagem,
                                        {QString::number(ARetorno.Linha()), registro.Texto(ADe, ate),
                                         QString::number(AEsperado).rightJustified(ADigitos, u'0')},
                                        1);
}

void ExigirTrailer(const TkxRetornoCNAB &ARetorno, const TkxFimDoRetorno &AFim)
{
    // Records after the trailer were refused: with one, it is the last.
    if (ARetorno.ExigeTrailer() && AFim.trailer == 0)
        throw EkxCobranca::Formatada(kxMensagensCNAB::SemTrailer, {QString::number(AFim.ultimoRegistro)});
}

namespace {

// The titles of a 400-position return: the detail with what the header gave.
class TkxTitulos400 final : public TkxTitulosLidos
{
public:
    TkxTitulos400(const TkxRetornoCNAB400 &ALeiaute, const QString &ANomeCedente, const QString &ABanco)
        : FLeiaute(ALeiaute), FNomeCedente(ANomeCedente), FBanco(ABanco)
    {
    }

    // Writes only into the title it is given, from the record and the header values kept by the
    // object. A field that does not convert throws midway and leaves the title partly filled.
    void Preencher(QStringView ADetalhe, QStringView, TkxTitulo &t) const override
    {
        const TkxLeitorCNAB d(ADetalhe, 400);
        TkxCedente &cedente = *t.Cedente();
        cedente.Nome = FNomeCedente;
        cedente.ContaBancaria()->Banco()->SetCodigo(FBanco);
        cedente.TipoInscricao = kxInscricaoLida(d.Texto(2, 3), "01", "02");
        cedente.NumeroCPFCGC = d.Texto(4, 17);
        cedente.ContaBancaria()->CodigoAgencia = d.Texto(18, 21);
        t.SeuNumero = d.Texto(38, 62);
        FLeiaute.Detalhe(d, t);
        t.ValorDocumento = d.Valor(153, 165);
        t.ValorDespesaCobranca = d.Valor(176, 188);
        t.ValorIOF = d.Valor(215, 227);
        t.ValorAbatimento = d.Valor(228, 240);
        t.ValorDesconto = d.Valor(241, 253);
        t.ValorMoraJuros = d.Valor(267, 279);
        // Blanks around the digits are accepted in this amount, unlike the others, but a wholly
        // blank field is still refused.
        t.ValorOutrosCreditos = d.Valor(280, 292, true);
        t.DataCredito = d.DataDDMMAA(FLeiaute.DataCredito, FLeiaute.DataCredito + 5);
        t.Sacado()->Nome = d.Texto(325, 354);
    }

private:
    TkxRetornoCNAB400 FLeiaute;
    QString FNomeCedente;
    QString FBanco;
};

} // namespace

// The source must stand on the header when this is called. A refusal further on leaves the
// collection without titles, though the file's date and number may already be set.
void LerRetorno400(const TkxRegraBanco &ABanco, TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno,
                   const TkxRetornoCNAB400 &ALeiaute)
{
    ARetorno.DefinirLargura(400);
    // The reader only views the current record, so everything needed from the header is taken
    // before ProximoRegistro moves on.
    const TkxLeitorCNAB header(ARetorno.Registro(), 400);
    if (header.Texto(1, 19) != QLatin1String("02RETORNO01COBRANCA"))
        throw EkxCobranca(ACobranca.NomeArquivo + QString::fromUtf8(ALeiaute.NaoERetorno));
    const QString banco = header.Texto(77, 79);
    if (banco != ABanco.Codigo())
        throw EkxCobranca::Formatada(kxMensagensCNAB::RetornoDeOutroBanco, {ABanco.Codigo(), ABanco.GetNomeBanco()});
    // A file of another layout was refused as such; from the header on,
    // every record ends with its sequence number.
    ARetorno.DefinirLargura(400, true);
    ExigirContagem(ARetorno, 395, 1, kxMensagensCNAB::NumeroSequencialErrado);
    LerCampos(ARetorno, [&] {
        ACobranca.DataArquivo = header.DataDDMMAA(95, 100);
        ACobranca.NumeroArquivo = int(header.Inteiro(ALeiaute.NumeroArquivo, ALeiaute.NumeroArquivo + 4, true));
    });

    // Every detail is read in full into a work title as it comes; the
    // collection gets the titles only when all of them were read.
    auto lidos = std::make_unique<TkxTitulos400>(ALeiaute, header.Aparado(47, 76), banco);
    // One title is filled again for each detail. It serves to prove that the record converts; what
    // goes to the list is the record itself.
    TkxTitulo trabalho;
    // Must be created while the source is still on the header, as it takes that line as the last
    // record read.
    TkxFimDoRetorno fim(ARetorno);
    while (ARetorno.ProximoRegistro()) {
        const QChar tipo = TipoDoRegistro(ARetorno, 1, u"123456789", fim);
        if (tipo == u' ')
            continue;
        // Comes after TipoDoRegistro, which has just counted this record, and before the type is
        // filtered, because the records passed over take a sequence number too.
        ExigirContagem(ARetorno, 395, fim.registros, kxMensagensCNAB::NumeroSequencialErrado);
        if (tipo != u'1')
            continue;
        const QString &registro = ARetorno.Registro();
        // The conversion is tried before Guardar, so a record with a bad field is never added, and
        // the error names its line while the source still stands on it.
        LerCampos(ARetorno, [&] { lidos->Preencher(registro, {}, trabalho); });
        lidos->Guardar(registro);
    }
    ExigirTrailer(ARetorno, fim);
    // Ownership of the list passes to the collection here, after the trailer check, so a file that
    // was cut short delivers no titles.
    ACobranca.Titulos().Receber(std::move(lidos));
}

} // namespace kxCNAB
