#pragma once
// Reading the fields of one record of a return file by 1-based positions,
// both ends included. Positions beyond the end of a short record read as
// nothing (the text fields come back shorter or empty, the numeric ones
// fail), never outside the line.

#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxValor.h"

#include <QString>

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
