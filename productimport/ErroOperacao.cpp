/*
 * Carries the user's text through exceptions and recovers it from whichever type was caught.
 */
#include "ErroOperacao.h"

#include "ErroConversao.h"

#include <data/DataError.h>

namespace zorva::productimport {

ErroOperacao::ErroOperacao(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString())
    , m_mensagem(mensagem)
{
}

// Recusa matches the first cast through its base. Types without a branch, such as ErroImportacao,
// fall back to what(), read as UTF-8.
QString mensagemDe(const std::exception &erro)
{
    if (const auto *e = dynamic_cast<const ErroOperacao *>(&erro))
        return e->mensagem();
    if (const auto *e = dynamic_cast<const zorva::data::DataError *>(&erro))
        return e->message();
    if (const auto *e = dynamic_cast<const ErroConversao *>(&erro))
        return e->mensagem();
    return QString::fromUtf8(erro.what());
}

} // namespace zorva::productimport
