#pragma once

#include "kxCobCarteiraConvenio.h"

// Slip rules of bank 643 ("Banco Pine S/A").
class TkxBanco643 : public TkxRegraCarteiraConvenio
{
public:
    TkxBanco643();

protected:
    QString AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const override;
};
