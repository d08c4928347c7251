/*
 * Declares the digit, free field and slip overrides of a bank whose digit formula lives in another
 * bank's class, so it needs no helper of its own.
 */
#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 356 ("Banco Real ABN AMRO").
class TkxBanco356 : public TkxRegraBancoBase
{
public:
    TkxBanco356();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
