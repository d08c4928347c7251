/*
 * The class adds no fields: each override works from the title passed in, and FormatarBoleto hands
 * back its five texts through the reference parameters.
 */
#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 001 ("Banco do Brasil SA").
class TkxBanco001 : public TkxRegraBancoBase
{
public:
    TkxBanco001();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
