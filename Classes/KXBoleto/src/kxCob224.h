#pragma once

#include "kxCobCarteiraConvenio.h"

// Slip rules of bank 224 ("BANCO FIBRA").
class TkxBanco224 : public TkxRegraCarteiraConvenio
{
public:
    TkxBanco224();

protected:
    QString AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const override;
};
