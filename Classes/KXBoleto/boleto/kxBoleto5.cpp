/*
 * Builds the slip from the Padrao model and its long logo table.
 */
#include "kxBoleto5.h"

TBoleto::TBoleto() : TkxLeiauteBoleto(TModelo::Padrao) {}
