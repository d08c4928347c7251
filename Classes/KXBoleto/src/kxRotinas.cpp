/*
 * Works out check digits and date factors, and shapes text into the fixed-width fields and masks
 * of bank documents. The check digit functions take their digits through kxDigito, so a character
 * outside 0 to 9 ends them with an exception. FormatarCampo only allocates; FormatarCampoEm trims,
 * cuts, converts and fills. Nothing is shared between calls except constant tables.
 */
#include "kxboleto/kxRotinas.h"

#include "kxboleto/kxErro.h"

#include "data/FormatFloat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// Sum of digit x weight, walking from the right with weights 2..APesoMaximo.
int SomaModulo11(QStringView AValor, int APesoMaximo)
{
    // For "1234" with a highest weight of 9 the sum is 4x2 + 3x3 + 2x4 + 1x5 = 30. With a highest
    // weight of 3 the weights run 2, 3, 2, 3 and the sum is 24. An empty text sums to 0.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = AValor.size() - 1; i >= 0; --i) {
        soma += kxDigito(AValor[i]) * peso;
        peso = peso >= APesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

// A single digit as text, without formatting a number.
QString TextoDigito(int ADigito)
{
    // Holds for 0 to 9 only: a 10 would give the character after '9'. Both callers pass a digit
    // already brought into that range.
    return QString(QChar(u'0' + ADigito));
}

bool SinalPermitido(QChar c)
{
    constexpr std::string_view sinais = "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    // The range is tested before the cast, which keeps only the low byte: U+0121 would otherwise
    // pass as 0x21, the exclamation mark.
    return c.unicode() < 0x80 && sinais.find(char(c.unicode())) != std::string_view::npos;
}

bool AlfanumericoAscii(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// One character of a bank field: kept when it belongs to the 94 allowed
// characters, an accented vowel, C cedilla or N tilde becomes its base
// letter, anything else a blank.
QChar CaractereDeCampo(QChar c)
{
    if (c == QLatin1Char(' ') || AlfanumericoAscii(c) || SinalPermitido(c))
        return c;
    struct Troca { const char16_t *origem; char destino; };
    // Capitals only: a lower-case accented letter falls through to the blank, so callers
    // upper-case the character first.
    static const Troca trocas[] = {
        {u"ÀÁÂÃÄ", 'A'}, {u"Ç", 'C'}, {u"ÈÉÊË", 'E'}, {u"ÌÍÎÏ", 'I'},
        {u"Ñ", 'N'}, {u"ÒÓÔÕÖ", 'O'}, {u"ÙÚÛÜ", 'U'},
    };
    for (const Troca &troca : trocas) {
        if (QStringView(troca.origem).contains(c))
            return QLatin1Char(troca.destino);
    }
    return QLatin1Char(' ');
}

// The text without leading and trailing blanks and control characters.
QStringView ApararVisao(QStringView AValor)
{
    // A text of blanks alone ends with inicio equal to fim and gives an empty view. The view
    // points into the caller's text and must not outlive it.
    qsizetype inicio = 0;
    qsizetype fim = AValor.size();
    while (inicio < fim && AValor[inicio] <= QChar(0x20))
        ++inicio;
    while (fim > inicio && AValor[fim - 1] <= QChar(0x20))
        --fim;
    return AValor.mid(inicio, fim - inicio);
}

// Upper case of one character (never changes the length).
QChar Maiuscula(QChar c)
{
    if (c.unicode() < 0x80)
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
    // One character in, one out: the German sharp s stays as it is here, where QString::toUpper
    // would make two letters of it.
    return c.toUpper();
}

QChar AsciiMaiuscula(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

} // namespace

int kxDigito(QChar ACaractere)
{
    // A plain range test, because QChar::isDigit also accepts the digits of other scripts, for
    // which the subtraction below would give no digit value.
    if (ACaractere < QLatin1Char('0') || ACaractere > QLatin1Char('9'))
        throw EkxCobranca::ConversaoInvalida(QString(ACaractere));
    return ACaractere.unicode() - u'0';
}

QString kxAparar(const QString &AValor)
{
    const QStringView aparado = ApararVisao(AValor);
    // The view is one stretch of the original, so equal sizes mean that nothing was cut and the
    // original can be returned, sharing its data instead of copying it.
    return aparado.size() == AValor.size() ? AValor : aparado.toString();
}

QString CalcularFatorVencimento(TkxDataHora AData)
{
    // Counts whole days from 7 October 1997, which is day 0: a difference of 1.5 gives 1, and an
    // earlier date gives a negative number. NaN would pass the size comparison, hence the separate
    // test for a finite value.
    const double dias = std::trunc(AData - kxDataHora(QDate(1997, 10, 7)));
    // Only a day count that fits the integer it is written from.
    if (!std::isfinite(dias) || std::fabs(dias) > 1e15)
        throw EkxCobranca(QStringLiteral("A data de vencimento do título não é uma data válida"));
    return QString::number(qint64(dias));
}

int kxDigitoModulo10(QStringView AValor)
{
    // For "1238" the products from the right are 16, 3, 4 and 1. The 16 counts as 1 + 6, the sum
    // is 15, the remainder 5 and the digit 10 - 5 = 5.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = AValor.size() - 1; i >= 0; --i) {
        const int produto = kxDigito(AValor[i]) * peso;
        // A product is at most 9x2 = 18, so these two terms are all its digits.
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int resto = soma % 10;
    return resto == 0 ? 0 : 10 - resto;
}

int kxDigitoModulo11(QStringView AValor, int APesoMaximo)
{
    const int resto = SomaModulo11(AValor, APesoMaximo) % 11;
    // Remainders 0 and 1 would give 11 and 10, which are no single digit, so both become 0. For
    // "1234" with weights up to 9, 30 % 11 is 8 and the digit is 3.
    return resto >= 2 ? 11 - resto : 0;
}

QString Modulo10(const QString &AValor)
{
    return TextoDigito(kxDigitoModulo10(AValor));
}

QString Modulo11(const QString &AValor, int APesoMaximo, bool ARestoApenas)
{
    // The bare remainder can be 10, two characters, so it is written as a number and not through
    // TextoDigito.
    if (ARestoApenas)
        return QString::number(SomaModulo11(AValor, APesoMaximo) % 11);
    return TextoDigito(kxDigitoModulo11(AValor, APesoMaximo));
}

QString Modulo11Peso9(const QString &AValor)
{
    return Modulo11(AValor, 9, false);
}

QString Modulo11Digito(const QString &AValor, int APesoMaximo, bool ARestoApenas)
{
    // Differs from Modulo11 only for remainder 0, which gives "1" here and "0" there. Remainder 1
    // gives "0" in both, and 2 to 10 give 9 down to 1.
    const int resto = SomaModulo11(AValor, APesoMaximo) % 11;
    if (ARestoApenas)
        return QString::number(resto);
    if (resto == 0)
        return QStringLiteral("1");
    if (resto == 1)
        return QStringLiteral("0");
    return QString::number(11 - resto);
}

QString Modulo10Pesos(const QString &AValor)
{
    // The weights are matched from the left, so the first character counts for nothing and a short
    // text needs its leading zeros. For "0124" the sum is 0 + 1x1 + 2x9 + 4x7 = 47, and the result
    // is the remainder itself, 7.
    static const QString pesos = QStringLiteral("019731973197319731973");
    // Keeps the index into the weights within their length in the loop below.
    if (AValor.size() > pesos.size())
        throw EkxCobranca::Formatada("O texto '%s' excede os 21 dígitos do cálculo com pesos", {AValor});
    int soma = 0;
    for (qsizetype i = 0; i < AValor.size(); ++i)
        soma += kxDigito(AValor.at(i)) * kxDigito(pesos.at(i));
    return QString::number(soma % 10);
}

QString FormatarCampo(const QString &AValor, int ATamanho, bool AAlinharEsquerda, QChar APreenchimento)
{
    if (ATamanho <= 0)
        return QString();
    // One allocation: the field is written straight into the result.
    QString resultado(ATamanho, Qt::Uninitialized);
    // The new string holds no defined characters yet. This call writes every one of them, since
    // text and filling together always make ATamanho.
    FormatarCampoEm(resultado.data(), AValor, ATamanho, AAlinharEsquerda, APreenchimento);
    return resultado;
}

void FormatarCampoEm(QChar *ADestino, QStringView AValor, int ATamanho, bool AAlinharEsquerda, QChar APreenchimento)
{
    // ADestino needs room for ATamanho characters; no terminator is written after them.
    if (ATamanho <= 0)
        return;
    // What each ASCII character becomes in a bank field, looked up once.
    static const auto ascii = [] {
        std::array<char16_t, 0x80> tabela{};
        // The character is upper-cased before it is reduced, because the accent table knows
        // capitals only. The outer call leaves the base letters as they are.
        for (char16_t c = 0; c < 0x80; ++c)
            tabela[c] = AsciiMaiuscula(CaractereDeCampo(Maiuscula(QChar(c)))).unicode();
        return tabela;
    }();
    // A filling that is neither an ASCII letter nor a digit becomes a blank: '*' fills with
    // blanks, 'x' with 'X'.
    const QChar preenchimento = AsciiMaiuscula(AlfanumericoAscii(APreenchimento) ? APreenchimento : QLatin1Char(' '));

    // Upper case never turns a character into a blank or a control
    // character, so the blanks can be trimmed on the original text.
    const QStringView texto = ApararVisao(AValor);
    qsizetype inicio = 0;
    qsizetype tamanho = texto.size();
    // A text too long loses its start when aligned right and its end when aligned left: "12345" in
    // three positions gives "345" or "123".
    if (tamanho > ATamanho) {
        if (!AAlinharEsquerda)
            inicio = tamanho - ATamanho;
        tamanho = ATamanho;
    }

    // The kept characters, each upper-cased and reduced to the characters a
    // bank field allows, and the filling.
    QChar *saida = ADestino;
    const qsizetype enchimento = ATamanho - tamanho;
    if (!AAlinharEsquerda) {
        std::fill_n(saida, enchimento, preenchimento);
        saida += enchimento;
    }
    for (qsizetype i = 0; i < tamanho; ++i) {
        const QChar c = texto[inicio + i];
        *saida++ = c.unicode() < 0x80 ? QChar(ascii[c.unicode()]) : AsciiMaiuscula(CaractereDeCampo(Maiuscula(c)));
    }
    if (AAlinharEsquerda)
        std::fill_n(saida, enchimento, preenchimento);
}

QString FormatarMascara(const QString &AMascara, const QString &AValor)
{
    // The parts are the pattern, one that is not used here, and the character for empty places.
    // The split comes first, so a semicolon cannot be a literal of the pattern, not even after a
    // backslash.
    const QStringList campos = AMascara.split(QLatin1Char(';'));
    const QString padrao = campos.value(0);
    const QString campoBranco = campos.value(2);
    const QChar branco = campoBranco.isEmpty() ? QLatin1Char(' ') : campoBranco.at(0);

    // The pattern as a sequence of elements: a placeholder (null char) or a literal.
    QList<QChar> elementos;
    bool aDireita = false;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        // An exclamation mark anywhere in the pattern turns on filling from the right and adds no
        // element. A backslash makes the next character a literal; as the last character it stands
        // for itself.
        const QChar c = padrao.at(i);
        if (c == QLatin1Char('!'))
            aDireita = true;
        else if (c == QLatin1Char('\\') && i + 1 < padrao.size())
            elementos.append(padrao.at(++i));
        else if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            elementos.append(QChar());
        else
            elementos.append(c);
    }

    QString resultado;
    // Filling from the left, "00.00" turns "1234" into "12.34". Characters beyond the last
    // placeholder are appended, so "123456" gives "12.3456".
    if (!aDireita) {
        qsizetype v = 0;
        for (QChar e : elementos) {
            if (!e.isNull())
                resultado += e;
            else
                resultado += v < AValor.size() ? AValor.at(v++) : branco;
        }
        return resultado + AValor.mid(v);
    }
    // Filling from the right, "!00.00" turns "123" into " 1.23" with a blank for the empty place,
    // and "12345" into "123.45".
    qsizetype v = AValor.size() - 1;
    for (qsizetype i = elementos.size() - 1; i >= 0; --i) {
        const QChar e = elementos.at(i);
        if (!e.isNull())
            resultado.prepend(e);
        else
            resultado.prepend(v >= 0 ? AValor.at(v--) : branco);
    }
    // Once the whole value is used v is -1, and left(0) adds nothing.
    return AValor.left(v + 1) + resultado;
}

QString RemoverZerosEsquerda(const QString &AValor)
{
    // Everything before the first minus sign or digit from 1 to 9 is dropped, not zeros alone:
    // "00A12" gives "12". "-005" stays whole, and "000" gives an empty text.
    for (qsizetype i = 0; i < AValor.size(); ++i) {
        const QChar c = AValor.at(i);
        if (c == QLatin1Char('-') || (c >= QLatin1Char('1') && c <= QLatin1Char('9')))
            return AValor.mid(i);
    }
    return QString();
}

QString kxSemMascara(const QString &AValor)
{
    QString resultado = AValor;
    // Letters and other signs stay: "12.AB/01-3" becomes "12AB013".
    resultado.removeIf([](QChar c) { return c == u'.' || c == u'/' || c == u'-' || c.isSpace(); });
    return resultado;
}

QString kxFormatarValor(const TkxValor &AValor)
{
    const qint64 v = AValor.DezMilesimos();
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 absoluto = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    // The sign is written apart, since an amount between -1 and 0 has a whole part of 0 that
    // cannot carry it. The fraction is padded to four digits, so a remainder of 50 reads 0050.
    const QString texto = QStringLiteral("%1%2.%3")
                              .arg(v < 0 ? QStringLiteral("-") : QString())
                              .arg(absoluto / TkxValor::Escala)
                              .arg(absoluto % TkxValor::Escala, 4, 10, QLatin1Char('0'));
    return zorva::data::formatDecimal(QStringLiteral("#,##0.00"), texto);
}
