#pragma once
// The 400-position remittance and return files that banks 341 and 653 share:
// the same records, code tables and messages; only the bank's code and name
// (those of the rule given) differ.

#include <QStringList>

class TkxCobranca;
class TkxRegraBanco;
class TkxRetornoCNAB;

class TkxArquivoCNAB400
{
public:
    static bool GerarRemessa(const TkxRegraBanco &ABanco, TkxCobranca &ACobranca, QStringList &Remessa);
    static bool LerRetorno(const TkxRegraBanco &ABanco, TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno);
};
