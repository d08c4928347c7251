/*
 * Derives the slip data of bank 021, whose free field is a key closed by two check digits of its
 * own. These are apart from the two digits of the nosso número, which are printed on the slip but
 * do not enter the barcode.
 */
#include "kxCob021.h"

TkxBanco021::TkxBanco021() : TkxRegraBancoBase("021", "BANESTES", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco021::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    const QString nn = F(ATitulo.NossoNumero, 8);
    const QString d1 = Modulo11(nn, 9, false);
    // The second digit covers the number and the first digit together, so the first must be ready
    // before it.
    return d1 + Modulo11(nn + d1, 10, false);
}

QString TkxBanco021::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // The key has 8 + 11 + 4 = 23 positions, and its two digits complete the 25 of the free field.
    const QString chave = F(ATitulo.NossoNumero, 8) + F(conta.NumeroConta.left(11) + conta.DigitoConta, 11)
        + QStringLiteral("4021");
    return chave + CalcularDigitosAsbace(chave);
}

QString TkxBanco021::CalcularDigitosAsbace(const QString &AChave)
{
    int k1 = Modulo10Asbace(AChave);
    // This call may change k1, so the result is put together only after it.
    const int k2 = Modulo11Asbace(AChave, k1);
    return QString::number(k1) + QString::number(k2);
}

int TkxBanco021::Modulo10Asbace(const QString &AChave)
{
    // Weights 2, 1 from the right, a product above 9 counted as product - 9:
    // the same digit as Modulo10.
    return Modulo10(AChave).toInt();
}

int TkxBanco021::Modulo11Asbace(const QString &AChave, int &AK1)
{
    // k1 has weight 2, so at most one value of k1 leaves the remainder 1.
    for (;;) {
        const int resto = Modulo11(AChave + QString::number(AK1), 7, true).toInt();
        if (resto != 1)
            return resto == 0 ? 0 : 11 - resto;
        // A remainder of 1 would make k2 = 10, which is not one digit. Raising k1 by one adds its
        // weight 2: the remainder becomes 3 and k2 is 8. A k1 of 9 wraps to 0 instead, which takes
        // 18 off the sum: the remainder becomes 5 and k2 is 6.
        AK1 = (AK1 + 1) % 10;
    }
}

void TkxBanco021::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/') + F(cedente.CodigoCedente, 11)
        + QLatin1Char('-') + cedente.DigitoCodigoCedente;
    ANossoNumero = F(ATitulo.NossoNumero, 8) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
