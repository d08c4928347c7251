#include "kxboleto/kxEndereco.h"

#include "kxCopiaPropriedades.h"

void TkxEndereco::Assign(const TkxEndereco &AEndereco)
{
    kxCopiarPropriedades(*this, AEndereco, TkxEndereco::staticMetaObject);
}
