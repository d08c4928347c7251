#pragma once
// Reading the fields of one record of a return file by 1-based positions,
// both ends included. Positions beyond the end of a short record read as
// nothing (the text fields come back shorter or empty, the numeric ones
// fail), never outside the line.

#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxEnumeracoes.h"
#include "kxboleto/kxValor.h"

#include <QString>
#include <QStringList>

class TkxLeitorCNAB
{
public:
    explicit TkxLeitorCNAB(const QString &ALinha) : FLinha(ALinha) {}

    int Tamanho() const { return int(FLinha.size()); }
    // The characters as they stand.
    QString Texto(int ADe, int AAte) const;
    // Without leading and trailing blanks.
    QString Aparado(int ADe, int AAte) const;
    QChar Caractere(int APosicao) const;
    // A decimal number: the field (trimmed first when AAparar) must be
    // digits only, else the conversion error.
    qint64 Inteiro(int ADe, int AAte, bool AAparar = false) const;
    // An amount in cents.
    TkxValor Valor(int ADe, int AAte, bool AAparar = false) const;
    // Dates ddmmyy (a year above 69 is 19xx, any other 20xx) and ddmmyyyy. A
    // field of zeros or blanks only is a date not set (0); anything else must
    // be an existing date.
    TkxDataHora DataDDMMAA(int ADe, int AAte) const;
    TkxDataHora DataDDMMAAAA(int ADe, int AAte) const;

private:
    TkxDataHora Data(int ADe, int AAte, bool AAnoCom4) const;

    const QString &FLinha;
};

class TkxCobranca;
class TkxRegraBanco;
class TkxTitulo;

namespace kxCNAB {

// Starts reading a return: the collection loses its titles, and a return
// without any line is refused.
void IniciarRetorno(TkxCobranca &ACobranca, const QStringList &Retorno);
// The same, for a reader of one layout: a first line of another width sets
// the layout "other" and is refused with AMensagem (%d the width); else the
// collection gets ALayout.
void IniciarRetorno(TkxCobranca &ACobranca, const QStringList &Retorno, int ALargura, TLayoutArquivo ALayout,
                    const char *AMensagem);

// Where the 400-position returns of the banks differ.
struct TkxRetornoCNAB400
{
    // Follows the file name when the header is not a collection return.
    const char *NaoERetorno;
    // First positions of the file number (5) in the header and of the
    // credit date (ddmmyy) in a detail.
    int NumeroArquivo;
    int DataCredito;
    // The bank's own fields of a detail: account, numbers, portfolio,
    // occurrence. Read before the amounts.
    void (*Detalhe)(const TkxLeitorCNAB &ADetalhe, TkxTitulo &ATitulo);
};

// Reads a 400-position return that IniciarRetorno has let through: the
// header (collection return of ABanco), then one title per detail record
// (type "1"; the last line, the trailer, is never read). The titles reach the
// collection only when all of them were read.
void LerRetorno400(const TkxRegraBanco &ABanco, TkxCobranca &ACobranca, const QStringList &Retorno,
                   const TkxRetornoCNAB400 &ALeiaute);

} // namespace kxCNAB
