// libFuzzer target: the supplier file reader. The input is a file's bytes:
// decoded by its byte-order mark (or as Windows-1252), split into lines,
// checked for control characters and joined again for storing, in UTF-16
// and in UTF-8. A file the
// mark's encoding cannot decode names its first bad line; the only exception
// allowed out of the reader is the conversion error of a control character.
#include "ArquivoFornecedor.h"
#include "ErroConversao.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using zorva::productimport::ArquivoFornecedor;
using zorva::productimport::ErroConversao;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ArquivoFornecedor arquivo = ArquivoFornecedor::deBytes(QStringLiteral("fuzz.txt"), bytes);
    if (arquivo.linhaInvalida() < 0 || arquivo.linhaInvalida() > arquivo.quantidadeLinhas() + 1)
        std::abort(); // the bad line is one of the file's
    try {
        arquivo.verificarCaracteres();
    } catch (const ErroConversao &e) {
        if (e.linha() < 1 || e.linha() > arquivo.quantidadeLinhas())
            std::abort();
    }
    // Stored text: every line with CR LF, nothing lost or added.
    const QString armazenado = arquivo.textoArmazenado();
    qsizetype esperado = 0;
    for (const QString &linha : arquivo.linhas())
        esperado += linha.size() + 2;
    if (armazenado.size() != esperado)
        std::abort();
    // The same text in UTF-8, however it is made (from the file's own buffer
    // or from the lines), and the same again when the lines are handed over.
    ArquivoFornecedor entregue = arquivo;
    if (arquivo.textoArmazenadoUtf8() != armazenado.toUtf8() || entregue.entregarTextoArmazenadoUtf8() != armazenado.toUtf8())
        std::abort();
    return 0;
}
