#include "ImpressaoItens.h"

#include "ItensRelatorio.h"

#include <data/FormatFloat.h>
#include <report/Report.h>
#include <report/SystemData.h>

namespace zorva::productimport {

namespace {

using namespace relatorio;

struct Coluna
{
    const char *campo;
    const char *titulo;
    double largura; // mm
    bool soma;      // summed in the footer
};

// The item grid's visible columns, in its order.
constexpr Coluna kColunas[] = {
    {"NUMERO_CAIXA", "Número Caixa", 22, false},
    {"CODIGO_PRODUTO_ARQUIVO", "Código Produto Arquivo", 18, false},
    {"CODIGO_PRODUTO", "Código Produto", 14, false},
    {"DESCRICAO_PRODUTO", "Descrição", 34, false},
    {"SEQUENCIA_PESAGEM", "Seq. Pesagem", 12, false},
    {"DATA_PRODUCAO", "Data Produção", 15, false},
    {"DATA_VALIDADE", "Data Validade", 15, false},
    {"QUANTIDADE", "Quantidade", 14, true},
    {"PESO_BRUTO", "Peso Bruto", 14, true},
    {"PESO_LIQUIDO", "Peso Líquido", 14, true},
    {"TARA_INTERNA", "Tara Interna", 13, false},
    {"TARA_EXTERNA", "Tara Externa", 13, false},
    {"TARA_TOTAL", "Tara Total", 13, false},
    {"NUMERO_DOCUMENTO", "Documento", 14, false},
    {"SERIE", "Série", 8, false},
    {"NOME_ARQUIVO", "Arquivo", 21, false},
};

constexpr double kLargura = 279.4 - 2 * 12.7;

} // namespace

report::PreparedReport ImpressaoItens::preparar(report::RowSource &itens)
{
    // Footer sums, read before the report walks the rows.
    double somas[std::size(kColunas)] = {};
    itens.startReading();
    for (bool mais = itens.first(); mais; mais = itens.next()) {
        for (size_t c = 0; c < std::size(kColunas); ++c) {
            if (kColunas[c].soma)
                somas[c] += itens.value(QString::fromLatin1(kColunas[c].campo)).toDouble();
        }
    }
    itens.stopReading();

    report::Report r;
    r.page().paper = report::Paper::Letter;
    r.page().orientation = QPageLayout::Landscape;
    r.page().marginsMm = QMarginsF(12.7, 12.7, 12.7, 12.7);
    r.setRows(&itens);

    report::Band &titulos = *r.addBand(report::BandKind::PageHeader, QStringLiteral("Titulos"), report::mmToPx(8.28 + 8));
    report::Band &detalhe = *r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), report::mmToPx(4.5));
    report::Band &resumo = *r.addBand(report::BandKind::Summary, QStringLiteral("Somas"), report::mmToPx(6));
    double esquerda = 0;
    for (size_t c = 0; c < std::size(kColunas); ++c) {
        const Coluna &coluna = kColunas[c];
        const Qt::Alignment alinhamento = coluna.soma ? Qt::AlignRight : Qt::AlignLeft;
        rotulo(titulos, QString::fromUtf8(coluna.titulo), esquerda, 8.28, coluna.largura - 1, fonte(7, true),
               alinhamento);
        campo(detalhe, QString::fromLatin1(coluna.campo), esquerda, 0.3, coluna.largura - 1, fonte(7), false,
              alinhamento);
        if (coluna.soma)
            rotulo(resumo, data::formatFloat(QStringLiteral(",#0.000"), somas[c]), esquerda, 1, coluna.largura - 1,
                   fonte(7, true), Qt::AlignRight);
        esquerda += coluna.largura;
    }
    regua(titulos, 8.28 + 7.5, kLargura);
    regua(resumo, 0.5, kLargura);

    report::Band &rodape = *r.addBand(report::BandKind::PageFooter, QStringLiteral("Rodape"), report::mmToPx(8.28));
    auto pagina = std::make_unique<report::SystemData>(QString(), report::SystemData::Kind::PageOfPages);
    pagina->setGeometry(QRectF(report::mmToPx(kLargura - 40), report::mmToPx(2), report::mmToPx(40), report::mmToPx(4)));
    pagina->setFont(fonte(7));
    pagina->setAlignment(Qt::AlignRight);
    rodape.addItem(std::move(pagina));
    return r.prepare();
}

} // namespace zorva::productimport
