#include "kxboleto/kxPessoa.h"

#include "kxCopiaPropriedades.h"

TkxPessoa::TkxPessoa()
    : FEndereco(std::make_unique<TkxEndereco>()), FContaBancaria(std::make_unique<TkxContaBancaria>())
{
}

TkxPessoa::~TkxPessoa() = default;

void TkxPessoa::Assign(const TkxPessoa &APessoa)
{
    kxCopiarPropriedades(*this, APessoa, TkxPessoa::staticMetaObject);
}
