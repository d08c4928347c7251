/*
 * Configures bank 604 for the shared portfolio-and-agreement scheme and prints its branch and
 * beneficiary box; the digit, the free field and the other boxes come from the base class.
 */
#include "kxCob604.h"

TkxBanco604::TkxBanco604()
    : TkxRegraCarteiraConvenio("604", "BANCO INDUSTRIAL DO BRASIL", TkxArquivosBanco::IndisponiveisRetornoDizRemessa,
                               {TkxAgenciaNossoNumero::AgenciaDigito, true, true})
{
}

QString TkxBanco604::AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    return F(conta.CodigoAgencia, 4) + F(conta.DigitoAgencia, 1) + QLatin1Char('/') + F(cedente.CodigoCedente, 8)
        + F(cedente.DigitoCodigoCedente, 1);
}
