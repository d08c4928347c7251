/*
 * Builds the quotes of outside values that messages show. citarVisivel masks the copy already
 * shortened by citar, while avisoDeControle scans the whole value, so it also reports a control
 * character that the shortened quote leaves out.
 */
#include "core/Citacao.h"

namespace zorva::core {

QString citar(QStringView valor)
{
    if (valor.size() <= kCaracteresCitados)
        return valor.toString();
    qsizetype n = kCaracteresCitados;
    // A high surrogate at index 59 takes its partner along, making n 61; a value of exactly 61
    // code units then returns whole, without the ellipsis.
    if (valor[n - 1].isHighSurrogate())
        ++n;
    if (n == valor.size())
        return valor.toString();
    return valor.first(n).toString() + kReticencias;
}

std::optional<QChar> caractereDeControle(QStringView valor)
{
    for (QChar c : valor) {
        if (c.category() == QChar::Other_Control)
            return c;
    }
    return std::nullopt;
}

QString citarVisivel(QStringView valor)
{
    QString citado = citar(valor);
    for (QChar &c : citado) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return citado;
}

QString avisoDeControle(QStringView valor)
{
    const std::optional<QChar> controle = caractereDeControle(valor);
    return controle ? QStringLiteral(": contém um caractere de controle (código %1)").arg(controle->unicode()) : QString();
}

} // namespace zorva::core
