/*
 * Declares a bank that overrides the slip text alone; digit and free field come from its base.
 */
#pragma once

#include "kxCob237.h"

// Slip rules of bank 457 ("UY3").
class TkxBanco457 : public TkxRegraBradescoPadrao
{
public:
    TkxBanco457();

    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};
