/*
 * Stores the CEP as kxSemMascara returns it and copies addresses property by property through
 * kxCopiarPropriedades.
 */
#include "kxboleto/kxEndereco.h"

#include "kxCopiaPropriedades.h"
#include "kxboleto/kxRotinas.h"

void TkxEndereco::SetCEP(const QString &AValor)
{
    FCEP = kxSemMascara(AValor);
}

void TkxEndereco::Assign(const TkxEndereco &AEndereco)
{
    kxCopiarPropriedades(*this, AEndereco, TkxEndereco::staticMetaObject);
}
