/*
 * Turns constant tables that describe the import file layouts into printable A4 documents. Each
 * Pagina joins a heading block, an optional size line, a set of columns and the rows to print, and
 * kRelatorios lists which pages make up each report. The public preparar() picks a list by index,
 * has prepararPagina() run a small report of its own for each entry, and then joins the resulting
 * pages into one document with continuous numbers. Changing a layout's description means editing
 * the tables; the drawing code adapts to the number of columns and heading lines.
 */
#include "RelatorioLeiaute.h"

#include "ItensRelatorio.h"

#include <report/Report.h>
#include <report/VectorRowSource.h>

#include <span>

namespace zorva::productimport {

namespace {

using namespace relatorio;

// One page: its heading lines (the first one is the title), the table's
// columns and its rows. Texts are UTF-8.
struct Coluna
{
    const char *titulo;
    double largura; // mm
};

// Sized for the widest table, the one with five columns. Rows of narrower tables leave the
// trailing cells as nullptr, so a reader must stop at the page's own column count.
struct Linha
{
    const char *celulas[5];
};

// The spans own nothing: they point into the constant arrays of this source, which live as long as
// the program. A span over a temporary array would dangle.
struct Pagina
{
    std::span<const char *const> cabecalho;
    const char *tamanho; // "* tamanho ... bytes", or nullptr
    std::span<const Coluna> colunas;
    std::span<const Linha> linhas;
};

constexpr const char *kObrigatorio = "Obrigatório";
constexpr const char *kObrigatorio447 = "Campos obrigatórios na caso o registro do aquivo tenha 447 bytes";
constexpr const char *kNumerico = "Numérico";
constexpr const char *kAlfa = "Alfa-Numérico";

// The heading block of the position layouts; each page adds its line size.
constexpr const char *kCabecalhoPosicoes[] = {
    "Leiaute Importação de Produtos",
    "Informações gerais sobre o arquivo.",
    "As informações  do tipo  numérica deverão  ser  preenchidas com zeros à esquerda e as informações ",
    "alfa-numéricas deverão ser alinhadas à esquerda, preenchida com espaços  em branco à direita.",
    "O arquivo deverá possuir a extensão txt.",
    "Estrutura lógica do arquivo.",
};

// This block says that fields need no fixed size, so its page carries no size line.
constexpr const char *kCabecalhoCSV[] = {
    "Lay-Out Importação de Produtos - Padrão CSV",
    "Informações gerais sobre o arquivo.",
    "As informações  devem ser separadas por \";\" ",
    "Não precisa de tamanho fixo de campos ",
    "As informações precisam seguir a ordem dos campos descritos abaixo",
    "O arquivo deverá possuir a extensão txt.",
    "Estrutura lógica do arquivo.",
};

// In each of the three column sets the widths add up to 190 mm (here 22 + 25 + 113 + 30), which is
// the larguraTabela used for the headings and the rule. A set with another total would no longer
// line up with the rule under the titles.
constexpr Coluna kColunasPosicoes[] = {{"Posição", 22}, {"Tipo", 25}, {"Descrição", 113}, {"Restrição", 30}};
constexpr Coluna kColunasCSV[] = {{"Campo", 40}, {"Descrição", 110}, {"Restrição", 40}};
constexpr Coluna kColunas251[] = {{"Posição", 22}, {"Tamanho", 16}, {"Tipo", 22}, {"Descrição", 105}, {"Restrição", 25}};

// The ranges follow one another without a gap from 1 to 332, blanks included. When a range
// changes, its neighbours must change with it, and the next table has to start right after the
// last one.
constexpr Linha kPadrao1a332[] = {
    {{"1 a 3", kAlfa, "Código da Filial", ""}},
    {{"4 a 6", kNumerico, "Série do Documento", kObrigatorio}},
    {{"7 a 15", kNumerico, "Número do documento com 9 posições e zeros a  esquerda", kObrigatorio}},
    {{"16 a 18", kNumerico, "No. do item do documento com 3 posições e zeros a esquerda", ""}},
    {{"19 a 24", kNumerico, "Seq. de pesagem com 6 posições e zeros a esquerda, não pode se repetir no arquivo", ""}},
    {{"25 a 36", kAlfa, "Cod Filial + Série Volume + Numero volume (Mandar com 12 zeros)", ""}},
    {{"37 a 48", kAlfa, "Cod. Produto com 12 posições alinhado a esquerda", kObrigatorio}},
    {{"49 a 52", kAlfa, "Cod. Referencia do Produto fixo  0 + mais 3 espaços", ""}},
    {{"53 a 60", kAlfa, "Data de produção do volume", kObrigatorio}},
    {{"61 a 68", kAlfa, "Data de Validade do volume", kObrigatorio}},
    {{"69 a 76", kAlfa, "Data de congelamento do volume", ""}},
    {{"77 a 84", kAlfa, "Brancos", ""}},
    {{"85 a 90", kNumerico, "Peso Líquido - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500", kObrigatorio}},
    {{"91 a 96", kNumerico, "Tara Interna - com 3 decimais Ex. 100 g ficaria 000100", kObrigatorio}},
    {{"97 a 102", kNumerico, "Tara Externa - com 3 decimais Ex. 1 kg ficaria 001000", kObrigatorio}},
    {{"103 a 103", kAlfa, "E = em estoque, B = Baixado (Mandar com B)", ""}},
    {{"104 a 130", kAlfa, "Brancos", ""}},
    {{"131 a 140", kAlfa, "Preencher com * + 9 espaços em branco", ""}},
    {{"141 a 143", kNumerico, "Quant. Interna do Volume", ""}},
    {{"144 a 146", kNumerico, "Quant. dentro das embalagens dentro do volume", ""}},
    {{"147 a 149", kAlfa, "Brancos", ""}},
    {{"150 a 155", kNumerico, "Peso Bruto - Qtde KG com 3 decimais Ex. 53,5 kg ficaria 053500", kObrigatorio}},
    {{"156 a 158", kAlfa, "Preencher com TMV", ""}},
    {{"159 a 164", kNumerico, "Hora de fabricação do volume (HHMMSS)", ""}},
    {{"165 a 171", kAlfa, "Brancos", ""}},
    {{"172 a 174", kAlfa, "Preencher com TMV", ""}},
    {{"175 a 180", kNumerico, "Qtde PC/CX com 3 decimais Ex. 2 PC ficaria 002000", kObrigatorio}},
    {{"181 a 181", kAlfa, "Brancos", ""}},
    {{"182 a 206", kNumerico, "Numero caixa + Brancos (10 Para o numero da caixa + 15 brancos)", kObrigatorio}},
    {{"207 a 246", kAlfa, "Codigo de Barras", ""}},
    {{"247 a 260", kAlfa, "Número Caixa", ""}},
    {{"261 a 320", kAlfa, "Unidade de Produção", ""}},
    {{"321 a 328", kAlfa, "Data da Embalagem (formato DDMMYYYY)", ""}},
    {{"329 a 332", kAlfa, "Número SIF", ""}},
};

// Continues at 333, again without gaps. The row ending at 376 closes the shorter of the two line
// sizes named in the heading; the rows from 377 to 447 exist only in the longer one, which is why
// they carry the conditional restriction text instead of the plain one.
constexpr Linha kPadrao333a447[] = {
    {{"333 a 352", kNumerico, "ID Pallet", ""}},
    {{"353 a 358", kNumerico, "Tara Pallet", ""}},
    {{"359 a 364", kNumerico, "Tara Rack", ""}},
    {{"365 a 370", kNumerico, "Tara Strech", ""}},
    {{"371 a 376", kNumerico, "Tara Cantoneira", ""}},
    {{"377 a 377", kNumerico, "Banda (1 ou 2)", kObrigatorio447}},
    {{"378 a 381", kNumerico, "Sequência Abate Exemplo 0001", kObrigatorio447}},
    {{"382 a 389", kNumerico, "Data de Abate DDMMYYYY", kObrigatorio447}},
    {{"390 a 398", kNumerico, "Id Espécie Animal", kObrigatorio447}},
    {{"399 a 399", kAlfa, "Sexo M ou F", kObrigatorio447}},
    {{"400 a 408", kNumerico, "Id Idade Animal", kObrigatorio447}},
    {{"409 a 424", kNumerico, "D.I.A", kObrigatorio447}},
    {{"425 a 433", kNumerico, "Id Registro Abate", kObrigatorio447}},
    {{"434 a 447", kNumerico, "CNPJ Fornecedor", kObrigatorio447}},
};

// The order of the rows is part of the description: the heading tells suppliers to send the fields
// in the order listed, and there are no positions to identify them otherwise.
constexpr Linha kCSV[] = {
    {{"NúmeroCaixa", "Número da Caixa que esta no código de Barras", kObrigatorio}},
    {{"Código Produto", "Código do Produto para ser identificado", kObrigatorio}},
    {{"Data Produção", "Data de produção do volume", kObrigatorio}},
    {{"Data Validade", "Data de Validade do volume", kObrigatorio}},
    {{"Peso Líquido", "Peso Líquido do Produto", kObrigatorio}},
    {{"Embalagem Primária", "Tara Interna com 3 decimais", kObrigatorio}},
    {{"Embalagem Secundária", "Tara Externa com 3 decimais", kObrigatorio}},
    {{"Peso Bruto", "Peso Bruto de Qtde KG com 3 decimais", kObrigatorio}},
    {{"Quantidade Peças", "Qtde PC/CX com 3 decimais", kObrigatorio}},
    {{"SIF", "SIF", kObrigatorio}},
};

// Only the positions of interest are listed, so gaps such as 15 to 18 are normal here. Weights
// have five digits with three decimals, so 21,358 is written 21358, unlike the six digits of the
// standard layout, where 53,5 is written 053500.
constexpr Linha k218[] = {
    {{"5 a 14", kNumerico, "Código de Barras Reduzido", kObrigatorio}},
    {{"19 a 39", kNumerico, "Código de Barras Normal", ""}},
    {{"48 a 52", kNumerico, "Código do Produto", kObrigatorio}},
    {{"103 a 142", kAlfa, "Descrição do Produto", ""}},
    {{"158 a 162", kNumerico, "Peso Líquido, com 3 decimais. Exemplo 21,358 Kg = 21358", kObrigatorio}},
    {{"168 a 172", kNumerico, "Peso Bruto, com 3 decimais. Exemplo 21,358 Kg = 21358", kObrigatorio}},
    {{"173 a 180", kNumerico, "Data de Produção. Exemplo 01/12/2020 = 01122020", kObrigatorio}},
    {{"181 a 188", kNumerico, "Data de Validade. Exemplo 01/12/2020 = 01122020", kObrigatorio}},
};

// The rows are not sorted by position. The second cell repeats the length of the range, both ends
// included: 179 to 203 gives 203 - 179 + 1 = 25. The two cells must be changed together.
constexpr Linha k251[] = {
    {{"179 a 203", "25", kNumerico, "Número Caixa", kObrigatorio}},
    {{"050 a 057", "08", "Data", "Data Produção DDMMYYYY", kObrigatorio}},
    {{"034 a 045", "12", "String", "Código do Produto (Alinhado à esquerda com espaços à direita)", kObrigatorio}},
    {{"082 a 087", "06", kNumerico, "Peso Líquido Qte KG com 3 decimais Ex. 53,5 kg ficaria 053500", kObrigatorio}},
    {{"138 a 140", "03", kNumerico, "Quantidade", kObrigatorio}},
    {{"058 a 065", "08", "Data", "Data Validade DDMMYYYY", kObrigatorio}},
    {{"007 a 012", "06", kNumerico, "Número Documento", kObrigatorio}},
    {{"004 a 006", "03", kNumerico, "Série", kObrigatorio}},
    {{"094 a 099", "06", kNumerico, "Tara Caixa  com 3 decimais Ex. 100 g ficaria 000100", kObrigatorio}},
    {{"088 a 093", "06", kNumerico, "Tara Embalagem com 3 decimais Ex. 100 g fcaria 000100", kObrigatorio}},
};

// Shared by both standard pages, since together they describe a single line format.
constexpr const char *kTamanhoPadrao = "* tamanho 376 ou 447 bytes";
const Pagina kPaginaPadrao1{kCabecalhoPosicoes, kTamanhoPadrao, kColunasPosicoes, kPadrao1a332};
const Pagina kPaginaPadrao2{kCabecalhoPosicoes, kTamanhoPadrao, kColunasPosicoes, kPadrao333a447};
// Used twice in kRelatorios: as the last page of the standard report and as the whole semicolon
// report, so an edit shows up in both.
const Pagina kPaginaCSV{kCabecalhoCSV, nullptr, kColunasCSV, kCSV};
const Pagina kPagina218{kCabecalhoPosicoes, "* tamanho 218 bytes", kColunasPosicoes, k218};
const Pagina kPagina251{kCabecalhoPosicoes, "* tamanho 251 bytes", kColunas251, k251};

// The pages of each report, by the layout box's index.
const std::vector<const Pagina *> kRelatorios[] = {
    {&kPaginaPadrao1, &kPaginaPadrao2, &kPaginaCSV},
    {&kPaginaCSV},
    {&kPagina218},
    {&kPagina251},
};

constexpr double kMargem = 10; // the page has no margins; the text keeps clear of the edge

// Lays out and prepares one Pagina as an independent report. Everything it builds is local, so the
// preparation has to finish before the function returns; what comes back is the prepared result.
report::PreparedReport prepararPagina(const Pagina &pagina)
{
    // The columns have no names of their own, so their indexes "0", "1" and so on serve as field
    // names. The rows are filled in the same order, and the detail band binds to the same strings.
    QStringList campos;
    for (qsizetype c = 0; c < qsizetype(pagina.colunas.size()); ++c)
        campos.append(QString::number(c));
    std::vector<QVariantList> linhas;
    for (const Linha &l : pagina.linhas) {
        QVariantList valores;
        // Bounded by the page's columns, not by the size of celulas, so the unused null cells of
        // narrower tables are never read.
        for (qsizetype c = 0; c < qsizetype(pagina.colunas.size()); ++c)
            valores.append(QString::fromUtf8(l.celulas[c]));
        linhas.push_back(valores);
    }
    // Declared before the report that points to it, so it is still alive during prepare() and is
    // destroyed after the report.
    report::VectorRowSource fonteLinhas(campos, std::move(linhas));

    report::Report r;
    r.page().paper = report::Paper::A4;
    r.page().orientation = QPageLayout::Portrait;
    r.page().marginsMm = QMarginsF(0, 0, 0, 0);
    r.setRows(&fonteLinhas);

    const double larguraTabela = 190;
    const double alturaLinhaCabecalho = 5;
    QStringList textos;
    for (const char *texto : pagina.cabecalho)
        textos.append(QString::fromUtf8(texto));
    // Added last, the size line prints as the final heading line and counts towards the band
    // height below.
    if (pagina.tamanho)
        textos.append(QString::fromUtf8(pagina.tamanho));
    // With n heading lines the band is 18 + 5n mm high and the text takes 10 + 9 + 5(n - 1) = 14 +
    // 5n, which leaves 4 mm free before the column titles. Both heading blocks come to seven
    // lines, so the band is 53 mm high.
    report::Band &cabecalho = *r.addBand(report::BandKind::PageHeader, QStringLiteral("Cabecalho"),
                                         report::mmToPx(kMargem + 8 + alturaLinhaCabecalho * double(textos.size())));
    double topo = kMargem;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        rotulo(cabecalho, textos.at(i), kMargem, topo, larguraTabela, i == 0 ? fonte(14, true) : fonte(9));
        // The title is set in a larger font and gets 9 mm; the other lines get 5 mm each.
        topo += i == 0 ? 9 : alturaLinhaCabecalho;
    }

    report::Band &titulos = *r.addBand(report::BandKind::ColumnHeader, QStringLiteral("Titulos"), report::mmToPx(7));
    report::Band &detalhe = *r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), report::mmToPx(5));
    double esquerda = kMargem;
    // One pass places both the title and the value of a column at the same left edge, then moves
    // on by the full width.
    for (qsizetype c = 0; c < qsizetype(pagina.colunas.size()); ++c) {
        const Coluna &coluna = pagina.colunas[size_t(c)];
        rotulo(titulos, QString::fromUtf8(coluna.titulo), esquerda, 1, coluna.largura, fonte(9, true));
        // The value is 1 mm narrower than its column, so that text filling one cell does not touch
        // the next.
        campo(detalhe, campos.at(c), esquerda, 0.5, coluna.largura - 1, fonte(8), true);
        esquerda += coluna.largura;
    }
    // Under the column titles, from the first column's edge to the last's.
    regua(titulos, kMargem, 6, larguraTabela);
    return r.prepare();
}

} // namespace

// An index outside the table yields nullopt, so the caller has to test the result before using it.
// The valid range comes from the size of kRelatorios, so a new entry there is accepted without a
// change here.
std::optional<report::PreparedReport> RelatorioLeiaute::preparar(int indice)
{
    if (indice < 0 || indice >= int(std::size(kRelatorios)))
        return std::nullopt;
    report::PreparedReport relatorio;
    for (const Pagina *pagina : kRelatorios[indice]) {
        report::PreparedReport parte = prepararPagina(*pagina);
        for (report::PreparedPage &p : parte.pages) {
            // Each part is prepared separately, so its own page numbers know nothing of the pages
            // before it. The number is taken from the count already collected, before the page is
            // added: the first page gets 1, the next 2, across all parts.
            p.number = relatorio.pageCount() + 1;
            relatorio.pages.push_back(std::move(p));
        }
    }
    return relatorio;
}

} // namespace zorva::productimport
