#pragma once

#include "kxLeiauteBoleto.h"

// Bank 399's slip of unregistered collection: the older captions, an
// instalment box and the beneficiary's address on the payer's receipt.
class TBoletoSemRegistro : public TkxLeiauteBoleto
{
public:
    TBoletoSemRegistro();
};
