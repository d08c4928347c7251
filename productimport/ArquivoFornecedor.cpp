#include "ArquivoFornecedor.h"

#include "ErroConversao.h"

#include <core/Windows1252.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zorva::productimport {

namespace {

using core::codePoint1252;
using core::kUtf8De1252;
using core::Utf8De1252;

enum class Codificacao { Windows1252, Utf8, Utf16LE, Utf16BE };

struct Marca
{
    QByteArrayView bytes;
    Codificacao codificacao;
    const char *nome;
};

const Marca *marcaDe(QByteArrayView bytes)
{
    static const Marca marcas[] = {
        {QByteArrayView("\xEF\xBB\xBF", 3), Codificacao::Utf8, "UTF-8"},
        {QByteArrayView("\xFF\xFE", 2), Codificacao::Utf16LE, "UTF-16"},
        {QByteArrayView("\xFE\xFF", 2), Codificacao::Utf16BE, "UTF-16"},
    };
    for (const Marca &marca : marcas) {
        if (bytes.startsWith(marca.bytes))
            return &marca;
    }
    return nullptr;
}

// The length of the run of printable ASCII (0x20 to 0x7E) at the start of
// [de, de + n), copied meanwhile to para. para may lie before de in the same
// buffer (never after): each block is read before it is written.
qsizetype copiarAscii(char *para, const char *de, qsizetype n)
{
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i espaco = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    for (; i + 16 <= n; i += 16) {
        const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i *>(de + i));
        // Bytes from 0x80 are negative as signed, so below the blank too.
        const int fora = _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(bloco, espaco), _mm_cmpeq_epi8(bloco, del)));
        if (fora != 0) {
            const int k = __builtin_ctz(static_cast<unsigned>(fora));
            std::memmove(para + i, de + i, size_t(k));
            return i + k;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(para + i), bloco);
    }
#endif
    const qsizetype inicio = i;
    while (i < n && static_cast<unsigned char>(de[i]) >= 0x20 && static_cast<unsigned char>(de[i]) < 0x7F)
        ++i;
    std::memmove(para + inicio, de + inicio, size_t(i - inicio));
    return i;
}

// The length of the well-formed UTF-8 sequence at the start of [p, p + n)
// whose lead byte is not ASCII, or 0 when there is none.
qsizetype sequenciaUtf8(const unsigned char *p, qsizetype n)
{
    const unsigned char lead = p[0];
    qsizetype tamanho;
    unsigned char menor = 0x80, maior = 0xBF; // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        tamanho = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        tamanho = 3;
        if (lead == 0xE0)
            menor = 0xA0; // no overlong form
        else if (lead == 0xED)
            maior = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        tamanho = 4;
        if (lead == 0xF0)
            menor = 0x90;
        else if (lead == 0xF4)
            maior = 0x8F; // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (n < tamanho || p[1] < menor || p[1] > maior)
        return 0;
    for (qsizetype i = 2; i < tamanho; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return tamanho;
}

bool ehControle(char32_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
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

// Room left ahead of a file's bytes for what its text adds to them.
qsizetype folgaPara(qsizetype tamanho)
{
    return tamanho / 32 + 64;
}

} // namespace

// One pass over a file's bytes, which lie at the end of the buffer: each
// character is decoded, checked and written as UTF-8 at the start of the
// same buffer, and each line end is written as CR LF and noted. The text
// never overtakes the bytes still to be read: where it would, the buffer
// grows first and those bytes move to its new end.
class ArquivoFornecedor::Decodificacao
{
public:
    Decodificacao(ArquivoFornecedor &arquivo, QByteArray &buffer, qsizetype inicio)
        : m_arquivo(arquivo), m_buffer(buffer), m_dados(buffer.data()), m_leitura(inicio), m_fim(buffer.size()),
          m_total(m_fim - inicio)
    {
        m_arquivo.m_linhas.reserve(m_total / 128 + 8);
    }

    // Decodes the whole file; answers the name of its byte-order mark's
    // encoding ("" without one).
    const char *executar()
    {
        const Marca *marca = marcaDe(QByteArrayView(m_dados + m_leitura, m_fim - m_leitura));
        if (marca)
            m_leitura += marca->bytes.size(); // only the mark itself: a second one is text
        switch (marca ? marca->codificacao : Codificacao::Windows1252) {
        case Codificacao::Windows1252:
            porByte(false);
            break;
        case Codificacao::Utf8:
            porByte(true);
            break;
        case Codificacao::Utf16LE:
            utf16(true);
            break;
        case Codificacao::Utf16BE:
            utf16(false);
            break;
        }
        if (m_linhaAberta)
            terminarLinha();
        m_buffer.resize(m_escrita);
        m_buffer.squeeze();
        return marca ? marca->nome : "";
    }

private:
    // Code page 1252, or UTF-8 after its mark: printable ASCII is copied by
    // runs, any other byte looked at alone.
    void porByte(bool utf8)
    {
        while (m_leitura < m_fim) {
            const qsizetype ascii = copiarAscii(m_dados + m_escrita, m_dados + m_leitura, m_fim - m_leitura);
            m_escrita += ascii;
            m_leitura += ascii;
            m_posicoes += ascii;
            m_linhaAberta = m_linhaAberta || ascii > 0;
            if (m_leitura == m_fim)
                break;
            const auto *p = reinterpret_cast<const unsigned char *>(m_dados + m_leitura);
            if (terminador(p[0], m_leitura + 1 < m_fim && p[1] == '\n'))
                continue;
            m_linhaAberta = true;
            if (!utf8 || p[0] < 0x80) {
                const Utf8De1252 &u = kUtf8De1252[p[0]];
                if (u.controle)
                    anotarControle(utf8 ? p[0] : codePoint1252(p[0]));
                ++m_leitura;
                escrever(u.bytes, u.tamanho);
                ++m_posicoes;
                continue;
            }
            const qsizetype n = sequenciaUtf8(p, m_fim - m_leitura);
            if (n == 0) {
                ++m_leitura;
                substituir();
                continue;
            }
            if (p[0] == 0xC2 && p[1] <= 0x9F)
                anotarControle(p[1]); // U+0080 to U+009F
            // Copied as it is, never longer than what was read.
            std::memmove(m_dados + m_escrita, m_dados + m_leitura, size_t(n));
            m_leitura += n;
            m_escrita += n;
            m_posicoes += n == 4 ? 2 : 1;
        }
    }

    void utf16(bool littleEndian)
    {
        const auto unidade = [&](qsizetype i) {
            const auto *p = reinterpret_cast<const unsigned char *>(m_dados + i);
            return char16_t(littleEndian ? p[0] | (p[1] << 8) : (p[0] << 8) | p[1]);
        };
        while (m_leitura + 2 <= m_fim) {
            const char16_t u = unidade(m_leitura);
            if (u < 0x80 && terminador(u, m_leitura + 4 <= m_fim && unidade(m_leitura + 2) == u'\n', 2))
                continue;
            m_linhaAberta = true;
            m_leitura += 2;
            char32_t c = u;
            if (QChar::isHighSurrogate(u) && m_leitura + 2 <= m_fim && QChar::isLowSurrogate(unidade(m_leitura))) {
                c = QChar::surrogateToUcs4(u, unidade(m_leitura));
                m_leitura += 2;
            } else if (QChar::isSurrogate(u)) {
                substituir();
                continue;
            }
            if (ehControle(c))
                anotarControle(c);
            escreverUtf8(c);
            m_posicoes += c > 0xFFFF ? 2 : 1;
        }
        if (m_leitura < m_fim) {
            // An odd last byte: the file's last line is the one that does
            // not decode, whatever came before it.
            ++m_leitura;
            m_linhaAberta = true;
            m_arquivo.m_linhaInvalida = linhaAtual();
            substituir();
        }
    }

    // Ends the line at a LF, or at a CR followed by one (crLf), of
    // largura bytes each; false for any other character.
    bool terminador(char32_t c, bool crLf, qsizetype largura = 1)
    {
        if (c == u'\n') {
            m_leitura += largura;
        } else if (c == u'\r' && crLf) {
            m_leitura += 2 * largura;
        } else {
            return false;
        }
        terminarLinha();
        return true;
    }

    void terminarLinha()
    {
        escrever("\r\n", 2);
        m_arquivo.m_linhas.append({m_inicioLinha, m_posicoes});
        m_inicioLinha = m_escrita;
        m_posicoes = 0;
        m_linhaAberta = false;
    }

    int linhaAtual() const { return int(m_arquivo.m_linhas.size()) + 1; }

    void anotarControle(char32_t codigo)
    {
        if (!m_arquivo.m_controle)
            m_arquivo.m_controle = Controle{linhaAtual(), m_posicoes + 1, codigo};
    }

    void anotarInvalida()
    {
        if (m_arquivo.m_linhaInvalida == 0)
            m_arquivo.m_linhaInvalida = linhaAtual();
    }

    // A byte (or unit) that does not decode: U+FFFD in its place.
    void substituir()
    {
        anotarInvalida();
        escrever("\xEF\xBF\xBD", 3);
        ++m_posicoes;
    }

    void escreverUtf8(char32_t c)
    {
        char bytes[4];
        qsizetype n;
        if (c < 0x80) {
            bytes[0] = char(c);
            n = 1;
        } else if (c < 0x800) {
            bytes[0] = char(0xC0 | (c >> 6));
            bytes[1] = char(0x80 | (c & 0x3F));
            n = 2;
        } else if (c < 0x10000) {
            bytes[0] = char(0xE0 | (c >> 12));
            bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
            bytes[2] = char(0x80 | (c & 0x3F));
            n = 3;
        } else {
            bytes[0] = char(0xF0 | (c >> 18));
            bytes[1] = char(0x80 | ((c >> 12) & 0x3F));
            bytes[2] = char(0x80 | ((c >> 6) & 0x3F));
            bytes[3] = char(0x80 | (c & 0x3F));
            n = 4;
        }
        escrever(bytes, n);
    }

    // Writes n bytes of text after what was read for them.
    void escrever(const char *bytes, qsizetype n)
    {
        if (m_escrita + n > m_leitura)
            crescer(n);
        std::memcpy(m_dados + m_escrita, bytes, size_t(n));
        m_escrita += n;
    }

    // Room for n more bytes of text: the buffer grows by what the rest of
    // the file will likely add, judged by what the part read so far added,
    // and the bytes still to be read move to its new end.
    void crescer(qsizetype n)
    {
        const qsizetype restante = m_fim - m_leitura;
        const qsizetype lidos = std::max<qsizetype>(m_total - restante, 1);
        const double razao = std::max(1.0, double(m_escrita + n) / double(lidos));
        const qsizetype estimado = m_escrita + n + qsizetype(double(restante) * razao * 1.125) + 4096;
        const qsizetype tamanho = std::max(estimado, m_buffer.size() + m_buffer.size() / 8 + n);
        m_buffer.resize(tamanho);
        m_dados = m_buffer.data();
        std::memmove(m_dados + tamanho - restante, m_dados + m_leitura, size_t(restante));
        m_leitura = tamanho - restante;
        m_fim = tamanho;
    }

    ArquivoFornecedor &m_arquivo;
    QByteArray &m_buffer;
    char *m_dados;
    qsizetype m_leitura; // the next byte of the file
    qsizetype m_fim;     // the end of the file's bytes
    qsizetype m_total;   // the file's size
    qsizetype m_escrita = 0;
    qsizetype m_inicioLinha = 0;
    qsizetype m_posicoes = 0;   // of the line being read
    bool m_linhaAberta = false; // a character read since the last line end
};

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
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return falha(motivoLeitura(file));
    // The file's bytes go to the end of a buffer of their size and the room
    // their text may need; a file that holds more than its size said (or
    // says none, as system files do) makes it grow.
    const qsizetype tamanho = qsizetype(std::max<qint64>(file.size(), 0));
    const qsizetype folga = folgaPara(tamanho);
    QByteArray buffer(folga + tamanho, Qt::Uninitialized);
    qsizetype fim = folga;
    for (;;) {
        qint64 lidos;
        if (fim < buffer.size()) {
            lidos = file.read(buffer.data() + fim, buffer.size() - fim);
        } else {
            // The buffer is full: only bytes beyond it make it grow.
            char mais[64 * 1024];
            lidos = file.read(mais, sizeof mais);
            if (lidos > 0) {
                buffer.resize(buffer.size() + std::max<qsizetype>(buffer.size() / 2, sizeof mais));
                std::memcpy(buffer.data() + fim, mais, size_t(lidos));
            }
        }
        if (lidos < 0)
            return falha(motivoLeitura(file));
        if (lidos == 0)
            break;
        fim += qsizetype(lidos);
    }
    buffer.resize(fim);

    ArquivoFornecedor arquivo;
    arquivo.m_nome = nome;
    const char *const codificacao = Decodificacao(arquivo, buffer, folga).executar();
    if (arquivo.m_linhaInvalida > 0) {
        if (error)
            *error = QStringLiteral("ATENÇÃO! O arquivo (") + nome
                + QStringLiteral(") contém caracteres inválidos para a codificação %1 indicada no seu início. Linha (%2). "
                                 "Por favor verifique.")
                      .arg(QString::fromLatin1(codificacao))
                      .arg(arquivo.m_linhaInvalida);
        return std::nullopt;
    }
    arquivo.m_texto = std::move(buffer);
    return arquivo;
}

ArquivoFornecedor ArquivoFornecedor::deBytes(const QString &nome, QByteArrayView bytes)
{
    const qsizetype folga = folgaPara(bytes.size());
    QByteArray buffer(folga + bytes.size(), Qt::Uninitialized);
    if (!bytes.isEmpty())
        std::memcpy(buffer.data() + folga, bytes.data(), size_t(bytes.size()));
    ArquivoFornecedor arquivo;
    arquivo.m_nome = nome;
    Decodificacao(arquivo, buffer, folga).executar();
    arquivo.m_texto = std::move(buffer);
    return arquivo;
}

LinhaArquivo ArquivoFornecedor::linha(qsizetype numero) const
{
    const Linha &l = m_linhas.at(numero - 1);
    const qsizetype fim = (numero < m_linhas.size() ? m_linhas.at(numero).inicio : m_texto.size()) - 2;
    return LinhaArquivo(QByteArrayView(m_texto.constData() + l.inicio, fim - l.inicio), l.tamanho);
}

void ArquivoFornecedor::verificarCaracteres() const
{
    if (m_controle)
        throw ErroConversao(ErroConversao::Tipo::Controle, QString::number(m_controle->codigo), m_controle->linha,
                            QString::number(m_controle->posicao));
}

QByteArray ArquivoFornecedor::entregarTextoArmazenadoUtf8()
{
    m_linhas.clear();
    return std::exchange(m_texto, {});
}

} // namespace zorva::productimport
