/*
 * Implements the digit, free field and slip boxes for banks on the portfolio-and-agreement scheme.
 * A derived bank fixes its print options at construction and supplies the beneficiary box through
 * a virtual method that FormatarBoleto calls.
 */
#include "kxCobCarteiraConvenio.h"

TkxRegraCarteiraConvenio::TkxRegraCarteiraConvenio(const char *ACodigo, const char *ANome, TkxArquivosBanco AArquivos,
                                                   Impressao AImpressao)
    : TkxRegraBancoBase(ACodigo, ANome, AArquivos), FImpressao(AImpressao)
{
}

QString TkxRegraCarteiraConvenio::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    // The input is 4 + 3 + 10 = 17 digits; neither the agreement nor the branch digit takes part
    // in it.
    return Modulo10(F(Conta(ATitulo).CodigoAgencia, 4) + F(ATitulo.Carteira, 3) + F(ATitulo.NossoNumero, 10));
}

QString TkxRegraCarteiraConvenio::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // The widths 4 + 3 + 7 + 10 and the check digit give 25.
    return F(Conta(ATitulo).CodigoAgencia, 4) + F(ATitulo.Carteira, 3) + F(Cedente(ATitulo).CodigoConvenio, 7)
        + F(ATitulo.NossoNumero, 10) + CalcularDigitoNossoNumero(ATitulo);
}

void TkxRegraCarteiraConvenio::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente,
                                              QString &ANossoNumero, QString &ACarteira, QString &AEspecieDocumento,
                                              QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    QString agencia = F(conta.CodigoAgencia, 4);
    switch (FImpressao.AgenciaNossoNumero) {
    case TkxAgenciaNossoNumero::Agencia:
        break;
    case TkxAgenciaNossoNumero::AgenciaDigitoComoGravado:
        // Appended without padding, so an empty branch digit adds nothing to the box.
        agencia += conta.DigitoAgencia;
        break;
    case TkxAgenciaNossoNumero::AgenciaDigito:
        agencia += F(conta.DigitoAgencia, 1);
        break;
    }
    AAgenciaCodigoCedente = AgenciaCodigoCedenteImpresso(ATitulo);
    // With branch 1 and digit 9, portfolio 121 and number 1234567, a bank using AgenciaDigito and
    // the hyphen prints 00019/121/0001234567- and then the check digit.
    ANossoNumero = agencia + QLatin1Char('/') + F(ATitulo.Carteira, 3) + QLatin1Char('/') + F(ATitulo.NossoNumero, 10)
        + (FImpressao.HifenAntesDoDigito ? QStringLiteral("-") : QString()) + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = FImpressao.UsoBancoAparado ? kxAparar(conta.UsoBanco) : conta.UsoBanco;
}
