#pragma once

#include <QString>

#include <stdexcept>

namespace zorva::productimport {

// A field that should hold a number or a date does not. It ends the import
// run; its message says which line and position hold the bad text.
class ErroConversao : public std::runtime_error
{
public:
    enum class Tipo { Numero, Inteiro, Data, Controle }; // Controle: texto is the character's code

    ErroConversao(Tipo tipo, QString texto, int linha, QString posicao);

    Tipo tipo() const { return m_tipo; }
    const QString &texto() const { return m_texto; }
    int linha() const { return m_linha; }
    const QString &posicao() const { return m_posicao; }
    // "'12a' não é um número válido. Linha (3), Posição (85 a 90)."
    const QString &mensagem() const { return m_mensagem; }

private:
    Tipo m_tipo;
    QString m_texto;
    int m_linha;
    QString m_posicao;
    QString m_mensagem;
};

} // namespace zorva::productimport
