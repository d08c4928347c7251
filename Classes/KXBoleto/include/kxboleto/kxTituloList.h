#pragma once

#include <QMetaObject>

#include <memory>
#include <vector>

class TkxTitulo;

// The titles of a collection; the list owns them. Freeing the list, removing,
// deleting or replacing an entry frees the title concerned.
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

private:
    void VerificarIndice(int AIndex) const;

    std::vector<std::unique_ptr<TkxTitulo>> FItens;
};
