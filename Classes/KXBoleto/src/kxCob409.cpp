#include "kxCob409.h"

#include "kxboleto/kxCobCodBar.h"
#include "kxboleto/kxDataHora.h"

namespace {

// "1", the ten-digit nosso número and its digit, under modulus 11.
QString DigitoSuperDigito(const QString &ANossoNumero, const QString &ADigito)
{
    return Modulo11(QLatin1Char('1') + ANossoNumero + ADigito, 9, false);
}

} // namespace

TkxBanco409::TkxBanco409() : TkxRegraBancoBase("409", "UNIBANCO", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco409::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return Modulo11(F(ATitulo.NossoNumero, 10), 9, false);
}

QString TkxBanco409::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // The due date is part of the free field: a date the bar code cannot
    // carry (before its factor begins, past the last day, no calendar day
    // at all) is refused here as the bar code refuses it, never written as
    // a shorter or wrong field.
    TkxCobCodBar::FatorVencimento(ATitulo.DataVencimento);
    const TkxContaBancaria &conta = Conta(ATitulo);
    const QString nn = F(ATitulo.NossoNumero, 10);
    const QString digito = Modulo11(nn, 9, false);
    return QStringLiteral("04") + kxData(ATitulo.DataVencimento).toString(QStringLiteral("yyMMdd"))
        + F(conta.CodigoAgencia, 4) + F(conta.DigitoAgencia, 1) + nn + digito + DigitoSuperDigito(nn, digito);
}

void TkxBanco409::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    const QString nn = F(ATitulo.NossoNumero, 10);
    const QString digito = CalcularDigitoNossoNumero(ATitulo);
    AAgenciaCodigoCedente = B(conta.CodigoAgencia, 4) + QLatin1Char('-') + F(conta.DigitoAgencia, 1) + QLatin1Char('/')
        + F(cedente.CodigoCedente, 6) + QLatin1Char('-') + F(cedente.DigitoCodigoCedente, 1);
    ANossoNumero = QStringLiteral("1/") + nn + digito + QLatin1Char('/') + DigitoSuperDigito(nn, digito);
    ACarteira = L(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
