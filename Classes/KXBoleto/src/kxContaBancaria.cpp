/*
 * Assign copies the properties this class declares or inherits, so those a derived receiver adds
 * keep their values.
 */
#include "kxboleto/kxContaBancaria.h"

#include "kxCopiaPropriedades.h"

TkxContaBancaria::TkxContaBancaria() = default;

TkxContaBancaria::~TkxContaBancaria() = default;

void TkxContaBancaria::Assign(const TkxContaBancaria &AContaBancaria)
{
    kxCopiarPropriedades(*this, AContaBancaria, TkxContaBancaria::staticMetaObject);
}
