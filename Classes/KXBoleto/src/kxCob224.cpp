/*
 * Supplies one step of the shared base's slip: branch at width 4, a slash, then beneficiary code
 * at width 9 and its digit without a dash.
 */
#include "kxCob224.h"

TkxBanco224::TkxBanco224()
    : TkxRegraCarteiraConvenio("224", "BANCO FIBRA", TkxArquivosBanco::NaoGera,
                               {TkxAgenciaNossoNumero::Agencia, true, false})
{
}

QString TkxBanco224::AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    return F(conta.CodigoAgencia, 4) + QLatin1Char('/') + F(cedente.CodigoCedente, 9) + cedente.DigitoCodigoCedente;
}
