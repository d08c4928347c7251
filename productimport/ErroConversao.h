#pragma once

#include <QString>

#include <stdexcept>

namespace zorva::productimport {

// A field that should hold a number or a date does not. It ends the import
// run; its message says which line and position hold the bad text, quoting
// the text by a readable prefix (citar()).
class ErroConversao : public std::runtime_error
{
public:
    enum class Tipo { Numero, Inteiro, Data, Controle }; // Controle: texto is the character's code

    ErroConversao(Tipo tipo, QStringView texto, int linha, QString posicao);
    // The text as a supplier file's line holds it, in UTF-8.
    ErroConversao(Tipo tipo, QByteArrayView textoUtf8, int linha, QString posicao);

    Tipo tipo() const { return m_tipo; }
    // The text as the message quotes it.
    const QString &texto() const { return m_texto; }
    int linha() const { return m_linha; }
    const QString &posicao() const { return m_posicao; }
    // "'12a' não é um número válido. Linha (3), Posição (85 a 90)."
    const QString &mensagem() const { return m_mensagem; }

private:
    ErroConversao(Tipo tipo, QString citado, int linha, QString posicao, bool);

    Tipo m_tipo;
    QString m_texto;
    int m_linha;
    QString m_posicao;
    QString m_mensagem;
};

} // namespace zorva::productimport
