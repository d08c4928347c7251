#pragma once
// A return file whose lines were split already: each line a record, held as
// it is. Whether the lines are the whole file is the caller's to know: its
// trailer is not required.

#include "kxRetornoCNAB.h"

#include <QStringList>

class TkxLinhasRetorno final : public TkxRetornoCNAB
{
public:
    // The list must outlive the reading.
    explicit TkxLinhasRetorno(const QStringList &ALinhas) : TkxRetornoCNAB(false), FLinhas(ALinhas) {}

protected:
    bool LerLinha(qint64 ANumero, QString &ALinha, qsizetype, qsizetype &ATamanho) override
    {
        if (ANumero > FLinhas.size())
            return false;
        ALinha = FLinhas.at(ANumero - 1);
        ATamanho = ALinha.size();
        return true;
    }

private:
    const QStringList &FLinhas;
};
