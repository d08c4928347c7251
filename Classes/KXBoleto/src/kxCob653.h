#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 653 ("Banco Indusval S. A. - Voiter").
class TkxBanco653 : public TkxRegraBancoBase
{
public:
    TkxBanco653();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
    // The 400-position remittance and return files.
    bool GerarRemessa(TkxCobranca &ACobranca, QStringList &Remessa) const override;
    using TkxRegraBancoBase::LerRetorno;
    bool LerRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const override;
};
