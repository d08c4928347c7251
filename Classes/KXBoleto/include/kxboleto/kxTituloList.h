#pragma once

#include <QMetaObject>

#include <memory>
#include <vector>

class TkxTitulo;
class TkxTitulosLidos;

// The titles of a collection; the list owns them. Freeing the list, removing,
// deleting or replacing an entry frees the title concerned.
//
// The titles of a return file come in as the records they were read from and
// become TkxTitulo objects one by one, the first time Items() reaches each:
// a file's titles cost about its size until they are used, and those never
// used cost nothing to free.
class TkxTituloList
{
public:
    TkxTituloList();
    ~TkxTituloList();
    TkxTituloList(const TkxTituloList &) = delete;
    TkxTituloList &operator=(const TkxTituloList &) = delete;

    // Appends a new copy of ATitulo (the caller keeps its own) and returns its index.
    int Add(const TkxTitulo &ATitulo);
    // Stores ATitulo itself at AIndex (0 to Count); the list takes ownership.
    void Insert(int AIndex, TkxTitulo *ATitulo);
    TkxTitulo *Items(int AIndex) const;
    // Stores ATitulo itself at AIndex (the list takes ownership) and frees the
    // title that stood there, unless it is the same object.
    void SetItems(int AIndex, TkxTitulo *ATitulo);
    // Frees the entry holding that very object; its former index, or -1.
    int Remove(TkxTitulo *ATitulo);
    int IndexOf(const TkxTitulo *ATitulo) const;
    // From AStartAt upwards, the first entry of class AClass (AExact) or of
    // AClass or a class derived from it; -1 when none.
    int FindInstanceOf(const QMetaObject &AClass, bool AExact = true, int AStartAt = 0) const;
    int Count() const { return int(FItens.size()); }
    void Clear();
    void Delete(int AIndex);

    // Appends the titles read from a return file, in their order (the return
    // readers' delivery).
    void Receber(std::unique_ptr<const TkxTitulosLidos> ALidos);

private:
    struct Item
    {
        std::unique_ptr<TkxTitulo> titulo;
        // From FLidos[lidos - 1], title indice, not built yet; 0 when built.
        quint32 lidos = 0;
        quint32 indice = 0;
    };

    void VerificarIndice(int AIndex) const;
    TkxTitulo *Montado(Item &AItem) const;

    // Built on first use: Items() is const.
    mutable std::vector<Item> FItens;
    std::vector<std::unique_ptr<const TkxTitulosLidos>> FLidos;
};
