/*
 * Declares the overrides for digit, free field and slip text; no fields are kept, so one instance
 * carries nothing over from one title to the next.
 */
#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 479 ("Bank Boston").
class TkxBanco479 : public TkxRegraBancoBase
{
public:
    TkxBanco479();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
