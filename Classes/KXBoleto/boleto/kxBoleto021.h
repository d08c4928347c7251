#pragma once

#include "kxLeiauteBoleto.h"

// Bank 021's slip: one fixed logo and the ASBACE key line in each grid band.
class TBoleto021 : public TkxLeiauteBoleto
{
public:
    TBoleto021();
};
