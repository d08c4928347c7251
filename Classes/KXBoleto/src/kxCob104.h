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
};
