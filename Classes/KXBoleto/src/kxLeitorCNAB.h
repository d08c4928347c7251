#pragma once
// Reading the fields of one record of a return file by 1-based positions,
// both ends included, within the width of its layout. A record shorter than
// the width reads as if padded with blanks to it (files whose trailing blanks
// were cut read as their padded twins).

#include "kxMensagensCNAB.h"
#include "kxRetornoCNAB.h"
#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxEnumeracoes.h"
#include "kxboleto/kxErro.h"
#include "kxboleto/kxValor.h"

#include <QString>
#include <QStringView>

class TkxLeitorCNAB
{
public:
    // The record must be no longer than the width (the record source sees
    // to it).
    TkxLeitorCNAB(QStringView ARegistro, int ALargura) : FRegistro(ARegistro), FLargura(ALargura)
    {
        Q_ASSERT(ARegistro.size() <= ALargura);
    }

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
    // The part of the field that the record holds; the rest is blanks.
    QStringView Presente(int ADe, int AAte) const;
    TkxDataHora Data(int ADe, int AAte, bool AAnoCom4) const;

    QStringView FRegistro;
    int FLargura;
};

class TkxCobranca;
class TkxRegraBanco;
class TkxTitulo;

namespace kxCNAB {

// The layout of a return by its first line's length: 400 positions, or 240
// (a header whose trailing blanks were cut still reaches its return mark at
// position 143); anything else is laOutro.
TLayoutArquivo LayoutDoRetorno(qsizetype ATamanho);

// Starts reading a return: the collection loses its titles, the source
// stands on the first record (empty lines before it passed over), and a
// return without any record is refused.
void IniciarRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno);
// The same, for a reader of one layout: a first line of another layout sets
// the layout "other" and is refused with AMensagem (%d the length); else
// the collection gets the layout and every record its width.
void IniciarRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno, TLayoutArquivo ALayout, const char *AMensagem);

// Where a return's records have ended, as far as read: the first line of
// blanks only and the file trailer (type 9 in both layouts); 0 while none.
// And the line of the last record read (the header's before any other), and
// how many records were read, the header included (lines of blanks and
// empty lines are none).
struct TkxFimDoRetorno
{
    explicit TkxFimDoRetorno(const TkxRetornoCNAB &ARetorno) : ultimoRegistro(ARetorno.Linha()) {}

    qint64 linhaEmBranco = 0;
    qint64 trailer = 0;
    qint64 ultimoRegistro;
    qint64 registros = 1;
};

// The type of the current record of a return, at position APosicao: one of
// ATipos, else the record is refused naming its line. Type 0 is the file
// header in both layouts: after the first record it is a second file (two
// returns in one), refused; so is a record after the file trailer. A line
// of blanks only (a wiped record?) holds no record (its type is a blank)
// and may only end the file. AFim keeps where the records ended.
QChar TipoDoRegistro(const TkxRetornoCNAB &ARetorno, int APosicao, QStringView ATipos, TkxFimDoRetorno &AFim);
// A count the current record carries in the ADigitos positions from ADe (a
// sequence number, a batch's number, a trailer's count of records or
// batches) must be AEsperado, else the return is refused with AMensagem
// (line, the field, the number expected): a record is missing or doubled.
void ExigirContagem(const TkxRetornoCNAB &ARetorno, int ADe, qint64 AEsperado, const char *AMensagem,
                    int ADigitos = 6);
// The refusal of the current record for the type ATipo at APosicao.
EkxCobranca TipoInvalido(const TkxRetornoCNAB &ARetorno, QChar ATipo, int APosicao);
// At the end of a return, all of it read: a file read whole whose last
// record is not its trailer was cut on its way (between two records, or
// inside the last, which in 240 positions reads as padded) and is refused
// naming the line it ends at.
void ExigirTrailer(const TkxRetornoCNAB &ARetorno, const TkxFimDoRetorno &AFim);

// Reads fields of the current record with ALer: a field that does not
// convert is refused naming the record's line.
template <typename FLer>
void LerCampos(const TkxRetornoCNAB &ARetorno, FLer &&ALer)
{
    try {
        ALer();
    } catch (const EkxCobranca &e) {
        throw EkxCobranca::Formatada(kxMensagensCNAB::CampoNaLinha, {QString::number(ARetorno.Linha()), e.Mensagem()});
    }
}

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
// (type "1") to the end of the file; records of the other types (a digit
// but 0: the trailer, a bank's optional records) are passed over, a record
// of any other type is refused, and so is a file without its trailer
// (ExigirTrailer). Every record ends with its sequence number (positions
// 395-400), the header's 1: a record numbered otherwise is refused, as a
// record missing or doubled on the way. The titles reach the collection
// only when all of them were read.
void LerRetorno400(const TkxRegraBanco &ABanco, TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno,
                   const TkxRetornoCNAB400 &ALeiaute);

} // namespace kxCNAB
