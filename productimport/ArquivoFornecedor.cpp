#include "ArquivoFornecedor.h"

#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zorva::productimport {

namespace {

QString decode(const QByteArray &bytes)
{
    struct Mark {
        QByteArrayView bytes;
        QStringConverter::Encoding encoding;
    };
    static const Mark marks[] = {
        {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
        {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
        {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
    };
    for (const Mark &mark : marks) {
        if (bytes.startsWith(mark.bytes)) {
            QStringDecoder decoder(mark.encoding, QStringConverter::Flag::Default);
            return decoder.decode(QByteArrayView(bytes).sliced(mark.bytes.size()));
        }
    }
    return fromWindows1252(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    lines.reserve(text.count(QLatin1Char('\n')) + 1);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        else if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        lines.append(text.sliced(start, end - start));
        start = next;
    }
    return lines;
}

} // namespace

std::optional<ArquivoFornecedor> ArquivoFornecedor::ler(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return deBytes(QFileInfo(path).fileName(), bytes);
}

ArquivoFornecedor ArquivoFornecedor::deBytes(const QString &nome, const QByteArray &bytes)
{
    ArquivoFornecedor arquivo;
    arquivo.m_nome = nome;
    arquivo.m_linhas = splitLines(decode(bytes));
    return arquivo;
}

QString ArquivoFornecedor::textoArmazenado() const
{
    qsizetype size = 0;
    for (const QString &line : m_linhas)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : m_linhas) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace zorva::productimport
