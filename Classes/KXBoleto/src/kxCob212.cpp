/*
 * Supplies one step of the shared base's slip: the branch at width 5, a slash, then the
 * beneficiary code at width 8 with its digit attached directly.
 */
#include "kxCob212.h"

TkxBanco212::TkxBanco212()
    : TkxRegraCarteiraConvenio("212", " Banco Original S/A", TkxArquivosBanco::Indisponiveis,
                               {TkxAgenciaNossoNumero::AgenciaDigito, true, true})
{
}

QString TkxBanco212::AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    return F(conta.CodigoAgencia, 5) + QLatin1Char('/') + F(cedente.CodigoCedente, 8) + cedente.DigitoCodigoCedente;
}
