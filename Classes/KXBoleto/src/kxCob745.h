/*
 * Declares bank 745's overrides of the common bank rule: the nosso-número digit, the barcode free
 * field that ends with it, and the slip's boxes.
 */
#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 745 ("CITIBANK").
class TkxBanco745 : public TkxRegraBancoBase
{
public:
    TkxBanco745();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
