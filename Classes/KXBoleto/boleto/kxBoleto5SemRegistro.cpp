/*
 * Selects the SemRegistro model; the base constructor builds the bands.
 */
#include "kxBoleto5SemRegistro.h"

TBoletoSemRegistro::TBoletoSemRegistro() : TkxLeiauteBoleto(TModelo::SemRegistro) {}
