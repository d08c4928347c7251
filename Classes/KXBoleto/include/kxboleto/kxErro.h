#pragma once
// The one exception type of the bank-slip family. Its messages are
// Portuguese texts built from formats whose %s markers take the three-digit
// bank code (and, for the file messages, the bank's name).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>

class EkxCobranca : public std::exception
{
public:
    explicit EkxCobranca(const QString &AMensagem);

    // The format with each "%s" (or "%d"), in order, replaced by the next argument.
    static EkxCobranca Formatada(const char *AFormato, const QStringList &AArgumentos);

    // Formatada, for a message that shows a value read from outside (the
    // argument AValor): quoted readably, a control character in it shown as
    // the replacement mark and named after the message by its code.
    static EkxCobranca ComValorLido(const char *AFormato, QStringList AArgumentos, qsizetype AValor);

    // The platform's number-conversion failure of a text that must be a
    // decimal digit.
    static EkxCobranca ConversaoInvalida(const QString &ATexto);

    // An index outside the list.
    static EkxCobranca IndiceInvalido(int AIndice);

    const QString &Mensagem() const noexcept { return FMensagem; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMensagem;
    QByteArray FUtf8;
};

// Replaces each "%s" or "%d" of the UTF-8 format, in order, with the next
// argument, in one pass over the format.
QString kxFormatarMensagem(const char *AFormato, const QStringList &AArgumentos);
