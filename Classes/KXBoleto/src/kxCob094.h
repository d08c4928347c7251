/*
 * The class holds no state of its own. In FormatarBoleto, AUsoBanco goes in as well as out: its
 * value on entry is handed to the formatting.
 */
#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 094 ("Banco FINAXIS").
class TkxBanco094 : public TkxRegraBancoBase
{
public:
    TkxBanco094();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
