/*
 * Copies one TkxCedente into another through the class's Qt meta-object.
 */
#include "kxboleto/kxCedente.h"

#include "kxCopiaPropriedades.h"

void TkxCedente::Assign(const TkxCedente &ACedente)
{
    kxCopiarPropriedades(*this, ACedente, TkxCedente::staticMetaObject);
}
