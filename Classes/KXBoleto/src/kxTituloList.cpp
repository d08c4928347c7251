#include "kxboleto/kxTituloList.h"

#include "kxboleto/kxErro.h"
#include "kxboleto/kxTitulo.h"

#include <algorithm>

TkxTituloList::TkxTituloList() = default;

TkxTituloList::~TkxTituloList() = default;

int TkxTituloList::Add(const TkxTitulo &ATitulo)
{
    auto copia = std::make_unique<TkxTitulo>();
    copia->Assign(ATitulo);
    FItens.push_back(std::move(copia));
    return Count() - 1;
}

void TkxTituloList::Insert(int AIndex, TkxTitulo *ATitulo)
{
    if (AIndex < 0 || AIndex > Count())
        throw EkxCobranca::IndiceInvalido(AIndex);
    // The list is the only owner from now on.
    if (ATitulo)
        ATitulo->setParent(nullptr);
    FItens.insert(FItens.begin() + AIndex, std::unique_ptr<TkxTitulo>(ATitulo));
}

TkxTitulo *TkxTituloList::Items(int AIndex) const
{
    VerificarIndice(AIndex);
    return FItens[size_t(AIndex)].get();
}

void TkxTituloList::SetItems(int AIndex, TkxTitulo *ATitulo)
{
    VerificarIndice(AIndex);
    if (FItens[size_t(AIndex)].get() == ATitulo)
        return;
    if (ATitulo)
        ATitulo->setParent(nullptr);
    FItens[size_t(AIndex)].reset(ATitulo);
}

int TkxTituloList::Remove(TkxTitulo *ATitulo)
{
    const int indice = IndexOf(ATitulo);
    if (indice >= 0)
        Delete(indice);
    return indice;
}

int TkxTituloList::IndexOf(const TkxTitulo *ATitulo) const
{
    const auto it = std::find_if(FItens.begin(), FItens.end(),
                                 [ATitulo](const std::unique_ptr<TkxTitulo> &item) { return item.get() == ATitulo; });
    return it == FItens.end() ? -1 : int(it - FItens.begin());
}

int TkxTituloList::FindInstanceOf(const QMetaObject &AClass, bool AExact, int AStartAt) const
{
    if (AStartAt < 0)
        throw EkxCobranca::IndiceInvalido(AStartAt);
    for (int i = AStartAt; i < Count(); ++i) {
        const QMetaObject *classe = FItens[size_t(i)]->metaObject();
        if (AExact ? classe == &AClass : classe->inherits(&AClass))
            return i;
    }
    return -1;
}

void TkxTituloList::Clear()
{
    FItens.clear();
}

void TkxTituloList::Delete(int AIndex)
{
    VerificarIndice(AIndex);
    FItens.erase(FItens.begin() + AIndex);
}

void TkxTituloList::VerificarIndice(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EkxCobranca::IndiceInvalido(AIndex);
}
