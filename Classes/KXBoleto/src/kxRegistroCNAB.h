#pragma once
// Fixed-width records of the collection files (remittance side): a record
// built field by field at the 1-based positions of the banks' layout tables,
// both ends included, with the field writers of those tables.
//
// The fields are placed in the order of the table, each starting right after
// the one before; so every position is written exactly once, which the
// finished record checks together with its width and that every character
// is printable ASCII. A failed check is a fault of the layout code. The
// writers put their text straight into the record.

#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxTituloList.h"
#include "kxboleto/kxValor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TkxPessoa;

class TkxRegistroCNAB
{
public:
    explicit TkxRegistroCNAB(int ATamanho);

    // A text of exactly the field's width, as it stands.
    TkxRegistroCNAB &Campo(int ADe, int AAte, const QString &AValor);
    TkxRegistroCNAB &Literal(int ADe, int AAte, const char *ATexto);
    // A(n): left-aligned, blanks on the right, cut at n.
    TkxRegistroCNAB &A(int ADe, int AAte, const QString &AValor);
    // N(n): right-aligned, "0" on the left, the rightmost n characters.
    TkxRegistroCNAB &N(int ADe, int AAte, const QString &AValor);
    // A0(n): left-aligned, "0" on the right (postal codes).
    TkxRegistroCNAB &A0(int ADe, int AAte, const QString &AValor);
    // NB(n): right-aligned, blanks on the left (state codes).
    TkxRegistroCNAB &NB(int ADe, int AAte, const QString &AValor);
    TkxRegistroCNAB &Brancos(int ADe, int AAte);
    TkxRegistroCNAB &Zeros(int ADe, int AAte);
    // A count or sequence number, N(n) of its decimal text; a negative
    // number is refused.
    TkxRegistroCNAB &Numero(int ADe, int AAte, qint64 AValor);
    // Dates without separators; 0 (not set) is written as the platform's
    // zero date, 30/12/1899. A date outside the years 1 to 9999 is refused.
    TkxRegistroCNAB &DDMMAA(int ADe, int AAte, TkxDataHora AData);
    TkxRegistroCNAB &DDMMAAAA(int ADe, int AAte, TkxDataHora AData);
    TkxRegistroCNAB &HHMMSS(int ADe, int AAte, TkxDataHora AData);
    // The date, or zeros when it is not set.
    TkxRegistroCNAB &DDMMAAOuZeros(int ADe, int AAte, TkxDataHora AData);
    TkxRegistroCNAB &DDMMAAAAOuZeros(int ADe, int AAte, TkxDataHora AData);
    // An amount in cents, zero-filled; a negative amount or one that needs
    // more digits than the field has is refused.
    TkxRegistroCNAB &Valor(int ADe, int AAte, const TkxValor &AValor);
    // A CPF or CNPJ without its mask (kxSemMascara) as N(n): digits and
    // letters (the alphanumeric CNPJ; a lower-case letter is written upper,
    // as in every field); zeros on the left beyond the field are filling. A
    // value holding another character, or more characters than the field,
    // is refused naming the field (ACampo, "CPF/CNPJ do sacado"): it is
    // never cut.
    TkxRegistroCNAB &Inscricao(int ADe, int AAte, const QString &AValor, const char *ACampo);
    // A postal code without its mask as A0(n): digits only, refused like a
    // registration number.
    TkxRegistroCNAB &CEP(int ADe, int AAte, const QString &AValor, const char *ACampo);
    // A person's address as every layout carries it from ADe: street, number
    // and complement A(40), district A(ALarguraBairro), postal code
    // CEP(8) (ACampoCEP names it), city A(15), state NB(2).
    TkxRegistroCNAB &Endereco(int ADe, int ALarguraBairro, const TkxPessoa &APessoa, const char *ACampoCEP);

    // The finished record.
    QString Texto() const;

private:
    // Where the field ADe-AAte goes; checks that it follows the last one.
    QChar *Posicionar(int ADe, int AAte);
    TkxRegistroCNAB &Data(int ADe, int AAte, TkxDataHora AData, int ADigitosAno, const char *APadrao);
    TkxRegistroCNAB &SemMascara(int ADe, int AAte, const QString &AValor, const char *ACampo, bool ALetras,
                                bool AAlinharEsquerda);

    QString FTexto;
    int FProxima = 1;
};

class TkxCobranca;
class TkxTitulo;

namespace kxCNAB {

// The record that ARegistro builds for ATitulo; a value that a field writer
// refuses is reported with the title's numbers.
QString DoTitulo(const TkxTitulo &ATitulo, const std::function<QString()> &ARegistro);
// N(n) of a value, for codes compared with a bank's own.
QString N(const QString &AValor, int n);
// Whether the title's account is of the bank with that code (N(3) of its own).
bool DoBanco(const TkxTitulo &ATitulo, const QString &ACodigo);
// The titles of a remittance: the headers come from the first one, so an
// empty list is refused.
const TkxTituloList &TitulosDaRemessa(const TkxCobranca &ACobranca);

// Refuses a title of another bank in a 400-position remittance.
void ExigirDoBanco400(const TkxTitulo &ATitulo, const TkxRegraBanco &ABanco, const QString &ACodigo);
// The trailer of a 400-position remittance of ATitulos titles.
QString Trailer400(int ATitulos);

// The 400-position remittance as the banks share it: the header (AHeader()),
// one detail per title in list order (ADetalhe(title, index); a title of
// another bank stops it) and the trailer that counts them. The lines built
// before a failure stay in the list.
template <typename FHeader, typename FDetalhe>
void Remessa400(const TkxRegraBanco &ABanco, const TkxCobranca &ACobranca, QStringList &Remessa, FHeader &&AHeader,
                FDetalhe &&ADetalhe)
{
    Remessa.clear();
    const TkxTituloList &titulos = TitulosDaRemessa(ACobranca);
    Remessa.append(AHeader());
    const QString banco = ABanco.Codigo();
    for (int i = 0; i < titulos.Count(); ++i) {
        const TkxTitulo &t = *titulos.Items(i);
        ExigirDoBanco400(t, ABanco, banco);
        Remessa.append(ADetalhe(t, i));
    }
    Remessa.append(Trailer400(titulos.Count()));
}

} // namespace kxCNAB
