#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 347 ("SUDAMERIS").
class TkxBanco347 : public TkxRegraBancoBase
{
public:
    TkxBanco347();

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;

private:
    // Modulo10 of the 13-digit nosso número, branch and beneficiary code.
    static QString DigitoAgenciaCedente(const TkxTitulo &ATitulo);
};
