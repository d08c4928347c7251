#pragma once

#include "kxCobCarteiraConvenio.h"

// Slip rules of bank 212 ("Banco Original S/A").
class TkxBanco212 : public TkxRegraCarteiraConvenio
{
public:
    TkxBanco212();

protected:
    QString AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const override;
};
