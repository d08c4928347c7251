#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 748 ("SICREDI").
class TkxBanco748 : public TkxRegraBancoBase
{
public:
    TkxBanco748();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;

private:
    // The beneficiary code in five digits, or the account's when that is zero.
    static QString CodigoBeneficiario(const TkxTitulo &ATitulo);
};
