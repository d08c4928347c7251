/*
 * Hands the base the Caixa model, which sets captions and logos.
 */
#include "kxBoleto104.h"

TBoleto104::TBoleto104() : TkxLeiauteBoleto(TModelo::Caixa) {}
