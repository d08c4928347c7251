/*
 * Declares a bank that replaces the printed fields alone and inherits digit and free field from
 * its base.
 */
#pragma once

#include "kxCob237.h"

// Slip rules of bank 329 ("QI SCD").
class TkxBanco329 : public TkxRegraBradescoPadrao
{
public:
    TkxBanco329();

    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
