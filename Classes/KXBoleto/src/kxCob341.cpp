/*
 * Computes digit, free field and slip text from account and title, and passes remittance and
 * return files to the CNAB 400 routines. The nosso número digit feeds both the bar code and the
 * printed number, so the two agree.
 */
#include "kxCob341.h"

#include "kxArquivoCNAB400.h"

TkxBanco341::TkxBanco341() : TkxRegraBancoBase("341", "Banco Itaú S.A.", TkxArquivosBanco::Proprios) {}

QString TkxBanco341::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // Branch, account, carteira and number form one 20-position input, so a change in any of them
    // can change the digit.
    return Modulo10(F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 5) + F(ATitulo.Carteira, 3)
                    + F(ATitulo.NossoNumero, 8));
}

QString TkxBanco341::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // Kept as one string because it is both written to the free field and used as input for its
    // own check digit. The total is 3 + 8 + 1 + 9 + 1 + 3 = 25.
    const QString agenciaConta = F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 5);
    return F(ATitulo.Carteira, 3) + F(ATitulo.NossoNumero, 8) + CalcularDigitoNossoNumero(ATitulo) + agenciaConta
        + Modulo10(agenciaConta) + QStringLiteral("000");
}

void TkxBanco341::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/') + F(cedente.CodigoCedente, 5)
        + QLatin1Char('-') + cedente.DigitoCodigoCedente;
    ANossoNumero = F(ATitulo.Carteira, 3) + QLatin1Char('/') + F(ATitulo.NossoNumero, 8) + QLatin1Char('-')
        + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}

bool TkxBanco341::GerarRemessa(TkxCobranca &ACobranca, QStringList &Remessa) const
{
    // The rule passes itself along, so the shared routine can call back into this bank's methods.
    return TkxArquivoCNAB400::GerarRemessa(*this, ACobranca, Remessa);
}

bool TkxBanco341::LerRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const
{
    return TkxArquivoCNAB400::LerRetorno(*this, ACobranca, ARetorno);
}
