// libFuzzer target: collection return files read by the three readers that
// exist (banks 341 and 653 in 400 positions, bank 104 in 240 and 400). The
// input is the file's bytes, split into lines as the collection object does.
// Every failure must be an EkxCobranca that leaves the title list empty;
// anything else (a crash, another exception, a sanitizer report, a title list
// that a failure half-filled) is a finding.
#include <kxboleto/kxCobranca.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void Ler(const TkxRegraBanco &ARegra, const QStringList &ALinhas)
{
    TkxCobranca cobranca;
    cobranca.NomeArquivo = QStringLiteral("retorno.ret");
    try {
        ARegra.LerRetorno(cobranca, ALinhas);
    } catch (const EkxCobranca &) {
        if (cobranca.Titulos().Count() != 0)
            std::abort();
        return;
    }
    // Whatever was read can be reported.
    for (int i = 0; i < cobranca.Titulos().Count(); ++i) {
        const TkxTitulo &t = *cobranca.Titulos().Items(i);
        if (t.ValorDocumento < TkxValor())
            std::abort();
    }
    (void)cobranca.GerarRelatorio();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool registradas = (RegistrarRegrasBancos(), true);
    (void)registradas;
    const QStringList linhas =
        TkxCobranca::LinhasDoArquivo(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const char *banco : {"341", "653", "104"})
        Ler(*TkxRegistroBancos::Instancia().PorCodigo(QString::fromLatin1(banco)), linhas);
    return 0;
}
