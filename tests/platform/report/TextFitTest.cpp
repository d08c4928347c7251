// The page checker the layout tests rely on: it finds a line cut by its box
// or touching a rule, and nothing in a page where every line is clear.
#include "TextFit.h"

#include "report/Label.h"
#include "report/Report.h"
#include "report/ShapeItem.h"
#include "report/Units.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zorva::report;

namespace {

// One layout and the fault it must give. With the box at x 10 and 30 px wide, "Texto" ends at
// 42.5, past the edge at 40; centred, it starts at 8.75 or further left, before the edge at 10. A
// box 14 px high ends at 24 while the glyphs reach 24.5.
struct CasoTexto {
    const char *nome;
    QRectF caixa;
    Qt::Alignment alinhamento;
    // Kind and geometry of a shape in the same band; nullopt leaves the text alone on the page.
    std::optional<std::pair<ShapeKind, QRectF>> regua;
    const char *falha; // the fault's first words, or null
};

// A 10 pt line: 13 px font, its glyphs 14.5 px high, "Texto" 32.5 px wide.
const CasoTexto kCasos[] = {
    {"Cabe", QRectF(10, 10, 40, 15), Qt::AlignLeft, std::nullopt, nullptr},
    {"Estreita", QRectF(10, 10, 30, 15), Qt::AlignLeft, std::nullopt, "wider than its box"},
    {"CentradaEstreita", QRectF(10, 10, 30, 15), Qt::AlignHCenter, std::nullopt, "wider than its box"},
    {"BrancosDaDireitaNaoContam", QRectF(10, 10, 34, 15), Qt::AlignLeft, std::nullopt, nullptr},
    {"Baixa", QRectF(10, 10, 40, 14), Qt::AlignLeft, std::nullopt, "cut by its box"},
    {"ReguaNaDescida", QRectF(10, 10, 40, 15), Qt::AlignLeft, std::pair{ShapeKind::HorizontalLine, QRectF(0, 24, 100, 0)},
     "on the rule"},
    {"ReguaLogoAbaixo", QRectF(10, 10, 40, 15), Qt::AlignLeft, std::pair{ShapeKind::HorizontalLine, QRectF(0, 25.1, 100, 0)},
     nullptr},
    {"ReguaVerticalNoTexto", QRectF(10, 10, 60, 15), Qt::AlignRight, std::pair{ShapeKind::VerticalLine, QRectF(50, 0, 0, 40)},
     "on the rule"},
    {"ReguaVerticalAoLado", QRectF(10, 10, 60, 15), Qt::AlignRight, std::pair{ShapeKind::VerticalLine, QRectF(25, 0, 0, 40)},
     nullptr},
};

class TextFit : public ::testing::TestWithParam<CasoTexto>
{
};

// Builds a report with one label and at most one rule, prepares it and compares the checker's
// messages with the case. The right-aligned cases use a box from x 10 to 70: a vertical line at 50
// crosses the word, one at 25 stands to its left.
TEST_P(TextFit, AchaOTextoCortadoOuSobreARegua)
{
    const CasoTexto &caso = GetParam();
    Report report;
    Band *band = report.addBand(BandKind::Detail, QStringLiteral("Detalhe"), 100);
    // The two trailing blanks let the 34 px box show that ink ending at 42.5 fits before 44,
    // whatever the blanks add.
    auto *label = band->addItem(std::make_unique<Label>(QStringLiteral("Texto"), QStringLiteral("Texto  ")));
    label->setGeometry(caso.caixa);
    label->setFont(designFont(QStringLiteral("Arial"), 10));
    label->setAlignment(caso.alinhamento);
    if (caso.regua) {
        auto *regua = band->addItem(std::make_unique<ShapeItem>(QString(), caso.regua->first));
        regua->setGeometry(caso.regua->second);
    }
    const QStringList falhas = zorva::testsupport::textFaults(report.prepare());
    if (!caso.falha) {
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
        return;
    }
    // Exactly one message is wanted, so a case that also sets off another check fails here.
    ASSERT_EQ(falhas.size(), 1) << falhas.join(u'\n').toStdString();
    EXPECT_TRUE(falhas.front().startsWith(QLatin1String(caso.falha))) << falhas.front().toStdString();
}

// The case name becomes part of the test's name, so googletest needs it unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Casos, TextFit, ::testing::ValuesIn(kCasos), [](const auto &info) { return std::string(info.param.nome); });

} // namespace
