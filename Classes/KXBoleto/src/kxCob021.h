#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 021 ("BANESTES").
class TkxBanco021 : public TkxRegraBancoBase
{
public:
    TkxBanco021();

    // The two check digits that end the ASBACE key: k1 by modulus 10, then
    // k2 by modulus 11 over the key and k1 (which may raise k1 by one).
    static QString CalcularDigitosAsbace(const QString &AChave);
    static int Modulo10Asbace(const QString &AChave);
    static int Modulo11Asbace(const QString &AChave, int &AK1);

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
