/*
 * Copies one person's data onto another through the properties of TkxPessoa's meta-object.
 */
#include "kxboleto/kxPessoa.h"

#include "kxCopiaPropriedades.h"

TkxPessoa::TkxPessoa() = default;

TkxPessoa::~TkxPessoa() = default;

void TkxPessoa::Assign(const TkxPessoa &APessoa)
{
    kxCopiarPropriedades(*this, APessoa, TkxPessoa::staticMetaObject);
}
