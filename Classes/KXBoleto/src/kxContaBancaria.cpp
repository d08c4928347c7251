#include "kxboleto/kxContaBancaria.h"

#include "kxCopiaPropriedades.h"

TkxContaBancaria::TkxContaBancaria() : FBanco(std::make_unique<TkxBanco>()) {}

TkxContaBancaria::~TkxContaBancaria() = default;

void TkxContaBancaria::Assign(const TkxContaBancaria &AContaBancaria)
{
    kxCopiarPropriedades(*this, AContaBancaria, TkxContaBancaria::staticMetaObject);
}
