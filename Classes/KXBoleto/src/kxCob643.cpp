/*
 * Bank 643 takes its digit, free field and box layout from the shared scheme, adding only print
 * options and a box without check digits.
 */
#include "kxCob643.h"

TkxBanco643::TkxBanco643()
    : TkxRegraCarteiraConvenio("643", "Banco Pine S/A", TkxArquivosBanco::Indisponiveis,
                               {TkxAgenciaNossoNumero::Agencia, false, false})
{
}

QString TkxBanco643::AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    return F(conta.CodigoAgencia, 4) + QLatin1Char('/') + F(cedente.CodigoCedente, 7);
}
