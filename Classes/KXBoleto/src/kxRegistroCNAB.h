#pragma once
// Fixed-width records of the collection files (remittance side): the field
// writers of the record tables and a record built by positions.
//
// Every record is assembled from fields placed at their 1-based positions,
// both ends included, the way the banks' layout tables give them; the record
// checks that each field has exactly its width, that no two fields overlap,
// and, when its text is asked for, that every position is covered and every
// character is printable ASCII. A failed check is a fault of the layout code.

#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxValor.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TkxRegistroCNAB
{
public:
    explicit TkxRegistroCNAB(int ATamanho);

    // Places AValor at positions ADe to AAte.
    TkxRegistroCNAB &Campo(int ADe, int AAte, const QString &AValor);
    // The finished record.
    QString Texto() const;

private:
    QString FTexto;
    std::vector<bool> FOcupado;
};

// Field writers of the record tables.
namespace kxCNAB {

// A(n): left-aligned, blanks on the right, cut at n.
QString A(const QString &AValor, int n);
// N(n): right-aligned, "0" on the left, the rightmost n characters.
QString N(const QString &AValor, int n);
// A0(n): left-aligned, "0" on the right (postal codes).
QString A0(const QString &AValor, int n);
// NB(n): right-aligned, blanks on the left (state codes).
QString NB(const QString &AValor, int n);
QString Brancos(int n);
QString Zeros(int n);
// A count or sequence number, N(n) of its decimal text; a negative number
// is refused.
QString Numero(qint64 AValor, int n);
// Dates without separators; 0 (not set) is written as the platform's zero
// date, 30/12/1899. A date outside the years 1 to 9999 is refused.
QString DDMMAA(TkxDataHora AData);
QString DDMMAAAA(TkxDataHora AData);
QString HHMMSS(TkxDataHora AData);
// An amount in cents, n digits zero-filled; a negative amount or one that
// needs more than n digits is refused.
QString Valor(const TkxValor &AValor, int n);

} // namespace kxCNAB

class TkxTitulo;
class TkxPessoa;

namespace kxCNAB {

// The record that ARegistro builds for ATitulo; a value that a field writer
// refuses is reported with the title's numbers.
QString DoTitulo(const TkxTitulo &ATitulo, const std::function<QString()> &ARegistro);
// Street, number and complement of a person's address, blank-separated.
QString Logradouro(const TkxPessoa &APessoa);

} // namespace kxCNAB

class TkxTituloList;

namespace kxCNAB {

// Moves the titles read from a return file into the collection's list, in
// their order.
void Entregar(TkxTituloList &ATitulos, std::vector<std::unique_ptr<TkxTitulo>> &ALidos);

} // namespace kxCNAB
