/*
 * Declares the overrides for digit, free field and slip text; the class adds no state, so results
 * depend on the title passed in and the records reached through it.
 */
#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 422 ("Banco Safra").
class TkxBanco422 : public TkxRegraBancoBase
{
public:
    TkxBanco422();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
