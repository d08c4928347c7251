/*
 * Keeps the message twice: as UTF-8 for what() and as QString.
 */
#include "ErroImportacao.h"

namespace zorva::productimport {

ErroImportacao::ErroImportacao(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

} // namespace zorva::productimport
