#pragma once

#include "kxLeiauteBoleto.h"

// The default slip layout: every bank but 104, 021 and unregistered 399, and the
// layout behind the title's page pictures whatever the bank.
class TBoleto : public TkxLeiauteBoleto
{
public:
    TBoleto();
};
