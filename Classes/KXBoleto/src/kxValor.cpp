/*
 * Throws one fixed message whose limits are those of 64-bit ten-thousandths.
 */
#include "kxboleto/kxValor.h"

#include "kxboleto/kxErro.h"

void TkxValor::ForaDoLimite()
{
    throw EkxCobranca(QStringLiteral("O valor calculado está fora do limite dos valores "
                                     "(de -922.337.203.685.477,5808 a 922.337.203.685.477,5807)"));
}
