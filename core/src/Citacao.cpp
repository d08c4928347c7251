#include "core/Citacao.h"

namespace zorva::core {

QString citar(QStringView valor)
{
    if (valor.size() <= kCaracteresCitados)
        return valor.toString();
    qsizetype n = kCaracteresCitados;
    if (valor[n - 1].isHighSurrogate())
        ++n;
    if (n == valor.size())
        return valor.toString();
    return valor.first(n).toString() + kReticencias;
}

} // namespace zorva::core
