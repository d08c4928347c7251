/*
 * Declares the overrides for digit, free field and slip text; the contract data they need comes
 * from the title's account, so the class itself holds no fields.
 */
#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 453 ("BANCO RURAL").
class TkxBanco453 : public TkxRegraBancoBase
{
public:
    TkxBanco453();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
