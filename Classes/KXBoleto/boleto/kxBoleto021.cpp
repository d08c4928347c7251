/*
 * Picks the Banestes model, from which the base builds the slip.
 */
#include "kxBoleto021.h"

TBoleto021::TBoleto021() : TkxLeiauteBoleto(TModelo::Banestes) {}
