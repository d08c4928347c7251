/*
 * Builds the user's message for a bad field once, at construction, and keeps it beside its parts.
 * Both public constructors shorten the text with citar() and hand it to the private one.
 */
#include "ErroConversao.h"

#include "Conversao.h"

namespace zorva::productimport {

namespace {

QString montarMensagem(ErroConversao::Tipo tipo, const QString &texto, int linha, const QString &posicao)
{
    // Here texto is the character's code, so it goes into its own sentence instead of between
    // quotes.
    if (tipo == ErroConversao::Tipo::Controle)
        return QStringLiteral("Caractere de controle (código %1) não permitido. Linha (%2), Posição (%3).")
            .arg(texto)
            .arg(linha)
            .arg(posicao);
    QString oQueFalta;
    switch (tipo) {
    case ErroConversao::Tipo::Numero:
        oQueFalta = QStringLiteral("não é um número válido");
        break;
    case ErroConversao::Tipo::Inteiro:
        oQueFalta = QStringLiteral("não é um número inteiro válido");
        break;
    case ErroConversao::Tipo::Data:
        oQueFalta = QStringLiteral("não é uma data válida");
        break;
    case ErroConversao::Tipo::Controle:
        break; // told above
    }
    return QStringLiteral("'%1' %2. Linha (%3), Posição (%4).").arg(texto, oQueFalta).arg(linha).arg(posicao);
}

} // namespace

ErroConversao::ErroConversao(Tipo tipo, QStringView texto, int linha, QString posicao)
    : ErroConversao(tipo, citar(texto), linha, std::move(posicao), true)
{
}

ErroConversao::ErroConversao(Tipo tipo, QByteArrayView textoUtf8, int linha, QString posicao)
    : ErroConversao(tipo, citar(textoUtf8), linha, std::move(posicao), true)
{
}

// The bool marks a text that is already quoted. The base class is initialised first and reads
// citado and posicao before they are moved; m_mensagem is declared last, so it has to read the
// filled members instead.
ErroConversao::ErroConversao(Tipo tipo, QString citado, int linha, QString posicao, bool)
    : std::runtime_error(montarMensagem(tipo, citado, linha, posicao).toStdString())
    , m_tipo(tipo)
    , m_texto(std::move(citado))
    , m_linha(linha)
    , m_posicao(std::move(posicao))
    , m_mensagem(montarMensagem(m_tipo, m_texto, m_linha, m_posicao))
{
}

} // namespace zorva::productimport
