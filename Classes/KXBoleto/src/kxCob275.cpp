/*
 * Builds digit, free field and slip text from the branch, the account and the nosso número; the
 * beneficiary record is not consulted. The digit formula is static and takes the number's width,
 * so another bank class can reuse it.
 */
#include "kxCob275.h"

TkxBanco275::TkxBanco275() : TkxRegraBancoBase("275", "Banco Real S.A.", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco275::DigitoNossoNumeroAgenciaConta(const TkxTitulo &ATitulo, int ALarguraNossoNumero)
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    return Modulo10(F(ATitulo.NossoNumero, ALarguraNossoNumero) + F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7));
}

QString TkxBanco275::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return DigitoNossoNumeroAgenciaConta(ATitulo, 15);
}

QString TkxBanco275::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // The digit carried here is the account's own, not the one computed for the nosso número.
    // Widths 4 + 7 + 1 + 13 fill the 25 positions of the free field.
    return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7) + F(conta.DigitoConta, 1) + F(ATitulo.NossoNumero, 13);
}

void TkxBanco275::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/') + F(conta.NumeroConta, 7) + QLatin1Char('-')
        + conta.DigitoConta;
    ANossoNumero = F(ATitulo.NossoNumero, 15) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 1);
    AEspecieDocumento.clear();
    AUsoBanco = kxAparar(conta.UsoBanco);
}
