#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace zorva::productimport {

// A refusal or a failure of the load-list operations with the user's text
// (the warnings of their preconditions, for one).
class ErroOperacao : public std::runtime_error
{
public:
    explicit ErroOperacao(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A guard of an operation refused it before anything changed.
class Recusa : public ErroOperacao
{
public:
    using ErroOperacao::ErroOperacao;
};

// The text a failure shows to the user: the database's own message for a
// database failure, the conversion message for a bad number, and so on.
QString mensagemDe(const std::exception &erro);

} // namespace zorva::productimport
