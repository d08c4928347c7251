/*
 * Builds a printable list of import findings and supplies the rows it prints. The constructor lays
 * out the three bands once; the rows are read only when the report is prepared. The column names
 * from campos() tie everything together: the bands bind to them by name, while linhas() and
 * definir() rely on their order. Findings become rows through valores(), whether they go into a
 * ready row source or are appended to an in-memory dataset, so both routes give the same columns.
 */
#include "RelatorioInconsistencia.h"

#include "ItensRelatorio.h"

#include <data/MemDataset.h>
#include <report/SystemData.h>

namespace zorva::productimport {

namespace {

using namespace relatorio;

// A4 portrait; printable width 210 - 2 x 6.35 mm.
constexpr double kLargura = 197.3;

// Positions and widths are in millimetres from the left edge of the printable area. The page
// header and the detail band both loop over the same table, which keeps titles above their values.
struct Coluna
{
    const char *campo;
    const char *titulo;
    double esquerda;
    double largura;
};

// Each column starts 1 mm after the previous one ends (15 + 28 = 43, next at 44), and the last
// ends at 77 + 120.3 = 197.3, the full kLargura. Widening one column means shifting those after it
// and shrinking another.
constexpr Coluna kColunas[] = {
    {"LINHA", "Linha", 0, 14},
    {"POSICAO", "Posição", 15, 28},
    {"CONTEUDO", "Conteúdo", 44, 32},
    {"ERRO", "Erro", 77, 120.3},
};

} // namespace

RelatorioInconsistencia::RelatorioInconsistencia(report::RowSource &linhas)
{
    m_relatorio.setTitle(QStringLiteral("ppRelInconsistencia"));
    report::PageSetup &pagina = m_relatorio.page();
    pagina.paper = report::Paper::A4;
    pagina.orientation = QPageLayout::Portrait;
    pagina.marginsMm = QMarginsF(6.35, 6.35, 6.35, 19.05);
    // Only the address is handed over, and the rows are read later, in preparar(), so the caller
    // must keep the source alive until then.
    m_relatorio.setRows(&linhas);

    report::Band &cabecalho = *m_relatorio.addBand(report::BandKind::PageHeader, QStringLiteral("Cabecalho"),
                                                   report::mmToPx(24));
    rotulo(cabecalho, QString::fromUtf8("Importação de Produtos"), 90, 0, kLargura - 90, fonte(14, true),
           Qt::AlignRight);
    rotulo(cabecalho, QStringLiteral("Arquivo: "), 0, 9, 14, fonte(8, false, true));
    // The file name is bound in the page header, not in the detail band, so it is not repeated for
    // each finding.
    campo(cabecalho, QStringLiteral("ARQUIVO"), 14, 9, kLargura - 14, fonte(8));
    regua(cabecalho, 0, 14, kLargura);
    for (const Coluna &c : kColunas)
        rotulo(cabecalho, QString::fromUtf8(c.titulo), c.esquerda, 16, c.largura, fonte(8, true));
    regua(cabecalho, 0, 21, kLargura);

    report::Band &detalhe = *m_relatorio.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"),
                                                 report::mmToPx(5));
    for (const Coluna &c : kColunas)
        campo(detalhe, QString::fromLatin1(c.campo), c.esquerda, 0.5, c.largura, fonte(8), true);

    report::Band &rodape = *m_relatorio.addBand(report::BandKind::PageFooter, QStringLiteral("Rodape"),
                                                report::mmToPx(8));
    regua(rodape, 0, 0.5, kLargura);
    rotulo(rodape, QStringLiteral("Velmonta - Sistemas Corporativos"), 0, 2, 70, fonte(8));
    auto emissao = std::make_unique<report::SystemData>(QString(), report::SystemData::Kind::DateTime);
    emissao->setPrefix(QString::fromUtf8("Emissão:"));
    emissao->setGeometry(QRectF(report::mmToPx(75), report::mmToPx(2), report::mmToPx(60), report::mmToPx(4)));
    emissao->setFont(fonte(8));
    rodape.addItem(std::move(emissao));
    auto pagina2 = std::make_unique<report::SystemData>(QString(), report::SystemData::Kind::PageOfPages);
    pagina2->setGeometry(QRectF(report::mmToPx(kLargura - 40), report::mmToPx(2), report::mmToPx(40),
                                report::mmToPx(4)));
    pagina2->setFont(fonte(8));
    pagina2->setAlignment(Qt::AlignRight);
    rodape.addItem(std::move(pagina2));
}

QStringList RelatorioInconsistencia::campos()
{
    return {QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), QStringLiteral("ARQUIVO"), QStringLiteral("LINHA"),
            QStringLiteral("POSICAO"), QStringLiteral("CONTEUDO"), QStringLiteral("ERRO")};
}

namespace {

// The values must follow the order of campos(), because they are matched to columns by position.
// The leading 0 fills the ID column.
QVariantList valores(const Inconsistencia &i)
{
    return {0, i.arquivo, i.linha, i.posicao, i.conteudo, i.erro};
}

} // namespace

std::unique_ptr<report::VectorRowSource> RelatorioInconsistencia::linhas(const QList<Inconsistencia> &inconsistencias)
{
    std::vector<QVariantList> linhas;
    linhas.reserve(size_t(inconsistencias.size()));
    for (const Inconsistencia &i : inconsistencias)
        linhas.push_back(valores(i));
    return std::make_unique<report::VectorRowSource>(campos(), std::move(linhas));
}

void RelatorioInconsistencia::definir(data::MemDataset &lista)
{
    const QStringList nomes = campos();
    // The types are paired with the names by index, so a change in the order of campos() has to be
    // made here and in valores() too.
    lista.setFieldDefs({{nomes.at(0), data::FieldType::Integer},
                        {nomes.at(1), data::FieldType::String},
                        {nomes.at(2), data::FieldType::Integer},
                        {nomes.at(3), data::FieldType::String},
                        {nomes.at(4), data::FieldType::String},
                        {nomes.at(5), data::FieldType::Memo}});
    lista.open();
}

void RelatorioInconsistencia::adicionar(data::MemDataset &lista, const Inconsistencia &inconsistencia)
{
    lista.appendRecord(valores(inconsistencia));
}

} // namespace zorva::productimport
