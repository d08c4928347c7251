#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 399 ("HSBC").
class TkxBanco399 : public TkxRegraBancoBase
{
public:
    TkxBanco399();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;

private:
    // The account and its digit as the registered layouts carry them.
    static QString ContaImpressa(const TkxContaBancaria &AConta, const QString &ASeparador);
};
