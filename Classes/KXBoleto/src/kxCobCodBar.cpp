#include "kxboleto/kxCobCodBar.h"

#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxErro.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxRotinas.h"
#include "kxboleto/kxTitulo.h"

namespace {

// Ten digits of cents fit amounts below 100.000.000,00.
constexpr qint64 CentavosLimite = Q_INT64_C(10000000000);

const QDate InicioFatorVencimento(1997, 10, 7);

} // namespace

QString TkxCobCodBar::FatorVencimento(double ADataVencimento)
{
    if (ADataVencimento == 0)
        return QStringLiteral("0000");
    // The factor counts from 1997-10-07; an earlier date (a mistyped year,
    // most often) has no factor, and its last four digits would print as a
    // plausible but wrong due date.
    if (ADataVencimento < kxDataHora(InicioFatorVencimento))
        throw EkxCobranca::Formatada("A data de vencimento %s é anterior a %s, início do fator de vencimento do "
                                     "código de barras",
                                     {kxData(ADataVencimento).toString(u"dd/MM/yyyy"),
                                      InicioFatorVencimento.toString(u"dd/MM/yyyy")});
    const QString dias = CalcularFatorVencimento(ADataVencimento);
    const qint64 n = dias.toLongLong();
    if (n >= 10000)
        return QString::number((n - 10000) % 9000 + 1000);
    return FormatarCampo(dias, 4, false, QLatin1Char('0'));
}

std::unique_ptr<TkxCobCodBar> TkxCobCodBar::DoTitulo(TkxTitulo &ATitulo)
{
    const QString banco = ATitulo.CodigoBanco();
    const QString fator = FatorVencimento(ATitulo.DataVencimento);

    const qint64 centavos = ATitulo.ValorDocumento.CentavosArredondados();
    if (ATitulo.ValorDocumento < TkxValor() || centavos >= CentavosLimite)
        throw EkxCobranca::Formatada("O valor do título não cabe no código de barras do banco %s: "
                                     "o valor deve estar entre 0,00 e 99.999.999,99",
                                     {banco});
    const QString valor = QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0'));

    const TkxRegraBanco &regra = kxRegraDoBanco(banco, kxMensagens::BoletosIndisponiveis);
    const QString campoLivre = regra.GetCampoLivreCodigoBarra(ATitulo);

    const QString juncao = banco + QLatin1Char('9') + fator + valor + campoLivre;
    QString digito = Modulo11(juncao, 9, false);
    if (digito == QLatin1String("0"))
        digito = QStringLiteral("1");

    ATitulo.ChaveASBACE = banco == QLatin1String("021") ? campoLivre : QString();
    return std::make_unique<TkxCobCodBar>(juncao.left(4) + digito + juncao.mid(4));
}

QString TkxCobCodBar::LinhaDigitavel() const
{
    const auto grupo = [](const QString &digitos, int antesDoPonto) {
        const QString comDigito = digitos + Modulo10(digitos);
        return comDigito.left(antesDoPonto) + QLatin1Char('.') + comDigito.mid(antesDoPonto);
    };
    return grupo(Codigo.mid(0, 4) + Codigo.mid(19, 5), 5) + QLatin1Char(' ') + grupo(Codigo.mid(24, 10), 5)
        + QLatin1Char(' ') + grupo(Codigo.mid(34, 10), 5) + QLatin1Char(' ') + Codigo.mid(4, 1) + QLatin1Char(' ')
        + Codigo.mid(5, 14);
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
