#include "ArquivoFornecedor.h"

#include "ErroConversao.h"
#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <utility>

namespace zorva::productimport {

namespace {

struct Marca {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
    const char *nome;
};

const Marca *marcaDe(const QByteArray &bytes)
{
    static const Marca marcas[] = {
        {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8, "UTF-8"},
        {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE, "UTF-16"},
        {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE, "UTF-16"},
    };
    for (const Marca &marca : marcas) {
        if (bytes.startsWith(marca.bytes))
            return &marca;
    }
    return nullptr;
}

// The first line (from 1) of a text in a mark's encoding that does not
// decode, or 0. Each line is decoded on its own, so that a sequence cut by
// the line's end counts against that line.
int primeiraLinhaInvalida(QByteArrayView texto, QStringConverter::Encoding encoding)
{
    const qsizetype unidade = encoding == QStringConverter::Utf8 ? 1 : 2;
    const auto ehFimDeLinha = [&](qsizetype i) {
        if (unidade == 1)
            return texto.at(i) == '\n';
        const char baixo = encoding == QStringConverter::Utf16LE ? texto.at(i) : texto.at(i + 1);
        const char alto = encoding == QStringConverter::Utf16LE ? texto.at(i + 1) : texto.at(i);
        return baixo == '\n' && alto == 0;
    };
    int linha = 1;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i + unidade <= texto.size(); i += unidade) {
        if (!ehFimDeLinha(i))
            continue;
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QString decodificada = decoder.decode(texto.sliced(inicio, i - inicio)); // decodes when converted
        if (decoder.hasError())
            return linha;
        ++linha;
        inicio = i + unidade;
    }
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString ultima = decoder.decode(texto.sliced(inicio));
    return decoder.hasError() ? linha : 0;
}

// The position of the first surrogate without its pair, or -1: the UTF-16
// decoder lets them through, though they encode no character.
qsizetype surrogateSolto(const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return i;
    }
    return -1;
}

// The lines of a text (decoded, or bytes of a single-byte encoding), each
// given to decode without its terminator. A line ends at LF or CR LF; a
// terminator at the very end does not start another line.
template<typename View, typename Decode>
QStringList splitLines(View text, Decode decode)
{
    QStringList lines;
    lines.reserve(text.count(u'\n') + 1);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        else if (end > start && text.at(end - 1) == u'\r')
            --end;
        lines.append(decode(text.sliced(start, end - start)));
        start = next;
    }
    return lines;
}

QStringList decodeLines(const QByteArray &bytes, int *linhaInvalida)
{
    *linhaInvalida = 0;
    const Marca *marca = marcaDe(bytes);
    if (!marca) {
        // One character per byte: each line is decoded on its own, and the
        // file's text never exists whole in UTF-16 beside its lines.
        return splitLines(QByteArrayView(bytes), [](QByteArrayView line) { return fromWindows1252(line); });
    }
    // Only the mark itself is dropped: a second mark right after it is
    // part of the text.
    const QByteArrayView texto = QByteArrayView(bytes).sliced(marca->bytes.size());
    // Stateless: a sequence cut by the end of the file is an error too.
    QStringDecoder decoder(marca->encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString decodificado = decoder.decode(texto);
    if (decoder.hasError() || texto.size() % (marca->encoding == QStringConverter::Utf8 ? 1 : 2))
        *linhaInvalida = std::max(1, primeiraLinhaInvalida(texto, marca->encoding));
    else if (const qsizetype solto = surrogateSolto(decodificado); solto >= 0)
        *linhaInvalida = int(QStringView(decodificado).first(solto).count(u'\n')) + 1;
    return splitLines(QStringView(decodificado), [](QStringView line) { return line.toString(); });
}

const char *nomeCodificacao(const QByteArray &bytes)
{
    const Marca *marca = marcaDe(bytes);
    return marca ? marca->nome : "";
}

// The reason a file could not be read, in the user's words.
QString motivoLeitura(const QFile &file)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("permissão negada");
    case QFileDevice::ReadError:
        return QStringLiteral("erro de leitura");
    case QFileDevice::OpenError:
        return QStringLiteral("o arquivo não pôde ser aberto");
    default:
        return QStringLiteral("o arquivo não pôde ser lido");
    }
}

} // namespace

std::optional<ArquivoFornecedor> ArquivoFornecedor::ler(const QString &path, QString *error)
{
    const QString nome = QFileInfo(path).fileName();
    QFile file(path);
    const auto falha = [&](const QString &motivo) {
        if (error)
            *error = QStringLiteral("ATENÇÃO! Não foi possível ler o arquivo (") + nome + QStringLiteral("): ") + motivo
                + QStringLiteral(". Por favor verifique.");
        return std::nullopt;
    };
    if (!file.open(QIODevice::ReadOnly))
        return falha(motivoLeitura(file));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return falha(motivoLeitura(file));
    const char *const codificacao = nomeCodificacao(bytes);
    ArquivoFornecedor arquivo = deBytes(nome, std::move(bytes));
    if (arquivo.m_linhaInvalida > 0) {
        if (error)
            *error = QStringLiteral("ATENÇÃO! O arquivo (") + nome
                + QStringLiteral(") contém caracteres inválidos para a codificação %1 indicada no seu início. Linha (%2). "
                                 "Por favor verifique.")
                      .arg(QString::fromLatin1(codificacao))
                      .arg(arquivo.m_linhaInvalida);
        return std::nullopt;
    }
    return arquivo;
}

namespace {

// UTF-8 of a code point of code page 1252 (none is above U+FFFF).
qsizetype tamanhoUtf8(char16_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

// Writes c's UTF-8 ending just before fim; returns where it begins.
char *escreverUtf8Antes(char *fim, char16_t c)
{
    if (c < 0x80) {
        *--fim = char(c);
    } else if (c < 0x800) {
        *--fim = char(0x80 | (c & 0x3F));
        *--fim = char(0xC0 | (c >> 6));
    } else {
        *--fim = char(0x80 | (c & 0x3F));
        *--fim = char(0x80 | ((c >> 6) & 0x3F));
        *--fim = char(0xE0 | (c >> 12));
    }
    return fim;
}

// Turns the bytes of a code-page-1252 file, in place, into its stored text
// in UTF-8: every line (split as splitLines splits it) followed by CR LF.
// Each byte becomes one or more, so the text is written from its end
// backwards without overtaking what is still to be read; the buffer grows
// once, by what the text adds.
void textoArmazenadoNoLugar(QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    qsizetype tamanho = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c == '\n')
            tamanho += (i > 0 && bytes.at(i - 1) == '\r') ? 1 : 2; // CR LF, its CR counted already or not
        else
            tamanho += tamanhoUtf8(codePoint1252(static_cast<unsigned char>(c)));
    }
    const bool semTerminador = n > 0 && bytes.at(n - 1) != '\n';
    if (semTerminador)
        tamanho += 2;
    bytes.resize(tamanho);
    char *const dados = bytes.data();
    char *w = dados + tamanho;
    qsizetype r = n;
    if (semTerminador) {
        *--w = '\n';
        *--w = '\r';
    }
    while (r > 0) {
        const char c = dados[--r];
        if (c == '\n') {
            if (r > 0 && dados[r - 1] == '\r')
                --r; // the line's CR is its terminator's
            *--w = '\n';
            *--w = '\r';
            continue;
        }
        w = escreverUtf8Antes(w, codePoint1252(static_cast<unsigned char>(c)));
    }
}

} // namespace

ArquivoFornecedor ArquivoFornecedor::deBytes(const QString &nome, const QByteArray &bytes)
{
    return deBytes(nome, QByteArray(bytes));
}

ArquivoFornecedor ArquivoFornecedor::deBytes(const QString &nome, QByteArray &&bytes)
{
    ArquivoFornecedor arquivo;
    arquivo.m_nome = nome;
    arquivo.m_linhas = decodeLines(bytes, &arquivo.m_linhaInvalida);
    // A file in code page 1252 becomes its stored text where it lies: the
    // text is never made a second time from the lines.
    if (!marcaDe(bytes)) {
        textoArmazenadoNoLugar(bytes);
        arquivo.m_texto = std::move(bytes);
    }
    return arquivo;
}

void ArquivoFornecedor::verificarCaracteres() const
{
    for (qsizetype n = 0; n < m_linhas.size(); ++n) {
        const QString &linha = m_linhas.at(n);
        for (qsizetype i = 0; i < linha.size(); ++i) {
            const QChar c = linha.at(i);
            // Printable ASCII, most of any file, needs no look-up.
            if (c >= u' ' && c < u'\x7F')
                continue;
            if (c.category() == QChar::Other_Control && c != u'\t')
                throw ErroConversao(ErroConversao::Tipo::Controle, QString::number(c.unicode()), int(n + 1),
                                    QString::number(i + 1));
        }
    }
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

namespace {

// The stored text of lines in UTF-8, built line by line (never whole in
// UTF-16); with liberar each line is released once written.
QByteArray textoUtf8(QStringList &linhas, bool liberar)
{
    qsizetype size = 0;
    for (const QString &line : std::as_const(linhas))
        size += line.size() + 2; // most lines are one byte per character
    QByteArray text;
    text.reserve(size);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        text += std::as_const(linhas).at(i).toUtf8();
        text += "\r\n";
        if (liberar)
            linhas[i] = QString();
    }
    return text;
}

} // namespace

QByteArray ArquivoFornecedor::textoArmazenadoUtf8() const
{
    if (!m_texto.isNull())
        return m_texto;
    QStringList linhas = m_linhas;
    return textoUtf8(linhas, false);
}

QByteArray ArquivoFornecedor::entregarTextoArmazenadoUtf8()
{
    QByteArray text = m_texto.isNull() ? textoUtf8(m_linhas, true) : std::exchange(m_texto, {});
    m_linhas.clear();
    return text;
}

} // namespace zorva::productimport
