/*
 * Checks the sample generator against the supplier-file reader and the import layouts, using each
 * side to test the other. Generated text lines are encoded to bytes, read back and passed through
 * a layout's checks and then its mapping, so a mismatch at any stage shows up here. Valid files
 * must come through with no findings, while files with one planted fault must fail at the stage
 * and line that a table predicts. The fixture helper builds the generator options, and the variant
 * and format tables supply the combinations for the valid case.
 */
#include "AjudaLayout.h"
#include "ArquivoFornecedor.h"
#include "ErroConversao.h"

#include <algorithm>

using namespace zorva::productimport;
using namespace zorva::productimport::teste;
using zorva::samplegen::GeradorAmostras;

namespace {

using Defeito = GeradorAmostras::Defeito;
using Codificacao = GeradorAmostras::Codificacao;

// One kind of valid file to generate. The name goes only into the failure trace; the other members
// become generator options.
struct Variante
{
    const char *nome;
    int layout;
    bool abate;
    bool pallet;
};

// The abate and pallet flags vary only for layout 0, which therefore takes four of the seven rows.
// With four formats, the valid-file test builds 28 files.
constexpr Variante kVariantes[] = {
    {"padrao", 0, false, false}, {"padraoPallet", 0, false, true}, {"padraoAbate", 0, true, false},
    {"padraoAbatePallet", 0, true, true}, {"csv", 1, false, false}, {"posicoes218", 2, false, false},
    {"posicoes251", 3, false, false},
};

struct FormatoNomeado
{
    const char *nome;
    GeradorAmostras::Formato formato;
};

// The initialisers are positional and three of the members are bools, so reordering those in
// Formato would change these cases without a compile error. The empty braces take the generator's
// defaults.
const FormatoNomeado kFormatos[] = {
    {"cp1252Crlf", {}},
    {"lfWithoutFinalTerminator", {Codificacao::Windows1252, true, false, false}},
    {"utf8Bom", {Codificacao::Utf8ComBom, false, true, false}},
    {"utf16LeBom", {Codificacao::Utf16LeComBom, true, true, false}},
};

class GeradorAmostrasTest : public LayoutTeste
{
protected:
    // Leaves the planted faults at their default; a test that wants one sets defeitos on the
    // result.
    GeradorAmostras::Opcoes opcoes(int layout, int linhas, bool abate = false, bool pallet = false)
    {
        GeradorAmostras::Opcoes o;
        o.layout = layout;
        o.linhas = linhas;
        o.abate = abate;
        o.pallet = pallet;
        return o;
    }
};

TEST_F(GeradorAmostrasTest, ValidFilesPassEveryCheckAndMapEveryLine)
{
    for (const Variante &v : kVariantes) {
        for (const FormatoNomeado &f : kFormatos) {
            SCOPED_TRACE(std::string(v.nome) + " " + f.nome);
            const QStringList linhas = GeradorAmostras::linhas(opcoes(v.layout, 40, v.abate, v.pallet));
            const auto arquivo = ArquivoFornecedor::deBytes(kArquivo, GeradorAmostras::arquivo(linhas, f.formato));
            // Comparing the decoded lines first separates an encoding or line-ending problem from
            // a layout problem, and stops before the checks run on wrong text.
            ASSERT_EQ(linhasDe(arquivo), linhas);

            auto layout = criar(v.layout, QStringLiteral("1"), QStringLiteral("4711"));
            QList<Inconsistencia> achados;
            layout->verificar(arquivo, achados);
            EXPECT_TRUE(achados.isEmpty()) << ::testing::PrintToString(achados);
            // Line numbers start at 1, so 40 generated lines are read as 1 to 40.
            for (int n = 1; n <= arquivo.quantidadeLinhas(); ++n) {
                const ResultadoMapeamento r = layout->mapear(arquivo.linha(n), n);
                // Must be an assertion, as the next expectations dereference the item.
                ASSERT_TRUE(r.item) << n;
                // Outside layout 0 the item must carry neither value, whatever the variant says.
                EXPECT_EQ(r.item->pallet.has_value(), v.pallet && v.layout == 0);
                EXPECT_EQ(r.item->abate.has_value(), v.abate && v.layout == 0);
            }
        }
    }
}

TEST_F(GeradorAmostrasTest, BlankLastLineIsALineThatFailsTheStructure)
{
    GeradorAmostras::Formato formato;
    formato.linhaEmBrancoFinal = true;
    const auto arquivo = ArquivoFornecedor::deBytes(
        kArquivo, GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes(0, 3)), formato));
    ASSERT_EQ(arquivo.quantidadeLinhas(), 4);
    QList<Inconsistencia> estrutura;
    // Only the structure check is called: the full check of a blank line in this layout goes on to
    // its tares and ends in a conversion error, as the fault table below expects.
    criar(0)->verificarEstrutura(arquivo.linha(4), 4, estrutura);
    EXPECT_EQ(estrutura, QList{achado(4, "1 a 206", "", "Não possui a quantidade mínima de caracteres necessários.")});
}

// What a fault at line 3 of a five-line file leads to: a finding at that
// position, or a conversion error in the content or in the store pass.
struct CasoDefeito
{
    int layout;
    Defeito defeito;
    const char *posicao; // nullptr: no finding
    // Rows that give no effect expect a finding, so they must name a position. The two error
    // effects differ in where the exception arises: during verificar, or only later in mapear.
    enum { Achado, ErroNoConteudo, ErroAoGravar, Nada } efeito = Achado;
};

TEST_F(GeradorAmostrasTest, FaultyFilesAreRefused)
{
    // The same fault can surface at different stages by layout: PesoInvalido stops the check in
    // layout 2 but passes it and fails in mapping in layouts 0, 1 and 3. TaraZerada is a finding
    // everywhere except layout 1, which accepts it.
    const CasoDefeito casos[] = {
        {0, Defeito::Curta, "1 a 206"},
        {0, Defeito::Longa, "1 a 447"},
        // An empty line fails the structure test; then its tares do not convert.
        {0, Defeito::EmBranco, nullptr, CasoDefeito::ErroNoConteudo},
        {0, Defeito::SemCaixa, "182 a 206"},
        {0, Defeito::SemProduto, "37 a 48"},
        {0, Defeito::ProdutoDesconhecido, "37 a 48"},
        {0, Defeito::SemDataProducao, "53 a 60"},
        {0, Defeito::DataInvalida, nullptr, CasoDefeito::ErroAoGravar},
        {0, Defeito::PesoInvalido, nullptr, CasoDefeito::ErroAoGravar},
        {0, Defeito::TaraEmBranco, nullptr, CasoDefeito::ErroNoConteudo},
        {0, Defeito::TaraZerada, "91 a 96 e 97 a 102"},
        {1, Defeito::Curta, "Padrão"},
        {1, Defeito::Longa, "Padrão"},
        // Without delimiters every field is the whole line, which is no tare.
        {1, Defeito::SemDelimitador, nullptr, CasoDefeito::ErroNoConteudo},
        {1, Defeito::SemCaixa, "Número Caixa"},
        {1, Defeito::SemProduto, "Cód. Produto"},
        {1, Defeito::ProdutoDesconhecido, "Cód. Produto"},
        {1, Defeito::SemDataProducao, "Data Produção"},
        {1, Defeito::DataInvalida, nullptr, CasoDefeito::ErroAoGravar},
        {1, Defeito::PesoInvalido, nullptr, CasoDefeito::ErroAoGravar},
        {1, Defeito::TaraEmBranco, nullptr, CasoDefeito::ErroNoConteudo},
        {1, Defeito::TaraZerada, nullptr, CasoDefeito::Nada},
        {2, Defeito::Curta, "1 a 218"},
        {2, Defeito::SemCaixa, "5 a 14"},
        {2, Defeito::SemProduto, "48 a 52"},
        {2, Defeito::ProdutoDesconhecido, "48 a 52"},
        {2, Defeito::SemDataProducao, "173 a 180"},
        {2, Defeito::DataInvalida, nullptr, CasoDefeito::ErroAoGravar},
        {2, Defeito::PesoInvalido, nullptr, CasoDefeito::ErroNoConteudo},
        {2, Defeito::TaraEmBranco, nullptr, CasoDefeito::ErroNoConteudo},
        {2, Defeito::TaraZerada, "158 a 162 e 168 a 172"},
        {3, Defeito::Curta, "1 a 251"},
        {3, Defeito::Longa, "1 a 251"},
        {3, Defeito::SemCaixa, "179 a 203"},
        {3, Defeito::SemProduto, "34 a 45"},
        {3, Defeito::ProdutoDesconhecido, "34 a 45"},
        {3, Defeito::SemDataProducao, "50 a 57"},
        {3, Defeito::DataInvalida, nullptr, CasoDefeito::ErroAoGravar},
        {3, Defeito::PesoInvalido, nullptr, CasoDefeito::ErroAoGravar},
        {3, Defeito::TaraEmBranco, nullptr, CasoDefeito::ErroNoConteudo},
        {3, Defeito::TaraZerada, "88 a 93 e 94 a 99"},
    };
    for (const CasoDefeito &caso : casos) {
        SCOPED_TRACE(::testing::Message() << "layout " << caso.layout << " fault " << int(caso.defeito));
        auto o = opcoes(caso.layout, 5);
        // Plants the fault in the third of five lines, leaving valid lines on both sides, so a
        // wrongly reported line number is noticed.
        o.defeitos = {{caso.defeito, 3}};
        const QStringList linhas = GeradorAmostras::linhas(o);
        auto layout = criar(caso.layout);
        QList<Inconsistencia> achados;
        if (caso.efeito == CasoDefeito::ErroNoConteudo) {
            // The findings are not examined on this path, because a line may already have added
            // some before its conversion failed; an empty line does so.
            const auto erro = erroConversao([&] { layout->verificar(arquivo(linhas), achados); });
            ASSERT_TRUE(erro);
            EXPECT_EQ(erro->linha(), 3);
            continue;
        }
        layout->verificar(arquivo(linhas), achados);
        if (caso.efeito == CasoDefeito::Achado) {
            ASSERT_FALSE(achados.isEmpty());
            // One fault may produce several findings. At least one must have the expected
            // position, compared as exact text, and the loop below requires that none blames
            // another line.
            EXPECT_TRUE(std::any_of(achados.cbegin(), achados.cend(),
                                    [&](const Inconsistencia &a) { return a.posicao == QString::fromUtf8(caso.posicao); }))
                << ::testing::PrintToString(achados);
            for (const Inconsistencia &a : achados)
                EXPECT_EQ(a.linha, 3);
            continue;
        }
        // Reached by ErroAoGravar and Nada, both of which must pass the checks silently. Nada ends
        // here, without being mapped.
        EXPECT_TRUE(achados.isEmpty()) << ::testing::PrintToString(achados);
        if (caso.efeito == CasoDefeito::ErroAoGravar) {
            const auto erro = erroConversao([&] { mapear(*layout, linhas.at(2), 3); });
            ASSERT_TRUE(erro);
            EXPECT_EQ(erro->linha(), 3);
        }
    }
}

TEST_F(GeradorAmostrasTest, FaultNamesAreKnown)
{
    // Each listed name must resolve to a fault, so a name added to the list without a lookup entry
    // fails here.
    for (const QString &nome : GeradorAmostras::nomesDefeitos())
        EXPECT_TRUE(GeradorAmostras::defeitoPorNome(nome)) << nome.toStdString();
    EXPECT_FALSE(GeradorAmostras::defeitoPorNome(QStringLiteral("desconhecido")));
}

} // namespace
