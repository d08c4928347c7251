#include "kxboleto/kxErro.h"

EkxCobranca::EkxCobranca(const QString &AMensagem)
    : FMensagem(AMensagem), FUtf8(AMensagem.toUtf8())
{
}

EkxCobranca EkxCobranca::Formatada(const char *AFormato, const QStringList &AArgumentos)
{
    return EkxCobranca(kxFormatarMensagem(AFormato, AArgumentos));
}

EkxCobranca EkxCobranca::ConversaoInvalida(const QString &ATexto)
{
    return Formatada("'%s' não é um valor inteiro válido", {ATexto});
}

EkxCobranca EkxCobranca::IndiceInvalido(int AIndice)
{
    return Formatada("Índice da lista fora dos limites (%s)", {QString::number(AIndice)});
}

QString kxFormatarMensagem(const char *AFormato, const QStringList &AArgumentos)
{
    const QString formato = QString::fromUtf8(AFormato);
    QString resultado;
    qsizetype inicio = 0;
    for (const QString &argumento : AArgumentos) {
        const qsizetype marca = formato.indexOf(QLatin1String("%s"), inicio);
        if (marca < 0)
            break;
        resultado += formato.mid(inicio, marca - inicio) + argumento;
        inicio = marca + 2;
    }
    return resultado + formato.mid(inicio);
}
