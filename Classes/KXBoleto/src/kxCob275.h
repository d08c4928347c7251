#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 275 ("Banco Real S.A.").
class TkxBanco275 : public TkxRegraBancoBase
{
public:
    TkxBanco275();

    // Modulo10 of the nosso número (at the given width), branch and account.
    static QString DigitoNossoNumeroAgenciaConta(const TkxTitulo &ATitulo, int ALarguraNossoNumero);

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
