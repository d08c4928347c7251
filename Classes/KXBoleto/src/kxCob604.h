#pragma once

#include "kxCobCarteiraConvenio.h"

// Slip rules of bank 604 ("BANCO INDUSTRIAL DO BRASIL").
class TkxBanco604 : public TkxRegraCarteiraConvenio
{
public:
    TkxBanco604();

protected:
    QString AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const override;
};
