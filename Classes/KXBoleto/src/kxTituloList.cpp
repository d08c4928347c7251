/*
 * Keeps titles in two forms: an object the list owns, or a place in a batch of records that
 * Receber took over. Montado turns the second form into the first when Items asks for the title,
 * while searches leave it unbuilt. An item's lidos tells the forms apart: 0 means an object, and
 * otherwise it is the batch's position in FLidos plus one.
 */
#include "kxboleto/kxTituloList.h"

#include "kxTitulosLidos.h"
#include "kxboleto/kxErro.h"
#include "kxboleto/kxTitulo.h"

#include <algorithm>

TkxTituloList::TkxTituloList() = default;

TkxTituloList::~TkxTituloList() = default;

int TkxTituloList::Add(const TkxTitulo &ATitulo)
{
    // The list keeps a copy, so the caller's title stays the caller's.
    auto copia = std::make_unique<TkxTitulo>();
    copia->Assign(ATitulo);
    FItens.push_back({std::move(copia)});
    return Count() - 1;
}

void TkxTituloList::Insert(int AIndex, TkxTitulo *ATitulo)
{
    // An index equal to Count() appends. The check comes before ownership passes, so a refused
    // call leaves the title with its caller.
    if (AIndex < 0 || AIndex > Count())
        throw EkxCobranca::IndiceInvalido(AIndex);
    // The list is the only owner from now on.
    if (ATitulo)
        ATitulo->setParent(nullptr);
    FItens.insert(FItens.begin() + AIndex, Item{std::unique_ptr<TkxTitulo>(ATitulo)});
}

TkxTitulo *TkxTituloList::Items(int AIndex) const
{
    VerificarIndice(AIndex);
    return Montado(FItens[size_t(AIndex)]);
}

TkxTitulo *TkxTituloList::Montado(Item &AItem) const
{
    if (AItem.lidos != 0) {
        // Cleared only after Montar has returned: if it throws, the item still points at its
        // records.
        AItem.titulo = FLidos[AItem.lidos - 1]->Montar(int(AItem.indice));
        AItem.lidos = 0;
    }
    return AItem.titulo.get();
}

void TkxTituloList::SetItems(int AIndex, TkxTitulo *ATitulo)
{
    VerificarIndice(AIndex);
    Item &item = FItens[size_t(AIndex)];
    // Resetting a unique_ptr to the pointer it already holds would delete the title and keep its
    // address.
    if (item.lidos == 0 && item.titulo.get() == ATitulo)
        return;
    if (ATitulo)
        ATitulo->setParent(nullptr);
    item.titulo.reset(ATitulo);
    item.lidos = 0;
}

int TkxTituloList::Remove(TkxTitulo *ATitulo)
{
    // A title that is found is destroyed by Delete, so ATitulo must not be used after a result
    // other than -1.
    const int indice = IndexOf(ATitulo);
    if (indice >= 0)
        Delete(indice);
    return indice;
}

int TkxTituloList::IndexOf(const TkxTitulo *ATitulo) const
{
    // A title not built yet is no object anyone holds.
    const auto it = std::find_if(FItens.begin(), FItens.end(), [ATitulo](const Item &item) {
        // An unbuilt item has a null pointer too, and without the first test a search for null
        // would stop at it.
        return item.lidos == 0 && item.titulo.get() == ATitulo;
    });
    return it == FItens.end() ? -1 : int(it - FItens.begin());
}

int TkxTituloList::FindInstanceOf(const QMetaObject &AClass, bool AExact, int AStartAt) const
{
    if (AStartAt < 0)
        throw EkxCobranca::IndiceInvalido(AStartAt);
    for (int i = AStartAt; i < Count(); ++i) {
        const Item &item = FItens[size_t(i)];
        // Montar makes exactly a TkxTitulo, so the class is known without building the title.
        const QMetaObject *classe = item.lidos != 0 ? &TkxTitulo::staticMetaObject : item.titulo->metaObject();
        if (AExact ? classe == &AClass : classe->inherits(&AClass))
            return i;
    }
    return -1;
}

void TkxTituloList::Clear()
{
    FItens.clear();
    FLidos.clear();
}

void TkxTituloList::Delete(int AIndex)
{
    VerificarIndice(AIndex);
    // Its batch stays in FLidos, because the other items find theirs by position there.
    FItens.erase(FItens.begin() + AIndex);
}

void TkxTituloList::Receber(std::unique_ptr<const TkxTitulosLidos> ALidos)
{
    const int n = ALidos->Quantidade();
    if (n == 0)
        return;
    FLidos.push_back(std::move(ALidos));
    FItens.reserve(FItens.size() + size_t(n));
    // The size after the push is the batch number counted from 1, so the first batch gets 1 and
    // never the 0 of a built title.
    for (int i = 0; i < n; ++i)
        FItens.push_back({nullptr, quint32(FLidos.size()), quint32(i)});
}

void TkxTituloList::VerificarIndice(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EkxCobranca::IndiceInvalido(AIndex);
}
