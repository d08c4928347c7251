/*
 * Implements bank 653 directly on the common base, with a modulus-10 digit over the nosso número
 * alone, a free field between fixed ends, and slip boxes; its files go to the shared 400-position
 * code, which gets this rule passed in.
 */
#include "kxCob653.h"

#include "kxArquivoCNAB400.h"

TkxBanco653::TkxBanco653()
    : TkxRegraBancoBase("653", "Banco Indusval S. A. - Voiter", TkxArquivosBanco::Proprios)
{
}

QString TkxBanco653::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return Modulo10(F(ATitulo.NossoNumero, 8));
}

QString TkxBanco653::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // The parts add up to 5 + 8 + 8 + 4 = 25 digits, which the barcode's 44-digit length check
    // depends on.
    return QStringLiteral("30000") + F(ATitulo.NossoNumero, 8) + F(Cedente(ATitulo).CodigoEmpresaBanco, 8)
        + QStringLiteral("0000");
}

void TkxBanco653::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/') + F(cedente.CodigoCedente, 9)
        + QLatin1Char('-') + cedente.DigitoCodigoCedente;
    // The box shows the eight digits alone, without the digit from CalcularDigitoNossoNumero.
    ANossoNumero = F(ATitulo.NossoNumero, 8);
    ACarteira = F(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}

bool TkxBanco653::GerarRemessa(TkxCobranca &ACobranca, QStringList &Remessa) const
{
    return TkxArquivoCNAB400::GerarRemessa(*this, ACobranca, Remessa);
}

bool TkxBanco653::LerRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const
{
    return TkxArquivoCNAB400::LerRetorno(*this, ACobranca, ARetorno);
}
