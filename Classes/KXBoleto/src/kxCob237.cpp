/*
 * Computes the check digit, the bar code free field and the printed slip fields of a title,
 * choosing the layout by the correspondent bank set on its account. FormatarBoleto takes its digit
 * from CalcularDigitoNossoNumero, so the printed digit follows the same correspondent cases. The
 * static helpers hold the layout without correspondent and are also called by other bank classes,
 * so a change in them reaches those banks too.
 */
#include "kxCob237.h"

#include "kxboleto/kxDataHora.h"

namespace {

// The last two digits of the current year.
QString AnoCorrente()
{
    // A year such as 2007 gives 7 after the modulus and is padded to "07", which keeps the fields
    // built from it at two digits.
    return QString::number(TkxRelogio::Hoje().year() % 100).rightJustified(2, QLatin1Char('0'));
}

} // namespace

TkxBanco237::TkxBanco237() : TkxRegraBancoBase("237", "BRADESCO S.A.", TkxArquivosBanco::NaoGera) {}

QString TkxBanco237::DigitoP(const QString &AValor)
{
    // The true argument asks for the remainder instead of a finished digit. Remainder 4 gives 7,
    // while 1 would give 10, which does not fit in one position, hence the letter.
    const int resto = Modulo11(AValor, 7, true).toInt();
    if (resto == 1)
        return QStringLiteral("P");
    return QString::number(resto == 0 ? 0 : 11 - resto);
}

QString TkxBanco237::DigitoSemCorrespondente(const TkxTitulo &ATitulo)
{
    return DigitoP(F(ATitulo.Carteira, 2) + F(ATitulo.NossoNumero, 11));
}

QString TkxBanco237::CampoLivreSemCorrespondente(const TkxTitulo &ATitulo)
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    return F(conta.CodigoAgencia, 4) + F(ATitulo.Carteira, 2) + F(ATitulo.NossoNumero, 11) + F(conta.NumeroConta, 7)
        + QLatin1Char('0');
}

QString TkxBanco237::CodigoCedenteImpresso(const TkxTitulo &ATitulo)
{
    const QString &codigo = Cedente(ATitulo).CodigoCedente;
    // A 5-character code is passed with width 7 and a 9-character one with width 9, so a long code
    // is not held to 7.
    return F(codigo, int(qMax<qsizetype>(7, codigo.size())));
}

QString TkxBanco237::AgenciaCodigoCedenteImpressos(const TkxTitulo &ATitulo)
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    return F(conta.CodigoAgencia, 4) + QLatin1Char('-') + conta.DigitoAgencia + QLatin1Char('/')
        + CodigoCedenteImpresso(ATitulo) + QLatin1Char('-') + Cedente(ATitulo).DigitoCodigoCedente;
}

QString TkxBanco237::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const QString &nn = ATitulo.NossoNumero;
    // Correspondent 320 puts two positions of its own branch code before a 9-position number,
    // which keeps the digit's input at 2 + 2 + 9 = 13, as in the plain scheme.
    if (conta.BancoCorrespondente == QLatin1String("320"))
        return DigitoP(F(ATitulo.Carteira, 2) + F(conta.CodigoAgenciaCorrespondente, 2) + F(nn, 9));
    // For correspondent 422 the 11 positions after the carteira are year (2), number (8) and the
    // number's own digit (1); the P digit is then taken over all of them.
    if (conta.BancoCorrespondente == QLatin1String("422"))
        return DigitoP(F(ATitulo.Carteira, 2) + AnoCorrente() + F(nn, 8) + Modulo11Digito(F(nn, 8), 9, false));
    return DigitoSemCorrespondente(ATitulo);
}

QString TkxBanco237::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const QString &correspondente = conta.BancoCorrespondente;
    const QString inicio = F(conta.CodigoAgencia, 4) + F(ATitulo.Carteira, 2);
    // These two correspondents put the beneficiary code where the plain field has the account
    // number; the widths still add up to 4 + 2 + 11 + 7 + 1 = 25, the size of the free field.
    if (correspondente == QLatin1String("229") || correspondente == QLatin1String("707"))
        return inicio + F(ATitulo.NossoNumero, 11) + F(Cedente(ATitulo).CodigoCedente, 7) + QLatin1Char('0');
    if (correspondente == QLatin1String("422")) {
        const QString nn = F(ATitulo.NossoNumero, 8);
        return inicio + AnoCorrente() + nn + Modulo11Digito(nn, 9, false) + F(conta.NumeroConta, 7)
            + QLatin1Char('0');
    }
    return CampoLivreSemCorrespondente(ATitulo);
}

void TkxBanco237::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const QString &nn = ATitulo.NossoNumero;
    const QString &cart = ATitulo.Carteira;
    const QString digito = CalcularDigitoNossoNumero(ATitulo);

    AAgenciaCodigoCedente = AgenciaCodigoCedenteImpressos(ATitulo);
    AEspecieDocumento = QStringLiteral("DM");

    // The three-part number needs both an account without correspondent and rule 1; an account
    // without correspondent under another rule falls to the next branch.
    if (conta.BancoCorrespondente.isEmpty() && conta.NossoNumeroRegraPadrao == 1) {
        ANossoNumero = F(cart, 3) + QLatin1Char('/') + F(nn.left(4), 4) + QLatin1Char('/') + F(nn, 7)
            + QLatin1Char('-') + digito;
        ACarteira = F(cart, 3);
        // AUsoBanco is input as well as output here: the caller's value is passed on before being
        // replaced.
        AUsoBanco = UsoBancoFormatado(ATitulo, 7, AUsoBanco);
    } else if (conta.BancoCorrespondente != QLatin1String("422")) {
        ANossoNumero = F(cart, 2) + QLatin1Char('/') + F(nn, 11) + QLatin1Char('-') + digito;
        ACarteira = F(cart, 2);
        AUsoBanco = conta.UsoBanco;
    } else {
        ANossoNumero = F(cart, 2) + QLatin1Char('/') + F(AnoCorrente(), 2) + F(nn, 8) + Modulo11Digito(nn, 9, false)
            + QLatin1Char('-') + digito;
        ACarteira = F(cart, 2);
        const QString uso = kxAparar(conta.UsoBanco);
        AUsoBanco = uso.isEmpty() ? QStringLiteral("CIP130") : uso;
    }
}
