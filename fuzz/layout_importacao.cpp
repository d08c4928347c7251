// libFuzzer target: the structure and content checks of the four supplier
// file layouts and their mapping of a line to an item. The first byte picks
// the layout (standard, semicolon, 218 or 251 positions); the rest is the
// file, read as the import run reads it. Lookups answer from memory, as the
// demo supplier's. A line may only end the checks with a conversion error;
// any other exception, a crash or a sanitizer report is a finding. Besides:
// a line's fields, cut once per pass, are the ones its text gives field by
// field (by position, or by the semicolon layout's own field routine), and
// no finding or message quotes more than a readable prefix of the file.
#include "ArquivoFornecedor.h"
#include "ConsultaImportacao.h"
#include "Conversao.h"
#include "ErroConversao.h"
#include "LayoutCSV.h"
#include "LayoutImportacao.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace zorva::productimport;

namespace {

// A broken expectation is a finding, named by its line.
void exigir(bool condicao, unsigned linha = __builtin_LINE())
{
    if (!condicao) {
        std::fprintf(stderr, "expectation of line %u broken\n", linha);
        std::abort();
    }
}

class ConsultaMemoria : public ConsultaImportacao
{
public:
    std::optional<qint64> sequencialProduto(qint64, QByteArrayView codigo) override
    {
        exigir(contarPosicoes(codigo) <= LayoutImportacao::kTamanhoCodigoProduto); // no longer code is looked up
        static const QHash<QByteArray, qint64> produtos{{"1001", 501}, {"1002", 502}, {"01001", 501}, {"01002", 502}};
        const auto it = produtos.constFind(codigo.toByteArray());
        return it == produtos.cend() ? std::nullopt : std::optional<qint64>(*it);
    }
    std::optional<QString> arquivoCaixaImportada(QByteArrayView caixa) override
    {
        exigir(contarPosicoes(caixa) <= LayoutImportacao::kTamanhoCaixa); // a box too long to store is never looked up
        return caixa.endsWith('9') ? std::optional<QString>(QStringLiteral("antigo.txt")) : std::nullopt;
    }
    void anteciparCaixas(std::span<const QByteArrayView> caixas) override
    {
        for (const QByteArrayView caixa : caixas)
            exigir(contarPosicoes(caixa) <= LayoutImportacao::kTamanhoCaixa);
    }
    bool fornecedorIntegracao(QByteArrayView cnpj) override { return cnpj == "45987123000104"; }
    bool especieIntegracao(QByteArrayView, const Decimal &) override { return true; }
    bool idadeIntegracao(QByteArrayView, const Decimal &) override { return true; }
};

// A quoted text: its prefix and "…" at most.
bool citado(const QString &texto)
{
    return texto.size() <= kCaracteresCitados + 2;
}

// The fields of a line as the layout cuts them against the line's text.
void conferirCampos(const LayoutImportacao &leiaute, int indice, const LinhaArquivo &linha)
{
    const CamposLinha campos = leiaute.campos(linha);
    if (indice == LayoutImportacao::CSV) {
        for (int i = 0; i < CamposLinha::kMaximoSeparados; ++i)
            exigir(campos.texto(Campo{i + 1, 0, ""}) == LayoutCSV::CampoCSV(i, linha.utf8()));
        return;
    }
    if (linha.ascii())
        return; // cut by bytes alike
    for (qsizetype inicio = 0; inicio <= std::min<qsizetype>(linha.tamanho(), CamposLinha::kPosicoesIndexadas) + 1;
         inicio += 23) {
        for (const qsizetype n : {1, 25})
            exigir(campos.trecho(inicio, n) == linha.trecho(inicio, n));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int indice = data[0] % 4;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const ArquivoFornecedor arquivo = ArquivoFornecedor::deBytes(QStringLiteral("fuzz.txt"), bytes);
    ConsultaMemoria consulta;
    const auto leiaute = LayoutImportacao::criar(indice, consulta, {101, arquivo.nome(), QStringLiteral("1"),
                                                                    QStringLiteral("4521")});
    for (qsizetype n = 1; n <= arquivo.quantidadeLinhas(); ++n)
        conferirCampos(*leiaute, indice, arquivo.linha(n));
    QList<Inconsistencia> achados;
    try {
        arquivo.verificarCaracteres();
        leiaute->verificar(arquivo, achados);
        for (const Inconsistencia &achado : achados)
            exigir(citado(achado.conteudo) && achado.erro.size() <= 2 * kCaracteresCitados + 200);
        if (!achados.isEmpty())
            return 0; // refused: nothing is stored
        for (int n = 1; n <= arquivo.quantidadeLinhas(); ++n) {
            const ResultadoMapeamento r = leiaute->mapear(arquivo.linha(n), n);
            if (r.item)
                (void)r.item->colunas(n, 1);
        }
    } catch (const ErroConversao &e) {
        // ends the run with its message
        for (const Inconsistencia &achado : achados)
            exigir(citado(achado.conteudo));
        exigir(citado(e.texto()) && e.mensagem().size() <= kCaracteresCitados + 200);
    }
    return 0;
}
