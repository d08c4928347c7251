/*
 * Builds the fixed-width lines of a remittance by chaining field writers on one record, with
 * helpers for the remittance around them. The writers get their destination from Posicionar,
 * directly or through another writer, and it moves FProxima past the field. Texto closes the chain
 * and releases the line only when FProxima has passed the last position. Wrong positions and
 * refused values both travel as EkxCobranca, so DoTitulo can add the title's numbers to either.
 */
#include "kxRegistroCNAB.h"

#include "kxMensagensCNAB.h"
#include "kxboleto/kxCobranca.h"
#include "kxboleto/kxErro.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxRotinas.h"
#include "kxboleto/kxTitulo.h"
#include "kxboleto/kxTituloList.h"

#include <core/Citacao.h>

#include <cmath>
#include <cstring>

namespace {

[[noreturn]] void FalhaDeLayout(const QString &AMotivo)
{
    throw EkxCobranca(QStringLiteral("Registro de arquivo remessa mal formado: ") + AMotivo);
}

QDate DataDoCampo(TkxDataHora AData)
{
    // Stops NaN, infinities and huge day numbers before kxData converts them. The bound is
    // deliberately loose: 31/12/9999 is day 2958465, and the year test below settles the days
    // between that and 3000000.
    if (!std::isfinite(AData) || std::fabs(AData) > 3.0e6)
        throw EkxCobranca::Formatada("Data fora dos limites do arquivo remessa: %s", {QString::number(AData)});
    const QDate data = kxData(AData);
    if (data.year() < 1 || data.year() > 9999)
        throw EkxCobranca::Formatada("Data fora dos limites do arquivo remessa: %s", {QString::number(AData)});
    return data;
}

// The n rightmost decimal digits of a non-negative number, zero-filled.
void Digitos(QChar *ASaida, int n, quint64 AValor)
{
    // Fills from the right, so 42 in five positions gives "00042" and 2025 in two gives "25".
    // Higher digits are dropped silently; a caller that must not lose them checks first, as Valor
    // does.
    for (int i = n - 1; i >= 0; --i) {
        ASaida[i] = QChar(u'0' + int(AValor % 10));
        AValor /= 10;
    }
}

int QuantosDigitos(quint64 AValor)
{
    // Starts at 1 because zero still takes one digit.
    int n = 1;
    while (AValor >= 10) {
        AValor /= 10;
        ++n;
    }
    return n;
}

} // namespace

// Starts out blank, but blanks do not count as written: an unused stretch still needs Brancos, or
// Texto refuses the record.
TkxRegistroCNAB::TkxRegistroCNAB(int ATamanho) : FTexto(ATamanho, QLatin1Char(' ')) {}

QChar *TkxRegistroCNAB::Posicionar(int ADe, int AAte)
{
    if (ADe != FProxima)
        FalhaDeLayout(QStringLiteral("o campo %1-%2 não segue a posição %3").arg(ADe).arg(AAte).arg(FProxima));
    if (AAte < ADe || AAte > FTexto.size())
        FalhaDeLayout(QStringLiteral("posições %1-%2 fora do registro").arg(ADe).arg(AAte));
    // The next field must start here. Both checks come first, so a refused field leaves the
    // position unchanged.
    FProxima = AAte + 1;
    return FTexto.data() + (ADe - 1);
}

TkxRegistroCNAB &TkxRegistroCNAB::Campo(int ADe, int AAte, const QString &AValor)
{
    // The copy below writes as many characters as the value has, so a longer one would run over
    // the next field or past the record.
    if (AValor.size() != AAte - ADe + 1)
        FalhaDeLayout(QStringLiteral("o campo %1-%2 recebeu %3 caracteres").arg(ADe).arg(AAte).arg(AValor.size()));
    std::copy(AValor.begin(), AValor.end(), Posicionar(ADe, AAte));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::Literal(int ADe, int AAte, const char *ATexto)
{
    const int largura = AAte - ADe + 1;
    if (int(std::strlen(ATexto)) != largura)
        FalhaDeLayout(QStringLiteral("o campo %1-%2 recebeu '%3'").arg(ADe).arg(AAte).arg(QLatin1String(ATexto)));
    QChar *saida = Posicionar(ADe, AAte);
    // Copies byte by byte, so the text must be ASCII: a UTF-8 accent would count as two characters
    // and be refused by Texto.
    for (int i = 0; i < largura; ++i)
        saida[i] = QLatin1Char(ATexto[i]);
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::A(int ADe, int AAte, const QString &AValor)
{
    // The last two arguments choose the alignment and the filler; N, A0 and NB differ from this
    // writer only in them.
    FormatarCampoEm(Posicionar(ADe, AAte), AValor, AAte - ADe + 1, true, QLatin1Char(' '));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::N(int ADe, int AAte, const QString &AValor)
{
    FormatarCampoEm(Posicionar(ADe, AAte), AValor, AAte - ADe + 1, false, QLatin1Char('0'));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::A0(int ADe, int AAte, const QString &AValor)
{
    FormatarCampoEm(Posicionar(ADe, AAte), AValor, AAte - ADe + 1, true, QLatin1Char('0'));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::NB(int ADe, int AAte, const QString &AValor)
{
    FormatarCampoEm(Posicionar(ADe, AAte), AValor, AAte - ADe + 1, false, QLatin1Char(' '));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::Brancos(int ADe, int AAte)
{
    std::fill_n(Posicionar(ADe, AAte), AAte - ADe + 1, QLatin1Char(' '));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::Zeros(int ADe, int AAte)
{
    std::fill_n(Posicionar(ADe, AAte), AAte - ADe + 1, QLatin1Char('0'));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::Numero(int ADe, int AAte, qint64 AValor)
{
    // Without this, the unsigned conversion would turn -1 into 18446744073709551615, and a
    // six-position field would read "551615".
    if (AValor < 0)
        throw EkxCobranca::Formatada("Número negativo não cabe no arquivo remessa: %s", {QString::number(AValor)});
    // N(n): only the rightmost digits of a longer number remain.
    Digitos(Posicionar(ADe, AAte), AAte - ADe + 1, quint64(AValor));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::Data(int ADe, int AAte, TkxDataHora AData, int ADigitosAno, const char *APadrao)
{
    const QDate d = DataDoCampo(AData);
    // The digits written depend on ADigitosAno, not on the field, so the two must agree. 5 March
    // 2025 gives "050325" with two year digits and "05032025" with four.
    if (AAte - ADe + 1 != 4 + ADigitosAno)
        FalhaDeLayout(QStringLiteral("data %1 em %2-%3").arg(QLatin1String(APadrao)).arg(ADe).arg(AAte));
    QChar *saida = Posicionar(ADe, AAte);
    Digitos(saida, 2, quint64(d.day()));
    Digitos(saida + 2, 2, quint64(d.month()));
    // Digitos keeps the rightmost digits: the two-digit year.
    Digitos(saida + 4, ADigitosAno, quint64(d.year()));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::DDMMAA(int ADe, int AAte, TkxDataHora AData)
{
    return Data(ADe, AAte, AData, 2, "ddmmyy");
}

TkxRegistroCNAB &TkxRegistroCNAB::DDMMAAAA(int ADe, int AAte, TkxDataHora AData)
{
    return Data(ADe, AAte, AData, 4, "ddmmyyyy");
}

TkxRegistroCNAB &TkxRegistroCNAB::DDMMAAOuZeros(int ADe, int AAte, TkxDataHora AData)
{
    // Only exactly 0 counts as not set. Without this test it would be written as "301299".
    return AData == 0 ? Zeros(ADe, AAte) : DDMMAA(ADe, AAte, AData);
}

TkxRegistroCNAB &TkxRegistroCNAB::DDMMAAAAOuZeros(int ADe, int AAte, TkxDataHora AData)
{
    return AData == 0 ? Zeros(ADe, AAte) : DDMMAAAA(ADe, AAte, AData);
}

TkxRegistroCNAB &TkxRegistroCNAB::HHMMSS(int ADe, int AAte, TkxDataHora AData)
{
    // Called only for its refusal of values out of range; the date itself is not used.
    DataDoCampo(AData);
    if (AAte - ADe + 1 != 6)
        FalhaDeLayout(QStringLiteral("hora hhmmss em %1-%2").arg(ADe).arg(AAte));
    const QTime hora = kxHora(AData);
    QChar *saida = Posicionar(ADe, AAte);
    Digitos(saida, 2, quint64(hora.hour()));
    Digitos(saida + 2, 2, quint64(hora.minute()));
    Digitos(saida + 4, 2, quint64(hora.second()));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::Valor(int ADe, int AAte, const TkxValor &AValor)
{
    const qint64 centavos = AValor.CentavosArredondados();
    const int largura = AAte - ADe + 1;
    // Unlike Numero, an amount is never shortened, since losing its leading digits would change
    // it. 1234.56 is 123456 cents: 13 positions give "0000000123456", while 5 positions refuse its
    // six digits.
    if (centavos < 0 || QuantosDigitos(quint64(centavos)) > largura)
        throw EkxCobranca::Formatada("Valor fora dos limites do arquivo remessa: %s centavos (até %s dígitos)",
                                     {QString::number(centavos), QString::number(largura)});
    Digitos(Posicionar(ADe, AAte), largura, quint64(centavos));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::SemMascara(int ADe, int AAte, const QString &AValor, const char *ACampo,
                                              bool ALetras, bool AAlinharEsquerda)
{
    const QString valor = kxSemMascara(AValor);
    const QString campo = QString::fromUtf8(ACampo);
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        // Plain ranges accept ASCII only, so accented letters and digits of other scripts are
        // refused. Letters pass only when ALetras is set.
        if ((c >= u'0' && c <= u'9') || (ALetras && letra))
            continue;
        // A character outside the basic plane takes two UTF-16 units; both go into the message so
        // that it shows the whole character.
        const qsizetype tamanho = c.isHighSurrogate() && i + 1 < valor.size() && valor.at(i + 1).isLowSurrogate() ? 2 : 1;
        throw EkxCobranca::ComValorLido(kxMensagensCNAB::CaractereNoCampo,
                                        {campo, AValor, zorva::core::citarVisivel(valor.mid(i, tamanho))}, 1);
    }
    const int largura = AAte - ADe + 1;
    // A number's zeros on the left are filling, not digits: the bank's
    // CNAB240 return carries a CPF or CNPJ in 15 positions.
    qsizetype inicio = 0;
    // Drops zeros only while the value is too long: "000012345678901" in 14 positions loses one
    // zero and becomes "00012345678901". Left-aligned values keep theirs, because a postal code's
    // leading zero is significant.
    while (!AAlinharEsquerda && valor.size() - inicio > largura && valor.at(inicio) == u'0')
        ++inicio;
    if (valor.size() - inicio > largura)
        throw EkxCobranca::ComValorLido(kxMensagensCNAB::LongoParaOCampo,
                                        {campo, AValor, QString::number(valor.size()), QString::number(largura)}, 1);
    FormatarCampoEm(Posicionar(ADe, AAte), QStringView(valor).sliced(inicio), largura, AAlinharEsquerda,
                    QLatin1Char('0'));
    return *this;
}

TkxRegistroCNAB &TkxRegistroCNAB::Inscricao(int ADe, int AAte, const QString &AValor, const char *ACampo)
{
    // Letters allowed, aligned right: surplus zeros on the left may go.
    return SemMascara(ADe, AAte, AValor, ACampo, true, false);
}

TkxRegistroCNAB &TkxRegistroCNAB::CEP(int ADe, int AAte, const QString &AValor, const char *ACampo)
{
    // Digits only, aligned left: "01310" is completed to "01310000".
    return SemMascara(ADe, AAte, AValor, ACampo, false, true);
}

TkxRegistroCNAB &TkxRegistroCNAB::Endereco(int ADe, int ALarguraBairro, const TkxPessoa &APessoa,
                                           const char *ACampoCEP)
{
    const TkxEndereco &e = *APessoa.Endereco();
    // The later positions derive from ADe and the district's width. With ADe 74 and a width of 15,
    // the district starts at 114, the postal code at 129, the city at 137 and the state at 152.
    const int bairro = ADe + 40;
    const int cep = bairro + ALarguraBairro;
    return A(ADe, bairro - 1, e.Rua + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') + e.Complemento)
        .A(bairro, cep - 1, e.Bairro)
        .CEP(cep, cep + 7, e.CEP(), ACampoCEP)
        .A(cep + 8, cep + 22, e.Cidade)
        .NB(cep + 23, cep + 24, e.Estado());
}

QString TkxRegistroCNAB::Texto() const
{
    // A complete 400-position record leaves FProxima at 401; a smaller value means the layout
    // stopped early.
    if (FProxima != FTexto.size() + 1)
        FalhaDeLayout(QStringLiteral("a posição %1 ficou sem campo").arg(FProxima));
    for (QChar c : FTexto) {
        if (c < QLatin1Char(' ') || c > QLatin1Char('~'))
            FalhaDeLayout(QStringLiteral("caractere fora do ASCII (%1)").arg(c.unicode()));
    }
    return FTexto;
}

namespace kxCNAB {

QString DoTitulo(const TkxTitulo &ATitulo, const std::function<QString()> &ARegistro)
{
    // Only EkxCobranca is caught; other exceptions pass through unchanged.
    try {
        return ARegistro();
    } catch (const EkxCobranca &e) {
        throw EkxCobranca::Formatada(kxMensagensCNAB::CampoDoTitulo,
                                     {e.Mensagem(), ATitulo.NossoNumero, ATitulo.SeuNumero});
    }
}

QString N(const QString &AValor, int n)
{
    return FormatarCampo(AValor, n, false, QLatin1Char('0'));
}

bool DoBanco(const TkxTitulo &ATitulo, const QString &ACodigo)
{
    // Padding lets an account stored with code "1" match "001". ACodigo is compared as given, so
    // it must already have three characters.
    return N(ATitulo.Cedente()->ContaBancaria()->Banco()->Codigo(), 3) == ACodigo;
}

const TkxTituloList &TitulosDaRemessa(const TkxCobranca &ACobranca)
{
    const TkxTituloList &titulos = ACobranca.Titulos();
    if (titulos.Count() == 0)
        throw EkxCobranca(QString::fromUtf8(kxMensagensCNAB::SemTitulos));
    return titulos;
}

void ExigirDoBanco400(const TkxTitulo &ATitulo, const TkxRegraBanco &ABanco, const QString &ACodigo)
{
    if (!DoBanco(ATitulo, ACodigo))
        throw EkxCobranca::Formatada(kxMensagensCNAB::TituloDeOutroBanco, {ACodigo, ABanco.GetNomeBanco()});
}

QString Trailer400(int ATitulos)
{
    // The 2 stands for the header and the trailer itself: with 3 titles the trailer is record 5
    // and ends in "000005".
    return TkxRegistroCNAB(400).Literal(1, 1, "9").Brancos(2, 394).Numero(395, 400, ATitulos + 2).Texto();
}

} // namespace kxCNAB
