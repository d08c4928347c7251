#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 104 ("Caixa Econ. Federal").
class TkxBanco104 : public TkxRegraBancoBase
{
public:
    TkxBanco104();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
    // The remittance in the collection's layout (240 or 400 positions;
    // false for any other), the return in the layout of its first line.
    bool GerarRemessa(TkxCobranca &ACobranca, QStringList &Remessa) const override;
    using TkxRegraBancoBase::LerRetorno;
    bool LerRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const override;

private:
    bool GerarRemessaCNAB240(TkxCobranca &ACobranca, QStringList &Remessa) const;
    bool LerRetornoCNAB240(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const;
    bool GerarRemessaCNAB400(TkxCobranca &ACobranca, QStringList &Remessa) const;
    bool LerRetornoCNAB400(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const;
};
