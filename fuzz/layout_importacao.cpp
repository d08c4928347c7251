// libFuzzer target: the structure and content checks of the four supplier
// file layouts and their mapping of a line to an item. The first byte picks
// the layout (standard, semicolon, 218 or 251 positions); the rest is the
// file, read as the import run reads it. Lookups answer from memory, as the
// demo supplier's. A line may only end the checks with a conversion error;
// any other exception, a crash or a sanitizer report is a finding.
#include "ArquivoFornecedor.h"
#include "ConsultaImportacao.h"
#include "ErroConversao.h"
#include "LayoutImportacao.h"

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <cstdlib>

using namespace zorva::productimport;

namespace {

class ConsultaMemoria : public ConsultaImportacao
{
public:
    std::optional<qint64> sequencialProduto(qint64, const QString &codigo) override
    {
        static const QHash<QString, qint64> produtos{{QStringLiteral("1001"), 501},
                                                     {QStringLiteral("1002"), 502},
                                                     {QStringLiteral("01001"), 501},
                                                     {QStringLiteral("01002"), 502}};
        const auto it = produtos.constFind(codigo);
        return it == produtos.cend() ? std::nullopt : std::optional<qint64>(*it);
    }
    std::optional<QString> arquivoCaixaImportada(const QString &caixa) override
    {
        if (caixa.size() > LayoutImportacao::kTamanhoCaixa)
            std::abort(); // a box too long to store is never looked up
        return caixa.endsWith(u'9') ? std::optional<QString>(QStringLiteral("antigo.txt")) : std::nullopt;
    }
    void anteciparCaixas(const QStringList &caixas) override
    {
        for (const QString &caixa : caixas) {
            if (caixa.size() > LayoutImportacao::kTamanhoCaixa)
                std::abort();
        }
    }
    bool fornecedorIntegracao(const QString &cnpj) override { return cnpj == QLatin1String("45987123000104"); }
    bool especieIntegracao(const QString &, const Decimal &) override { return true; }
    bool idadeIntegracao(const QString &, const Decimal &) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int indice = data[0] % 4;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const ArquivoFornecedor arquivo = ArquivoFornecedor::deBytes(QStringLiteral("fuzz.txt"), bytes);
    ConsultaMemoria consulta;
    const auto leiaute = LayoutImportacao::criar(indice, consulta, {101, arquivo.nome(), QStringLiteral("1"),
                                                                    QStringLiteral("4521")});
    try {
        arquivo.verificarCaracteres();
        QList<Inconsistencia> achados;
        leiaute->verificar(arquivo.linhas(), achados);
        if (!achados.isEmpty())
            return 0; // refused: nothing is stored
        for (int n = 1; n <= arquivo.quantidadeLinhas(); ++n) {
            const ResultadoMapeamento r = leiaute->mapear(arquivo.linhas().at(n - 1), n);
            if (r.item)
                (void)r.item->colunas(n, 1);
        }
    } catch (const ErroConversao &) {
        // ends the run with its message
    }
    return 0;
}
