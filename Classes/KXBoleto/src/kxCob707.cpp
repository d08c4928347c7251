/*
 * Gives the shared scheme bank 707's print options and its own beneficiary box, where both check
 * digits are appended as stored, so an empty one leaves a bare hyphen.
 */
#include "kxCob707.h"

TkxBanco707::TkxBanco707()
    : TkxRegraCarteiraConvenio("707", "DAYCOVAL", TkxArquivosBanco::NaoGera,
                               {TkxAgenciaNossoNumero::AgenciaDigitoComoGravado, true, false})
{
}

QString TkxBanco707::AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    return F(conta.CodigoAgencia, 4) + QLatin1Char('-') + conta.DigitoAgencia + QLatin1Char('/')
        + F(cedente.CodigoCedente, 7) + QLatin1Char('-') + cedente.DigitoCodigoCedente;
}
