/*
 * Checks how prepare() divides a report into pages, reading the placed bands and items directly
 * without writing a file. Bands go down the page until the next one would reach the footer or the
 * bottom margin; that one then starts the following page. The tests cover rows filling pages,
 * bands switched off, printed once, forced to a new page or hooked, and texts that wrap, stretch,
 * shrink or are cut to their box. Expected sizes are design pixels, 96 to the inch, with
 * millimetres converted by mmToPx.
 */
#include "ListingFixture.h"

#include "report/DataText.h"
#include "report/Label.h"
#include "report/Memo.h"
#include "report/ReportError.h"
#include "report/SystemData.h"
#include "report/Units.h"

#include <ostream>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace zorva::report;
using zorva::testsupport::makeListing;

namespace {

// Page header 56 + column header 20 leave 937.9 px above the 33 px footer of
// an A4 page with 10 mm margins: 55 detail rows of 17 px.
constexpr int kRowsPerPage = 55;

// One listing size and the pages it must give. The length of detailsPerPage is also the expected
// page count, so a page without detail rows still needs its 0.
struct ListingCase {
    int rows;
    std::vector<int> detailsPerPage;
    // Counted from 1, like PreparedPage::number.
    int summaryPage;
};

// GoogleTest finds this through the argument's namespace and shows its text for a failing case in
// place of the raw bytes.
void PrintTo(const ListingCase &c, std::ostream *os)
{
    *os << c.rows << " rows";
}

class ListingPagination : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ListingPagination, DetailRowsFillPagesAndTheSummaryFollowsTheLastRow)
{
    const ListingCase &c = GetParam();
    auto listing = makeListing(c.rows);
    const PreparedReport prepared = listing.report->prepare();

    // Fatal on a mismatch, since the loop indexes detailsPerPage by page.
    ASSERT_EQ(prepared.pageCount(), int(c.detailsPerPage.size()));
    for (int i = 0; i < prepared.pageCount(); ++i) {
        const PreparedPage &page = prepared.pages[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(page.number, i + 1);
        EXPECT_EQ(page.bandCount("DetailBand1"), c.detailsPerPage[i]);
        EXPECT_EQ(page.bandCount("QRBand2"), 1);
        EXPECT_EQ(page.bandCount("ColumnHeaderBand1"), 1);
        EXPECT_EQ(page.bandCount("Summary"), i + 1 == c.summaryPage ? 1 : 0);
        const PlacedBand *footer = page.band("QRBand4");
        ASSERT_NE(footer, nullptr);
        // The footer stands on the bottom margin, 287 mm down the paper, however few rows are
        // above it.
        EXPECT_NEAR(footer->rect.bottom(), mmToPx(297 - 10), 0.01);
        EXPECT_TRUE(page.texts().contains(QString::number(i + 1)));
        // Rows and summary may touch the footer's top but not enter it; the 0.01 px allows for
        // rounding.
        for (const PlacedBand &band : page.bands) {
            if (band.kind == BandKind::Detail || band.kind == BandKind::Summary) {
                EXPECT_LE(band.rect.bottom(), footer->rect.top() + 0.01);
            }
        }
    }
}

// 120 rows give 55 + 55 + 10. Exactly 55 rows take 935 of the 937.9 px, and the summary does not
// fit in the 2.9 px left, so it goes to a second page with no rows. A listing without rows still
// prints one page with its headers, summary and footer.
INSTANTIATE_TEST_SUITE_P(Rows, ListingPagination,
                         ::testing::Values(ListingCase{120, {kRowsPerPage, kRowsPerPage, 10}, 3},
                                           ListingCase{kRowsPerPage, {kRowsPerPage, 0}, 2},
                                           ListingCase{3, {3}, 1},
                                           ListingCase{0, {0}, 1}));

TEST(Pagination, RowsPrintInOrderWithTheirFieldsAndTheHeaderCarriesTheTitle)
{
    auto listing = makeListing(60);
    const PreparedReport prepared = listing.report->prepare();
    const QStringList first = prepared.pages[0].texts();
    // Texts come in the order they are placed, so the page header's title is the first.
    EXPECT_EQ(first.first(), QStringLiteral("Listagem de Produtos"));
    EXPECT_TRUE(first.contains(QStringLiteral("Produto 001")));
    EXPECT_TRUE(first.contains(QStringLiteral("02/02/2024")));
    EXPECT_TRUE(first.contains(QStringLiteral("16/12/2024 10:05:07")));
    const QStringList second = prepared.pages[1].texts();
    // contains() compares whole strings. Row 55 closes the first page and must not be printed
    // again on the second.
    EXPECT_FALSE(second.contains(QStringLiteral("Produto 055")));
    EXPECT_TRUE(second.contains(QStringLiteral("Produto 056")));
    EXPECT_TRUE(second.contains(QStringLiteral("Produto 060")));
}

TEST(Pagination, ItemsAlignedToTheBandFollowTheOrientation)
{
    auto listing = makeListing(1);
    listing.report->page().orientation = QPageLayout::Landscape;
    // Landscape leaves 277 mm between the margins, 1046.9 px, which the band width cuts to whole
    // pixels.
    EXPECT_EQ(listing.report->bandWidth(), 1046); // 718 + 328
    // Copied, not bound by reference: the prepared report is a temporary and is gone after this
    // statement.
    const PreparedPage page = listing.report->prepare().pages.at(0);
    ASSERT_EQ(page.setup.orientation, QPageLayout::Landscape);
    const auto title = std::get<PlacedText>(page.items.at(0));
    EXPECT_NEAR(title.rect.right(), mmToPx(10) + 1046, 0.01);
}

// A slip: no rows, bands printed once, 5 mm top margin and no bottom margin;
// a band that no longer fits in the 292 mm below moves to the next page.
struct SlipCase {
    // The first two fields switch optional bands on; payerHeightMm sets the height of the band
    // that stands between them.
    bool receipt;
    bool registration;
    double payerHeightMm;
    int pages;
    // The page that must hold the form, counted from 1.
    int formPage;
};

void PrintTo(const SlipCase &c, std::ostream *os)
{
    *os << (c.receipt ? "receipt, " : "") << (c.registration ? "registration, " : "") << "payer " << c.payerHeightMm
        << " mm";
}

class SlipPagination : public ::testing::TestWithParam<SlipCase> {};

TEST_P(SlipPagination, TheCompensationFormMovesToTheNextPageWhenItDoesNotFit)
{
    const SlipCase &c = GetParam();
    Report report;
    // Left, top, right, bottom. With no footer band either, the bands may run down to the paper's
    // edge.
    report.page().marginsMm = QMarginsF(10, 5, 10, 0);
    // A band that is not enabled is left out and takes no height, which is what makes room for the
    // form in the shorter cases.
    report.addBand(BandKind::Title, "QRBandComprovanteEntrega", mmToPx(49.5))->setEnabled(c.receipt);
    report.addBand(BandKind::SubDetail, "QRSubDetail1", mmToPx(c.payerHeightMm));
    report.addBand(BandKind::SubDetail, "QRFichaRegistro", mmToPx(89.7))->setEnabled(c.registration);
    report.addBand(BandKind::Summary, "bandDetalhe", mmToPx(100.0));

    const PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pageCount(), c.pages);
    EXPECT_EQ(prepared.pages[c.formPage - 1].bandCount("bandDetalhe"), 1);
    EXPECT_EQ(prepared.pages[0].bandCount("QRSubDetail1"), 1);
    EXPECT_EQ(prepared.pages[0].bandCount("QRBandComprovanteEntrega"), c.receipt ? 1 : 0);
    // There is no page header, so a form that moved starts right at the 5 mm top margin.
    if (c.formPage == 2) {
        EXPECT_NEAR(prepared.pages[1].band("bandDetalhe")->rect.top(), mmToPx(5), 0.01);
    }
}

// Heights in mm against the 292 available: 97.1 + 100 = 197.1, with the receipt 246.6, with the
// registration 286.8, all on one page. Both together make 336.3, and a payer band of 103.2 with
// the registration makes 292.9, too much by 0.9, so the form moves.
INSTANTIATE_TEST_SUITE_P(Bands, SlipPagination,
                         ::testing::Values(SlipCase{false, false, 97.1, 1, 1}, SlipCase{true, false, 97.1, 1, 1},
                                           SlipCase{false, true, 97.1, 1, 1}, SlipCase{true, true, 97.1, 2, 2},
                                           SlipCase{false, true, 103.2, 2, 2}));

TEST(Pagination, FullPagesAndForcedPageBreaks)
{
    // A document of three full pages without margins, each with its picture.
    Report report;
    // Without margins a band of 297 mm is exactly as high as the page. It must count as fitting,
    // or the rounding of mmToPx would add pages.
    report.page().marginsMm = QMarginsF(0, 0, 0, 0);
    const QStringList names{"Posicoes1a332", "Posicoes333a447", "LayoutCSV"};
    for (const QString &name : names)
        report.addBand(BandKind::SubDetail, name, mmToPx(297));
    Band *note = report.addBand(BandKind::Summary, "Nota", 20);
    // The third page is already full, so the note needs a new page anyway. The forced break must
    // not add another one: four pages, not five.
    note->setForceNewPage(true);
    const PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pageCount(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(prepared.pages[i].bands.at(0).name, names[i]);
    EXPECT_EQ(prepared.pages[3].bands.at(0).name, QStringLiteral("Nota"));

    // A forced break on a page with nothing on it yet adds no empty page.
    Report single;
    single.addBand(BandKind::Detail, "Detalhe", 20)->setForceNewPage(true);
    EXPECT_EQ(single.prepare().pageCount(), 1);
}

TEST(Pagination, AGrowingMemoWrapsWithinItsWidthAndStretchesItsBand)
{
    const QString longText = QStringLiteral("Data de validade anterior à data de produção do volume informado na linha, "
                                            "verifique o arquivo do fornecedor antes de importar novamente.");
    VectorRowSource rows({"LINHA", "ERRO"}, {{1, longText}, {2, QStringLiteral("Curto")}});
    Report report;
    // The report is given the address of the local row source, so rows has to live until prepare()
    // has read it.
    report.setRows(&rows);
    Band *detail = report.addBand(BandKind::Detail, "Detalhe", 17);
    detail->addItem(std::make_unique<DataText>("Linha", "LINHA"))->setGeometry(QRectF(0, 1, 40, 15));
    auto *memo = detail->addItem(std::make_unique<DataText>("Erro", "ERRO"));
    memo->setGeometry(QRectF(250, 1, 200, 15));
    memo->setWordWrap(true);
    memo->setStretch(true);
    memo->setFont(designFont("Arial", 8));

    const PreparedPage page = report.prepare().pages.at(0);
    ASSERT_EQ(page.bandCount("Detalhe"), 2);
    // Items follow the order of printing: item 0 is the first row's number, item 1 its long text.
    const PlacedText &wrapped = std::get<PlacedText>(page.items.at(1));
    ASSERT_GT(wrapped.lines.size(), 2);
    // Each break takes the place of one blank, so joining the lines with blanks gives back the
    // text with nothing lost or doubled.
    EXPECT_EQ(wrapped.lines.join(' '), longText);
    const QFontMetricsF metrics(wrapped.font);
    for (const QString &line : wrapped.lines)
        EXPECT_LE(metrics.horizontalAdvance(line), 200.5) << line.toStdString();
    // The band grows to the end of the memo: its 1 px offset plus the height of its lines. The 1
    // px below the memo in the design is not added.
    EXPECT_NEAR(page.bands[0].rect.height(), 1 + wrapped.lines.size() * wrapped.lineHeight, 0.01);
    EXPECT_NEAR(page.bands[1].rect.top(), page.bands[0].rect.bottom(), 0.01);
    // Stretching belongs to one printing of the band. The short second row is back at the design
    // height.
    EXPECT_DOUBLE_EQ(page.bands[1].rect.height(), 17);
}

// A memo that does not grow prints the lines its height holds whole, never
// one cut through by its bottom; its band keeps its height.
TEST(Pagination, AFixedMemoPrintsTheLinesItHoldsWhole)
{
    const QStringList lines{QStringLiteral("Primeira"), QStringLiteral("Segunda"), QStringLiteral("Terceira"),
                            QStringLiteral("Quarta")};
    const QFont font = designFont("Arial", 7); // glyphs 10.05 px high, a line every 10.34 px
    struct Caso {
        double height;
        int printed;
    };
    // n lines need (n - 1) * 10.34 + 10.05 px: 20.39 for two and 41.07 for four. So 20.3 holds one
    // line and 20.4 two, the last line needing only its glyphs' height. A box of 5 px, too low for
    // any line, still prints the first.
    for (const Caso &caso : {Caso{10.1, 1}, Caso{20.3, 1}, Caso{20.4, 2}, Caso{41.1, 4}, Caso{5, 1}}) {
        Report report;
        Band *band = report.addBand(BandKind::Detail, "Detalhe", 60);
        auto *memo = band->addItem(std::make_unique<Memo>("Memo"));
        memo->setGeometry(QRectF(0, 0, 300, caso.height));
        memo->setFont(font);
        memo->setStretch(false);
        memo->setLines(lines);
        const PreparedPage page = report.prepare().pages.at(0);
        const PlacedText &placed = std::get<PlacedText>(page.items.at(0));
        EXPECT_EQ(placed.lines, lines.first(caso.printed)) << caso.height;
        EXPECT_DOUBLE_EQ(page.bands[0].rect.height(), 60);
    }
}

// A label that shrinks to fit keeps its size where it fits; set smaller, it
// stands on the baseline of its design size; at its floor it is cut at a
// character with "…", before the tail it keeps whole.
TEST(Pagination, AShrinkingLabelIsSetSmallerDownToItsFloorThenCut)
{
    const QString text = QStringLiteral("COOPERATIVA AGROINDUSTRIAL DO VALE / BANCO DAYCOVAL");
    const QFont design = designFont("Arial", 8); // 11 px; the floor of 6 pt is 8 px
    // floor is in points, and 0 turns shrinking off. tail is how many characters at the end of the
    // text a cut must keep.
    struct Caso {
        const char *nome;
        double width;
        double floor;
        qsizetype tail;
        int pixels;      // the size it prints at
        const char *end; // how its line ends
    };
    // As the box narrows, the font goes from 11 px to 9 and then to 8, its floor; only at 200 px
    // is the text cut. The tail of 17 characters starts with the blank before the slash, so the
    // "…" stands directly before that blank. With shrinking off, the text keeps 11 px and its full
    // length, though wider than its box.
    const Caso casos[] = {
        {"Fits", 400, 6, 0, 11, "DAYCOVAL"},
        {"Smaller", 300, 6, 0, 9, "DAYCOVAL"},
        {"AtTheFloor", 260, 6, 0, 8, "DAYCOVAL"},
        {"Cut", 200, 6, 0, 8, "/ BAN\u2026"},
        {"CutBeforeTheTail", 200, 6, 17, 8, "INDUS\u2026 / BANCO DAYCOVAL"},
        {"Off", 200, 0, 0, 11, "DAYCOVAL"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Report report;
        Band *band = report.addBand(BandKind::Detail, "Detalhe", 40);
        auto *label = band->addItem(std::make_unique<Label>("Nome", text));
        label->setGeometry(QRectF(0, 10, caso.width, 15));
        label->setFont(design);
        label->setMinimumPointSize(caso.floor);
        label->setKeptTail(caso.tail);
        const PreparedPage page = report.prepare().pages.at(0);
        const PlacedText &placed = std::get<PlacedText>(page.items.at(0));
        ASSERT_EQ(placed.lines.size(), 1);
        const QString &line = placed.lines.front();
        EXPECT_EQ(placed.font.pixelSize(), caso.pixels);
        EXPECT_TRUE(line.endsWith(QString::fromUtf8(caso.end))) << line.toStdString();
        // The last case does not shrink, so its line may be wider than the box.
        if (caso.floor > 0)
            EXPECT_LE(QFontMetricsF(placed.font).horizontalAdvance(line), caso.width);
        // What stands before the "…" must be the start of the text, unchanged.
        if (line.contains(QChar(0x2026)))
            EXPECT_TRUE(text.startsWith(line.section(QChar(0x2026), 0, 0))) << line.toStdString();
        // The baseline stays where the design size puts it.
        EXPECT_NEAR(placed.rect.top() + QFontMetricsF(placed.font).ascent(),
                    page.bands.at(0).rect.top() + 10 + QFontMetricsF(design).ascent(), 0.01);
    }
}

// A memo that does not grow sets all its lines smaller together until it
// holds them; what it cannot hold at its floor is refused, never left out.
TEST(Pagination, AShrinkingMemoHoldsEveryLineOrIsRefused)
{
    const QFont design = designFont("Arial", 7); // a line every 10.34 px; 8.04 px at 5 pt
    // Adds a band with a memo of the given number of lines to the report, and returns those lines
    // for comparison with what is placed.
    const auto memo = [&](Report &report, int lines) {
        Band *band = report.addBand(BandKind::Detail, "Detalhe", 60);
        auto *item = band->addItem(std::make_unique<Memo>("txtInstrucoes"));
        item->setGeometry(QRectF(0, 0, 300, 41.1)); // four lines at 7 pt, five at 5 pt
        item->setFont(design);
        item->setStretch(false);
        item->setMinimumPointSize(5);
        QStringList texts;
        for (int i = 1; i <= lines; ++i)
            texts << QStringLiteral("Linha %1").arg(i);
        item->setLines(texts);
        return texts;
    };
    for (int lines : {4, 5}) {
        Report report;
        const QStringList texts = memo(report, lines);
        const PlacedText placed = std::get<PlacedText>(report.prepare().pages.at(0).items.at(0));
        EXPECT_EQ(placed.lines, texts);
        // 7 pt is 9 px and 5 pt is 7 px. Four lines fit at the design size and must not shrink;
        // the fifth takes the font down to its floor.
        EXPECT_EQ(placed.font.pixelSize(), lines == 4 ? 9 : 7);
    }
    // Seven lines are more than the box holds even at 5 pt, where five fit.
    Report report;
    memo(report, 7);
    // Caught by hand because the message matters too: it has to name the memo and say how many of
    // its lines fit.
    try {
        report.prepare();
        ADD_FAILURE() << "printed a memo without all its lines";
    } catch (const ReportError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("O texto de txtInstrucoes não cabe na sua caixa: cabem 5 de 7 linhas."));
    }
}

TEST(Pagination, ChildOnceOnlyAndHookedBandsAndPageOfPages)
{
    VectorRowSource rows({"N"}, {{1}, {2}, {3}, {4}});
    Report report;
    report.setRows(&rows);
    Band *detail = report.addBand(BandKind::Detail, "Detalhe", 400);
    detail->addItem(std::make_unique<DataText>("N", "N"))->setGeometry(QRectF(0, 0, 50, 15));
    Band *child = detail->addChild(std::make_unique<Band>(BandKind::Child, "Filho", 10));
    // The hook runs while its row is current, so rows.value("N") is the number just printed by the
    // parent. Setting print to false drops the child for that row: it follows rows 2 and 4 only.
    child->setBeforePrint([&rows](Band &, bool &print) { print = rows.value("N").toInt() % 2 == 0; });
    // Added after the detail but printed above it: the kind of a band decides its place, not the
    // order of the calls.
    Band *once = report.addBand(BandKind::ColumnHeader, "Cabecalho", 20);
    once->setPrintOnce(true);
    Band *footer = report.addBand(BandKind::PageFooter, "Rodape", 20);
    footer->addItem(std::make_unique<SystemData>("Pagina", SystemData::Kind::PageOfPages))->setGeometry(QRectF(0, 0, 200, 15));

    const PreparedReport prepared = report.prepare();
    // 20 + 400 + 400 + 10 fits the 1026.9 px above the footer; the third row does not.
    ASSERT_EQ(prepared.pageCount(), 2);
    // Printed once means once per report, not per page, so the second page begins directly with a
    // row.
    EXPECT_EQ(prepared.pages[0].bandCount("Cabecalho"), 1);
    EXPECT_EQ(prepared.pages[1].bandCount("Cabecalho"), 0);
    EXPECT_EQ(prepared.pages[0].bandCount("Filho"), 1);
    EXPECT_EQ(prepared.pages[1].bandCount("Filho"), 1);
    // On the first page the bands are the header, rows 1 and 2, then the child of row 2 at index
    // 3, directly under its parent.
    EXPECT_NEAR(prepared.pages[0].bands[3].rect.top(), prepared.pages[0].bands[2].rect.bottom(), 0.01);
    EXPECT_EQ(prepared.pages[0].bands[3].name, QStringLiteral("Filho"));
    // The first page already names the total, which is known only after the last page has been
    // laid out.
    EXPECT_TRUE(prepared.pages[0].texts().contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(prepared.pages[1].texts().contains(QStringLiteral("Página 2 de 2")));
    EXPECT_EQ(prepared.pages[1].texts().first(), QStringLiteral("3"));
}

TEST(Pagination, WithoutRowsTheDetailPrintsOnceAndHooksRun)
{
    // No row source is set at all. The detail then prints one time, unlike a listing whose source
    // is there but empty, which prints no detail.
    Report report;
    int hooks = 0;
    report.setBeforePrint([&hooks](Report &) { ++hooks; });
    report.addBand(BandKind::Detail, "Detalhe", 30)
        ->addItem(std::make_unique<Label>("L", QStringLiteral("Uma vez")))
        ->setGeometry(QRectF(0, 0, 100, 15));
    const PreparedReport prepared = report.prepare();
    // One call of prepare() runs the report's hook one time.
    EXPECT_EQ(hooks, 1);
    ASSERT_EQ(prepared.pageCount(), 1);
    EXPECT_EQ(prepared.pages[0].texts(), QStringList{QStringLiteral("Uma vez")});
}

} // namespace
