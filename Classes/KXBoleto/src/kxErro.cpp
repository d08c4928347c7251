/*
 * Builds the exception's text from a UTF-8 format and its arguments. The factories go through
 * kxFormatarMensagem; ComValorLido also quotes the value read and ends the message with what
 * avisoDeControle returns for it.
 */
#include "kxboleto/kxErro.h"

#include <core/Citacao.h>

EkxCobranca::EkxCobranca(const QString &AMensagem)
    : FMensagem(AMensagem), FUtf8(AMensagem.toUtf8())
{
}

EkxCobranca EkxCobranca::Formatada(const char *AFormato, const QStringList &AArgumentos)
{
    return EkxCobranca(kxFormatarMensagem(AFormato, AArgumentos));
}

// AValor is the index of the argument to quote and must exist in the list, which is taken by value
// so that it can be changed here.
EkxCobranca EkxCobranca::ComValorLido(const char *AFormato, QStringList AArgumentos, qsizetype AValor)
{
    const QString valor = AArgumentos.at(AValor);
    AArgumentos[AValor] = zorva::core::citarVisivel(valor);
    return EkxCobranca(kxFormatarMensagem(AFormato, AArgumentos) + zorva::core::avisoDeControle(valor));
}

EkxCobranca EkxCobranca::ConversaoInvalida(const QString &ATexto)
{
    return ComValorLido("'%s' não é um valor inteiro válido", {ATexto}, 0);
}

EkxCobranca EkxCobranca::IndiceInvalido(int AIndice)
{
    return Formatada("Índice da lista fora dos limites (%s)", {QString::number(AIndice)});
}

// Arguments fill the marks from left to right: "%s, %d" with {"%s", "7"} gives "%s, 7". Surplus
// arguments are dropped, and surplus marks stay in the text.
QString kxFormatarMensagem(const char *AFormato, const QStringList &AArgumentos)
{
    const QString formato = QString::fromUtf8(AFormato);
    QString resultado;
    qsizetype inicio = 0;
    for (const QString &argumento : AArgumentos) {
        // The next "%s" or "%d" of the format (never of an argument already
        // placed: a value holding "%1" or "%s" stays as it is).
        qsizetype marca = inicio;
        while (marca + 1 < formato.size()
               && !(formato.at(marca) == u'%' && (formato.at(marca + 1) == u's' || formato.at(marca + 1) == u'd')))
            ++marca;
        if (marca + 1 >= formato.size())
            break;
        resultado += formato.mid(inicio, marca - inicio) + argumento;
        inicio = marca + 2;
    }
    return resultado + formato.mid(inicio);
}
