#pragma once

#include "kxLeiauteBoleto.h"

// Bank 104's slip: its own captions, the typeable line always on the payer's
// receipt and the bank's service text at the receipt's foot.
class TBoleto104 : public TkxLeiauteBoleto
{
public:
    TBoleto104();
};
