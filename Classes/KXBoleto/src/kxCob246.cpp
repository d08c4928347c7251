/*
 * Supplies one step of the shared base's slip: the branch at width 5, a slash, then the
 * beneficiary code at width 8 with its digit attached directly.
 */
#include "kxCob246.h"

TkxBanco246::TkxBanco246()
    : TkxRegraCarteiraConvenio("246", "ABC do Brasil", TkxArquivosBanco::Indisponiveis,
                               {TkxAgenciaNossoNumero::AgenciaDigito, true, true})
{
}

QString TkxBanco246::AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    return F(conta.CodigoAgencia, 5) + QLatin1Char('/') + F(cedente.CodigoCedente, 8) + cedente.DigitoCodigoCedente;
}
