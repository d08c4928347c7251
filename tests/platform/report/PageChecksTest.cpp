// The page checker the layout tests rely on: it finds a line cut by its box,
// touching a rule, a line or a rule beyond the margins or a line running into
// another text, and nothing in a page where every line is clear.
#include "PageChecks.h"

#include "report/Label.h"
#include "report/Report.h"
#include "report/ShapeItem.h"
#include "report/Units.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zorva::report;

namespace {

struct CasoPagina {
    const char *nome;
    QRectF caixa;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    const char *legenda = "Texto  ";
    bool quebraLinhas = false;
    std::optional<std::pair<ShapeKind, QRectF>> regua = std::nullopt;
    std::optional<QRectF> outroTexto = std::nullopt; // a second text, in the same band
    double folga = 0;                                // asked between texts side by side
    // In the page footer (at the bottom of the printable area), sized to its
    // text and so not clipped.
    bool noRodape = false;
    const char *falha = nullptr; // the fault's first words, or null
};

// A 10 pt line: 13 px font, its glyphs 14.5 px high ("Texto" inked from
// 2.8 to 11.9 px below its top), "Texto" 32.5 px wide.
const QRectF kCaixa(10, 10, 40, 15);

std::pair<ShapeKind, QRectF> horizontal(double y)
{
    return {ShapeKind::HorizontalLine, QRectF(0, y, 100, 0)};
}

std::pair<ShapeKind, QRectF> vertical(double x)
{
    return {ShapeKind::VerticalLine, QRectF(x, 0, 0, 40)};
}

const CasoPagina kCasos[] = {
    {.nome = "Cabe", .caixa = kCaixa},
    {.nome = "Estreita", .caixa = QRectF(10, 10, 30, 15), .falha = "wider than its box"},
    {.nome = "CentradaEstreita", .caixa = QRectF(10, 10, 30, 15), .alinhamento = Qt::AlignHCenter,
     .falha = "wider than its box"},
    {.nome = "BrancosDaDireitaNaoContam", .caixa = QRectF(10, 10, 34, 15)},
    {.nome = "Baixa", .caixa = QRectF(10, 10, 40, 14), .falha = "cut by its box"},
    {.nome = "ReguaNaDescida", .caixa = kCaixa, .regua = horizontal(24), .falha = "on the rule"},
    {.nome = "ReguaLogoAbaixo", .caixa = kCaixa, .regua = horizontal(25.1)},
    {.nome = "ReguaVerticalNoTexto", .caixa = QRectF(10, 10, 60, 15), .alinhamento = Qt::AlignRight,
     .regua = vertical(50), .falha = "on the rule"},
    {.nome = "ReguaVerticalAoLado", .caixa = QRectF(10, 10, 60, 15), .alinhamento = Qt::AlignRight,
     .regua = vertical(25)},
    // "Texto Texto" / "Texto": the first line fills the box, up to the rule.
    {.nome = "JustificadaAteARegua", .caixa = QRectF(10, 10, 80, 30), .alinhamento = Qt::AlignJustify,
     .legenda = "Texto Texto Texto", .quebraLinhas = true, .regua = vertical(85), .falha = "on the rule"},
    {.nome = "AEsquerdaDaMargem", .caixa = QRectF(-5, 10, 40, 15), .falha = "beyond the margins"},
    {.nome = "ReguaAEsquerdaDaMargem", .caixa = kCaixa,
     .regua = std::pair{ShapeKind::HorizontalLine, QRectF(-5, 40, 100, 0)}, .falha = "beyond the margins"},
    {.nome = "SemRecorteAbaixoDaMargem", .caixa = QRectF(10, 0, 40, 10), .noRodape = true,
     .falha = "beyond the margins"},
    {.nome = "SemRecorteAcimaDaMargem", .caixa = QRectF(10, 0, 40, 15), .noRodape = true},
    {.nome = "SobreOutroTexto", .caixa = kCaixa, .outroTexto = QRectF(20, 15, 40, 15), .falha = "runs into"},
    // The glyph bands of two lines may overlap where the ink leaves room:
    // here by 5 px, the ink 0.4 px apart.
    {.nome = "EmpilhadaSemTocar", .caixa = kCaixa, .outroTexto = QRectF(10, 19.5, 40, 15)},
    {.nome = "EmpilhadaTocando", .caixa = kCaixa, .outroTexto = QRectF(10, 18.5, 40, 15), .falha = "runs into"},
    // 3.5 px apart, the gap asked 7.6 px.
    {.nome = "AoLadoSemFolga", .caixa = kCaixa, .outroTexto = QRectF(46, 10, 40, 15)},
    {.nome = "AoLadoDentroDaFolga", .caixa = kCaixa, .outroTexto = QRectF(46, 10, 40, 15), .folga = mmToPx(2),
     .falha = "runs into"},
    {.nome = "AoLadoAlemDaFolga", .caixa = kCaixa, .outroTexto = QRectF(52, 10, 40, 15), .folga = mmToPx(2)},
};

void PrintTo(const CasoPagina &caso, std::ostream *os)
{
    *os << caso.nome;
}

class PageChecks : public ::testing::TestWithParam<CasoPagina>
{
};

TEST_P(PageChecks, AchaOTextoCortadoSobreReguaForaDasMargensOuJunto)
{
    const CasoPagina &caso = GetParam();
    Report report;
    Band *band = report.addBand(BandKind::Detail, QStringLiteral("Detalhe"), 100);
    const auto texto = [&](Band *onde, const QRectF &caixa) {
        auto *label = onde->addItem(std::make_unique<Label>(QStringLiteral("Texto"), QString::fromUtf8(caso.legenda)));
        label->setGeometry(caixa);
        label->setFont(designFont(QStringLiteral("Arial"), 10));
        label->setAlignment(caso.alinhamento);
        label->setWordWrap(caso.quebraLinhas);
        return label;
    };
    if (caso.noRodape)
        texto(report.addBand(BandKind::PageFooter, QStringLiteral("Rodape"), caso.caixa.bottom()), caso.caixa)
            ->setAutoSize(true);
    else
        texto(band, caso.caixa);
    if (caso.outroTexto)
        texto(band, *caso.outroTexto);
    if (caso.regua) {
        auto *regua = band->addItem(std::make_unique<ShapeItem>(QString(), caso.regua->first));
        regua->setGeometry(caso.regua->second);
    }
    const QStringList falhas = zorva::testsupport::pageFaults(report.prepare(), caso.folga);
    if (!caso.falha) {
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
        return;
    }
    ASSERT_EQ(falhas.size(), 1) << falhas.join(u'\n').toStdString();
    EXPECT_TRUE(falhas.front().startsWith(QLatin1String(caso.falha))) << falhas.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PageChecks, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
