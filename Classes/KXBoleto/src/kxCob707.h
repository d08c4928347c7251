#pragma once

#include "kxCobCarteiraConvenio.h"

// Slip rules of bank 707 ("DAYCOVAL").
class TkxBanco707 : public TkxRegraCarteiraConvenio
{
public:
    TkxBanco707();

protected:
    QString AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const override;
};
