#include "kxboleto/kxCobCodBar.h"

#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxErro.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxRotinas.h"
#include "kxboleto/kxTitulo.h"

#include <algorithm>
#include <cmath>

namespace {

// Ten digits of cents fit amounts below 100.000.000,00.
constexpr qint64 CentavosLimite = Q_INT64_C(10000000000);

const QDate InicioFatorVencimento(1997, 10, 7);
// The last day a slip can fall due on: beyond it a date is a typing or
// conversion fault, not a due date (the calendar's four-digit years end there).
const QDate FimVencimento(9999, 12, 31);

// The factor as a number: 0 without a due date, 1000-9999 otherwise.
int NumeroFatorVencimento(double ADataVencimento)
{
    if (ADataVencimento == 0)
        return 0;
    if (!std::isfinite(ADataVencimento) || ADataVencimento > kxDataHora(FimVencimento))
        throw EkxCobranca(QStringLiteral("A data de vencimento do título não é uma data válida "
                                         "para o código de barras (após %1)")
                              .arg(FimVencimento.toString(u"dd/MM/yyyy")));
    // The factor counts from 1997-10-07; an earlier date (a mistyped year,
    // most often) has no factor, and its last four digits would print as a
    // plausible but wrong due date.
    if (ADataVencimento < kxDataHora(InicioFatorVencimento))
        throw EkxCobranca::Formatada("A data de vencimento %s é anterior a %s, início do fator de vencimento do "
                                     "código de barras",
                                     {kxData(ADataVencimento).toString(u"dd/MM/yyyy"),
                                      InicioFatorVencimento.toString(u"dd/MM/yyyy")});
    const qint64 n = qint64(std::trunc(ADataVencimento - kxDataHora(InicioFatorVencimento)));
    return n >= 10000 ? int((n - 10000) % 9000 + 1000) : int(n);
}

// Writes n as exactly ALargura decimal digits, zeros on the left.
QChar *Digitos(QChar *ASaida, qint64 n, int ALargura)
{
    for (int i = ALargura - 1; i >= 0; --i, n /= 10)
        ASaida[i] = QChar(u'0' + int(n % 10));
    return ASaida + ALargura;
}

QChar *Copiar(QChar *ASaida, QStringView ATexto)
{
    return std::copy(ATexto.begin(), ATexto.end(), ASaida);
}

} // namespace

QString TkxCobCodBar::FatorVencimento(double ADataVencimento)
{
    QString fator(4, Qt::Uninitialized);
    Digitos(fator.data(), NumeroFatorVencimento(ADataVencimento), 4);
    return fator;
}

std::unique_ptr<TkxCobCodBar> TkxCobCodBar::DoTitulo(TkxTitulo &ATitulo)
{
    const QString banco = ATitulo.CodigoBanco();
    const int fator = NumeroFatorVencimento(ATitulo.DataVencimento);

    if (ATitulo.ValorDocumento < TkxValor() || ATitulo.ValorDocumento.CentavosArredondados() >= CentavosLimite)
        throw EkxCobranca::Formatada("O valor do título não cabe no código de barras do banco %s: "
                                     "o valor deve estar entre 0,00 e 99.999.999,99",
                                     {banco});
    const qint64 centavos = ATitulo.ValorDocumento.CentavosArredondados();

    const TkxRegraBanco &regra = kxRegraDoBanco(banco, kxMensagens::BoletosIndisponiveis);
    const QString campoLivre = regra.GetCampoLivreCodigoBarra(ATitulo);

    // bank (3) + currency 9 + check digit + factor (4) + amount (10) + free field (25)
    auto codigo = std::make_unique<TkxCobCodBar>();
    codigo->Codigo = QString(5 + 4 + 10 + campoLivre.size(), Qt::Uninitialized);
    QChar *saida = Copiar(codigo->Codigo.data(), banco);
    *saida++ = QLatin1Char('9');
    QChar *const digito = saida++;
    saida = Digitos(saida, fator, 4);
    saida = Digitos(saida, centavos, 10);
    Copiar(saida, campoLivre);

    // The check digit covers the other 43 digits; 0 is written as 1.
    const QStringView codigoSemDigito = codigo->Codigo;
    int soma = 0;
    int peso = 2;
    for (qsizetype i = codigoSemDigito.size() - 1; i >= 0; --i) {
        if (i == 4)
            continue;
        soma += kxDigito(codigoSemDigito[i]) * peso;
        peso = peso >= 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    *digito = QChar(u'0' + (resto >= 2 ? 11 - resto : 1));

    // Every rule's free field is 25 digits; a rule fed with values it cannot
    // format must not leave a code that scans but pays to the wrong place.
    if (codigo->Codigo.size() != 44)
        throw EkxCobranca::Formatada("O código de barras do banco %s não tem 44 dígitos: %s", {banco, codigo->Codigo});

    ATitulo.ChaveASBACE = banco == QLatin1String("021") ? campoLivre : QString();
    return codigo;
}

QString TkxCobCodBar::LinhaDigitavel() const
{
    // "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV"
    const QStringView codigo = Codigo;
    QString linha(54, Qt::Uninitialized);
    QChar *saida = linha.data();
    const auto grupo = [&](QStringView digitos, int antesDoPonto) {
        saida = Copiar(saida, digitos.left(antesDoPonto));
        *saida++ = QLatin1Char('.');
        saida = Copiar(saida, digitos.mid(antesDoPonto));
        *saida++ = QChar(u'0' + kxDigitoModulo10(digitos));
        *saida++ = QLatin1Char(' ');
    };
    QChar primeiro[9];
    std::copy_n(codigo.begin(), 4, primeiro);
    std::copy_n(codigo.begin() + 19, 5, primeiro + 4);
    grupo(QStringView(primeiro, 9), 5);
    grupo(codigo.mid(24, 10), 5);
    grupo(codigo.mid(34, 10), 5);
    *saida++ = codigo[4];
    *saida++ = QLatin1Char(' ');
    Copiar(saida, codigo.mid(5, 14));
    return linha;
}

QString TkxCobCodBar::GerarBarras() const
{
    static const char *const padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                            "10100", "01100", "00011", "10010", "01010"};
    QString digitos = Codigo;
    for (QChar c : digitos) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("Erro");
    }
    if (digitos.size() % 2 != 0)
        digitos.prepend(QLatin1Char('0'));

    QString barras = QStringLiteral("0000");
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const char *barra = padroes[digitos.at(i).unicode() - u'0'];
        const char *espaco = padroes[digitos.at(i + 1).unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            barras += QLatin1Char(barra[k]);
            barras += QLatin1Char(espaco[k]);
        }
    }
    return barras + QStringLiteral("100");
}

QImage TkxCobCodBar::Imagem() const
{
    const QString barras = GerarBarras();
    if (barras == QLatin1String("Erro"))
        return QImage();

    const int largura = int(barras.count(QLatin1Char('0')) + 3 * barras.count(QLatin1Char('1')));
    QImage imagem(largura, 50, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    int x = 0;
    for (qsizetype k = 0; k < barras.size(); ++k) {
        const int colunas = barras.at(k) == QLatin1Char('1') ? 3 : 1;
        if (k % 2 == 0) {
            for (int c = x; c < x + colunas; ++c) {
                for (int y = 0; y < 50; ++y)
                    imagem.setPixel(c, y, qRgb(0, 0, 0));
            }
        }
        x += colunas;
    }
    return imagem;
}
