#pragma once

#include <QString>

namespace zorva::samplegen {

// Builds a fixed-width line field by field, positions counted from 1.
// Numbers are right-aligned with leading zeros, texts left-aligned with
// blanks; a value longer than its field keeps its leftmost characters.
class LinhaFixa
{
public:
    explicit LinhaFixa(int tamanho);
    // Starts from an existing line.
    explicit LinhaFixa(QString linha);

    LinhaFixa &texto(int posicao, int tamanho, QStringView valor);
    LinhaFixa &numero(int posicao, int tamanho, qint64 valor);
    // Writes the value exactly as given, growing the line when needed.
    LinhaFixa &bruto(int posicao, QStringView valor);
    LinhaFixa &tamanho(int tamanho);

    const QString &linha() const { return m_linha; }

private:
    QString m_linha;
};

} // namespace zorva::samplegen
