/*
 * texto and numero bring a value to exactly its field's width and pass it to bruto, which
 * overwrites those columns in place. Each setter returns the object, so calls can be chained.
 */
#include "LinhaFixa.h"

namespace zorva::samplegen {

LinhaFixa::LinhaFixa(int tamanho)
    : m_linha(tamanho, u' ')
{
}

LinhaFixa::LinhaFixa(QString linha)
    : m_linha(std::move(linha))
{
}

LinhaFixa &LinhaFixa::texto(int posicao, int tamanho, QStringView valor)
{
    return bruto(posicao, valor.left(tamanho).toString().leftJustified(tamanho, u' '));
}

LinhaFixa &LinhaFixa::numero(int posicao, int tamanho, qint64 valor)
{
    return bruto(posicao, QString::number(valor).rightJustified(tamanho, u'0', true));
}

LinhaFixa &LinhaFixa::bruto(int posicao, QStringView valor)
{
    // Last column written, counted from 1: 3 characters at position 10 end at 12.
    const qsizetype fim = posicao - 1 + valor.size();
    if (m_linha.size() < fim)
        m_linha.resize(fim, u' ');
    m_linha.replace(posicao - 1, valor.size(), valor.toString());
    return *this;
}

LinhaFixa &LinhaFixa::tamanho(int tamanho)
{
    m_linha.resize(tamanho, u' ');
    return *this;
}

} // namespace zorva::samplegen
