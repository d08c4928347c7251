#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 756 ("SICOOB").
class TkxBanco756 : public TkxRegraBancoBase
{
public:
    TkxBanco756();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;

private:
    // Weights 3, 1, 9, 7 from the left over branch, beneficiary code and
    // digit and nosso número, then modulus 11.
    static QString CalcularDigitoSicoob(const TkxTitulo &ATitulo);
};
