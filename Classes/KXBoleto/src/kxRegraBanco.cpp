/*
 * Adapts a plain list of lines to the reader the other LerRetorno overload takes.
 */
#include "kxboleto/kxRegraBanco.h"

#include "kxLinhasRetorno.h"

bool TkxRegraBanco::LerRetorno(TkxCobranca &ACobranca, const QStringList &Retorno) const
{
    TkxLinhasRetorno linhas(Retorno);
    return LerRetorno(ACobranca, linhas);
}
