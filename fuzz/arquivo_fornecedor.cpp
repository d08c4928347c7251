// libFuzzer target: the supplier file reader. The input is a file's bytes,
// read in one pass: decoded by its byte-order mark (or as Windows-1252),
// split into lines, checked for control characters and kept as the text
// stored with the file. Everything it answers is checked against a reading
// of the same bytes through Qt's own decoders, a line at a time as a
// QString: the lines, their lengths in positions, the stored text, the
// first bad line of a file the mark's encoding cannot decode and the first
// control character. The only exception allowed out of the reader is the
// conversion error of a control character.
#include "ArquivoFornecedor.h"
#include "ErroConversao.h"

#include <core/Windows1252.h>

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using zorva::productimport::ArquivoFornecedor;
using zorva::productimport::ErroConversao;
using zorva::core::fromWindows1252;

namespace {

// A broken expectation is a finding, named by its line.
void exigir(bool condicao, unsigned linha = __builtin_LINE())
{
    if (!condicao) {
        std::fprintf(stderr, "expectation of line %u broken\n", linha);
        std::abort();
    }
}

// The same bytes read through Qt: the lines as QStrings, and the first line
// that does not decode.
struct Leitura
{
    QStringList linhas;
    int linhaInvalida = 0;
};

QStringList separar(QStringView texto)
{
    QStringList linhas;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = texto.indexOf(u'\n', inicio);
        const qsizetype proximo = fim < 0 ? texto.size() : fim + 1;
        if (fim < 0)
            fim = texto.size();
        else if (fim > inicio && texto.at(fim - 1) == u'\r')
            --fim;
        linhas.append(texto.sliced(inicio, fim - inicio).toString());
        inicio = proximo;
    }
    return linhas;
}

// The first line of a text in a mark's encoding whose bytes do not decode,
// each line decoded on its own.
int primeiraLinhaInvalida(QByteArrayView texto, QStringConverter::Encoding encoding)
{
    const qsizetype unidade = encoding == QStringConverter::Utf8 ? 1 : 2;
    const auto decodifica = [&](QByteArrayView bytes) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QString texto = decoder.decode(bytes);
        return !decoder.hasError();
    };
    int linha = 1;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i + unidade <= texto.size(); i += unidade) {
        const bool fimDeLinha = unidade == 1 ? texto.at(i) == '\n'
            : encoding == QStringConverter::Utf16LE ? texto.at(i) == '\n' && texto.at(i + 1) == 0
                                                    : texto.at(i + 1) == '\n' && texto.at(i) == 0;
        if (!fimDeLinha)
            continue;
        if (!decodifica(texto.sliced(inicio, i - inicio)))
            return linha;
        ++linha;
        inicio = i + unidade;
    }
    return decodifica(texto.sliced(inicio)) ? 0 : linha;
}

Leitura lerComQt(QByteArrayView bytes)
{
    struct Marca
    {
        QByteArrayView bytes;
        QStringConverter::Encoding encoding;
    };
    const Marca marcas[] = {{QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
                            {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
                            {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE}};
    Leitura leitura;
    for (const Marca &marca : marcas) {
        if (!bytes.startsWith(marca.bytes))
            continue;
        const QByteArrayView texto = bytes.sliced(marca.bytes.size());
        QStringDecoder decoder(marca.encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QString decodificado = decoder.decode(texto);
        if (texto.size() % (marca.encoding == QStringConverter::Utf8 ? 1 : 2)) {
            // An odd last byte of UTF-16 (which Qt's decoder lets pass)
            // belongs to the file's last line.
            leitura.linhaInvalida = int(QStringView(decodificado).count(u'\n')) + 1;
        } else if (decoder.hasError()) {
            leitura.linhaInvalida = std::max(1, primeiraLinhaInvalida(texto, marca.encoding));
        } else {
            // A surrogate without its pair encodes no character.
            for (qsizetype i = 0; i < decodificado.size() && leitura.linhaInvalida == 0; ++i) {
                const QChar c = decodificado.at(i);
                if (c.isHighSurrogate() && i + 1 < decodificado.size() && decodificado.at(i + 1).isLowSurrogate())
                    ++i;
                else if (c.isSurrogate())
                    leitura.linhaInvalida = int(QStringView(decodificado).first(i).count(u'\n')) + 1;
            }
        }
        leitura.linhas = separar(decodificado);
        return leitura;
    }
    for (const QString &linha : separar(fromWindows1252(bytes)))
        leitura.linhas.append(linha);
    return leitura;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ArquivoFornecedor arquivo = ArquivoFornecedor::deBytes(QStringLiteral("fuzz.txt"), bytes);
    const Leitura esperada = lerComQt(bytes);
    exigir(arquivo.linhaInvalida() == esperada.linhaInvalida);
    if (esperada.linhaInvalida > 0)
        return 0; // refused: its lines are never read

    // The lines, their positions and the stored text.
    exigir(arquivo.quantidadeLinhas() == esperada.linhas.size());
    QByteArray texto;
    for (qsizetype n = 1; n <= arquivo.quantidadeLinhas(); ++n) {
        const QString &linha = esperada.linhas.at(n - 1);
        exigir(arquivo.linha(n).toString() == linha);
        exigir(arquivo.linha(n).tamanho() == linha.size());
        texto += linha.toUtf8() + "\r\n";
    }
    exigir(arquivo.textoArmazenadoUtf8() == texto);

    // The first control character other than TAB, by line and position.
    QString controle;
    for (qsizetype n = 0; n < esperada.linhas.size() && controle.isEmpty(); ++n) {
        const QString &linha = esperada.linhas.at(n);
        for (qsizetype i = 0; i < linha.size(); ++i) {
            if (linha.at(i).category() == QChar::Other_Control && linha.at(i) != u'\t') {
                controle = QStringLiteral("Caractere de controle (código %1) não permitido. Linha (%2), Posição (%3).")
                               .arg(linha.at(i).unicode())
                               .arg(n + 1)
                               .arg(i + 1);
                break;
            }
        }
    }
    try {
        arquivo.verificarCaracteres();
        exigir(controle.isEmpty());
    } catch (const ErroConversao &e) {
        exigir(e.mensagem() == controle);
    }

    // Handed over for storing, the text is the same and no line is left.
    exigir(arquivo.entregarTextoArmazenadoUtf8() == texto);
    exigir(arquivo.quantidadeLinhas() == 0);
    return 0;
}
