#pragma once

#include "kxCobCarteiraConvenio.h"

// Slip rules of bank 246 ("ABC do Brasil").
class TkxBanco246 : public TkxRegraCarteiraConvenio
{
public:
    TkxBanco246();

protected:
    QString AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const override;
};
