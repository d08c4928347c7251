#pragma once

#include <QString>

#include <stdexcept>

namespace zorva::productimport {

// A precondition of an import run that does not hold (no company, no
// supplier, no file). Nothing has started; the caller shows the message.
class ErroImportacao : public std::runtime_error
{
public:
    explicit ErroImportacao(const QString &mensagem);

    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

} // namespace zorva::productimport
