/*
 * Derives bank 756's check digit from branch, beneficiary and nosso número, then uses it in the
 * barcode free field and, if the account asks for it, on the slip.
 */
#include "kxCob756.h"

TkxBanco756::TkxBanco756() : TkxRegraBancoBase("756", "SICOOB", TkxArquivosBanco::NaoGera) {}

QString TkxBanco756::CalcularDigitoSicoob(const TkxTitulo &ATitulo)
{
    static const int pesos[4] = {3, 1, 9, 7};
    const TkxCedente &cedente = Cedente(ATitulo);
    // The fixed widths, 4 + 9 + 1 + 7 = 21, decide which weight each digit meets, so changing one
    // width would alter every later product.
    const QString x = F(Conta(ATitulo).CodigoAgencia, 4) + F(cedente.CodigoCedente, 9)
        + F(cedente.DigitoCodigoCedente, 1) + F(ATitulo.NossoNumero, 7);
    int soma = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        soma += kxDigito(x.at(i)) * pesos[i % 4];
    const int resto = soma % 11;
    // A sum of 25 leaves 3 and gives 8; remainders 0 and 1 both give 0, which keeps the result to
    // one digit.
    return QString::number(resto >= 2 ? 11 - resto : 0);
}

QString TkxBanco756::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return CalcularDigitoSicoob(ATitulo);
}

QString TkxBanco756::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // The widths 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 make 25. The beneficiary code takes six digits here
    // but nine in the check digit.
    const TkxCedente &cedente = Cedente(ATitulo);
    // The portfolio enters twice, with one digit and with two.
    return F(ATitulo.Carteira, 1) + F(Conta(ATitulo).CodigoAgencia, 4) + F(ATitulo.Carteira, 2)
        + F(RemoverZerosEsquerda(cedente.CodigoCedente), 6) + F(cedente.DigitoCodigoCedente, 1)
        + F(ATitulo.NossoNumero, 7) + F(CalcularDigitoNossoNumero(ATitulo), 1)
        + FormatarCampo(ATitulo.Parcela, 3, true, QLatin1Char('0'));
}

void TkxBanco756::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/')
        + F(RemoverZerosEsquerda(cedente.CodigoCedente), 6) + cedente.DigitoCodigoCedente;
    ANossoNumero = F(ATitulo.NossoNumero, 7);
    // This setting governs the printed number only; the barcode carries the digit either way.
    if (conta.ImprimirDigitoBoleto == 1)
        ANossoNumero += QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 1);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
