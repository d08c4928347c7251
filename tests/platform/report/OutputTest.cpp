/*
 * Sends prepared reports through the PDF writers, the printer path and the page image, then judges
 * what comes out rather than the calls made. A test builds a Report or takes a listing, has
 * prepare() place its pages, and hands them to an output function. PDFs are read back through
 * pdfInfo, pdfText and pdfWord; images are read pixel by pixel. Expected positions start as design
 * pixels, 96 to the inch, and are scaled by 72/96 to PDF points.
 */
#include "ListingFixture.h"
#include "PdfTools.h"

#include "report/BarCodeItem.h"
#include "report/Label.h"
#include "report/Memo.h"
#include "report/ShapeItem.h"
#include "report/PageRenderer.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "report/Units.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zorva::report;
using namespace zorva::testsupport;

namespace {

// GoogleTest builds a new fixture for each test, so the tests get separate directories and may
// reuse file names. The directory and its files go when the fixture is destroyed. The folder
// "sem-pasta" is never created, which makes a path through it one that cannot be opened.
class Output : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(Output, PdfHasThePagesAndReadsBackAsPrinted)
{
    auto listing = makeListing(120);
    const QString file = path("listagem.pdf");
    writePdf(listing.report->prepare(), file);

    const PdfInfo info = pdfInfo(file);
    // 120 rows at 55 to a page: 55, 55 and 10.
    EXPECT_EQ(info.pages, 3);
    EXPECT_NEAR(info.pageSizePt.width(), 595, 0.5); // A4 in whole points
    EXPECT_NEAR(info.pageSizePt.height(), 842, 0.5);
    EXPECT_EQ(info.title, QStringLiteral("Listagem de Produtos"));

    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Listagem de Produtos")));
    EXPECT_TRUE(text.contains(QStringLiteral("ZORVA - Sistemas Corporativos")));
    EXPECT_TRUE(text.contains(QStringLiteral("Emissão:")));
    EXPECT_TRUE(text.contains(QStringLiteral("16/12/2024 10:05:07")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página:")));
    // The columns must come back on one line and in order. How many blanks stand between them is
    // left open, since text extraction chooses that, and \b rejects a longer number that ends in
    // 42.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b42\\s+Produto 042\\s+14/03/2024"))));
    // Text extraction closes each page with a form feed, so the count is again the number of
    // pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);
}

TEST_F(Output, TextLandsWhereTheDesignPutsIt)
{
    Report report;
    Band *band = report.addBand(BandKind::Detail, "Detalhe", 100);
    auto *left = band->addItem(std::make_unique<Label>("Esquerda", QStringLiteral("Esquerda")));
    left->setGeometry(QRectF(100, 50, 200, 16));
    auto *right = band->addItem(std::make_unique<Label>("Direita", QStringLiteral("Direita")));
    right->setGeometry(QRectF(0, 50, 100, 16));
    right->setAutoSize(true);
    right->setAlignment(Qt::AlignRight);
    right->setAlignToBand(true);
    // Set after the items were added: the band's width, and with it the place of the right-aligned
    // label, must be worked out in prepare(), not when setAlignToBand is called.
    report.page().orientation = QPageLayout::Landscape;
    // Both PDF writers: with embedded fonts and with the standard ones.
    for (const auto write : {+[](const PreparedReport &r, const QString &f) { writePdf(r, f); }, &writeStandardFontPdf}) {
        const QString file = path("posicao.pdf");
        write(report.prepare(), file);

        EXPECT_NEAR(pdfInfo(file).pageSizePt.width(), 842, 0.5);
        constexpr double ptPerPx = 72.0 / 96.0;
        const PdfWord l = pdfWord(file, "Esquerda");
        ASSERT_EQ(l.page, 1);
        // 10 mm is 37.8 px, so the word starts at (37.8 + 100) * 0.75 = 103.3 pt from the paper's
        // left edge.
        EXPECT_NEAR(l.xMin, (mmToPx(10) + 100) * ptPerPx, 1.0);
        EXPECT_NEAR(l.yMin, (mmToPx(10) + 50) * ptPerPx, 2.0);
        const PdfWord r = pdfWord(file, "Direita");
        // The label's own right edge, 100 px, no longer counts: aligned to the band, the word must
        // end where the band ends.
        EXPECT_NEAR(r.xMax, (mmToPx(10) + report.bandWidth()) * ptPerPx, 1.0);
    }
}

// The standard-font file holds what Windows-1252 can say; anything else goes
// to the writer that embeds its fonts, and either way reads back as printed.
TEST_F(Output, StandardFontPdfKeepsEveryTextAndTheTitle)
{
    for (const QString &texto : {QStringLiteral("Ação – “preço” € 1,00"), QStringLiteral("Ωmega → ok")}) {
        Report report;
        report.setTitle(QStringLiteral("Título"));
        Band *band = report.addBand(BandKind::Detail, "Detalhe", 100);
        auto *label = band->addItem(std::make_unique<Label>("Texto", texto));
        label->setGeometry(QRectF(10, 10, 400, 16));
        const PreparedReport prepared = report.prepare();
        // Only the first text starts with "A". Its dash, curly quotes and euro sign are in
        // Windows-1252; the omega and the arrow of the second are not.
        EXPECT_EQ(fitsStandardFontPdf(prepared), texto.startsWith(QLatin1Char('A')));
        const QString file = path("padrao.pdf");
        writeStandardFontPdf(prepared, file);
        EXPECT_EQ(pdfInfo(file).pages, 1);
        EXPECT_EQ(pdfInfo(file).title, QStringLiteral("Título"));
        // trimmed() takes off the line end and form feed that extraction adds after the text.
        EXPECT_EQ(pdfText(file).trimmed(), texto);
    }
    Report report;
    report.addBand(BandKind::Detail, "Detalhe", 100);
    EXPECT_THROW(writeStandardFontPdf(report.prepare(), path("sem-pasta/padrao.pdf")), ReportError);
}

TEST_F(Output, AFailedPdfWriteIsAnError)
{
    auto listing = makeListing(2);
    const PreparedReport prepared = listing.report->prepare();
    EXPECT_THROW(writePdf(prepared, path("sem-pasta/listagem.pdf")), ReportError);
    // A directory as the target must be refused too, and must still be there afterwards: a writer
    // that cleared its target first would fail the last check.
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta"));
    EXPECT_THROW(writePdf(prepared, path("pasta")), ReportError);
    EXPECT_TRUE(QFileInfo(path("pasta")).isDir());
}

TEST_F(Output, PrintingPaintsEveryPageAndAPrinterThatDoesNotStartIsAnError)
{
    auto listing = makeListing(60);
    const PreparedReport prepared = listing.report->prepare();
    {
        // The inner scope destroys the printer before the file is read, so the PDF is finished and
        // closed by then.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("impresso.pdf"));
        print(prepared, printer);
    }
    EXPECT_EQ(pdfInfo(path("impresso.pdf")).pages, 2);
    EXPECT_TRUE(pdfText(path("impresso.pdf")).contains(QStringLiteral("Produto 060")));

    // The missing folder keeps the print job from starting; print() has to report that instead of
    // returning as if the pages were out.
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(path("sem-pasta/impresso.pdf"));
    EXPECT_THROW(print(prepared, broken), ReportError);
}

TEST_F(Output, PageImageHasThePaperSizeAndInkWhereTheTextIs)
{
    auto listing = makeListing(1);
    const PreparedReport prepared = listing.report->prepare();
    // At 96 dpi one image pixel is one design pixel, so the title's rectangle below serves
    // directly as pixel coordinates. A4 is 793.7 x 1122.5 px, rounded to whole pixels.
    const QImage image = pageImage(prepared.pages.at(0), 96);
    EXPECT_EQ(image.size(), QSize(794, 1123));
    // The title is the first item placed on the page. std::get throws if that item is not a text,
    // which fails the test.
    const PlacedText &title = std::get<PlacedText>(prepared.pages[0].items.at(0));
    int ink = 0;
    for (int y = int(title.rect.top()); y < int(title.rect.bottom()); ++y)
        for (int x = int(title.rect.left()); x < int(title.rect.right()); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    // Counting pixels darker than mid-grey, and asking for just over 50, keeps the check
    // independent of how the glyphs are smoothed.
    EXPECT_GT(ink, 50);
    EXPECT_EQ(pageImage(prepared.pages[0], 300).width(), 2480);
}

// A bar code on a dark band keeps white space of ten narrow elements on both
// sides; on a raster page every narrow element is a whole number of pixels,
// so wide bars stay three times as wide as narrow ones.
TEST_F(Output, BarCodeKeepsItsQuietZoneAndWholePixelElements)
{
    Report report;
    Band *band = report.addBand(BandKind::Detail, "Detalhe", 100);
    band->setBackground(Qt::black);
    auto *bars = band->addItem(std::make_unique<BarCodeItem>("Barras"));
    // 47 elements, bars and spaces by turns, where 1 is wide (3 modules) and 0 is narrow (1). The
    // parts take 4, four times 18, and 5 modules: 81 in all.
    const QString pattern = QStringLiteral("0000") + QStringLiteral("1001001010").repeated(4) + QStringLiteral("100");
    bars->setPattern(pattern);
    const int modules = BarCodeItem::moduleCount(pattern);
    bars->setGeometry(QRectF(100, 20, modules * 1.5, 40)); // 1.5 px per element: snapped to 1
    const PreparedReport prepared = report.prepare();
    const PlacedBand *placed = prepared.pages[0].band("Detalhe");
    ASSERT_NE(placed, nullptr);
    const QImage page = pageImage(prepared.pages[0], 96);

    const int y = int(placed->rect.top()) + 40;
    // The box is 121.5 px wide and the snapped symbol 81, so 20.25 px are left over on either
    // side.
    const double left = placed->rect.left() + 100 + (modules * 1.5 - modules) / 2; // centred, 1 px elements
    std::vector<int> runs; // widths of the alternating runs from the quiet zone on
    int x = int(std::round(left)) - 10;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(page.pixelColor(x + k, y), QColor(Qt::white)) << "quiet zone, left, " << k;
    x += 10;
    QColor current = page.pixelColor(x, y);
    int run = 0;
    // A run is stored when the colour changes, so the last one is still open when the loop ends
    // and is pushed after it. x then stands just past the symbol, where the right quiet zone
    // begins.
    for (int end = x + modules; x < end; ++x) {
        if (page.pixelColor(x, y) != current) {
            runs.push_back(run);
            run = 0;
            current = page.pixelColor(x, y);
        }
        ++run;
    }
    runs.push_back(run);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(page.pixelColor(x + k, y), QColor(Qt::white)) << "quiet zone, right, " << k;
    // Two pixels past the ten of the quiet zone: the white must not spread over the rest of the
    // band.
    EXPECT_EQ(page.pixelColor(x + 12, y), QColor(Qt::black)); // the band again
    // Fatal on a mismatch, because the loop below indexes runs by the pattern's length.
    ASSERT_EQ(runs.size(), std::size_t(pattern.size()));
    for (qsizetype k = 0; k < pattern.size(); ++k)
        EXPECT_EQ(runs[k], pattern.at(k) == QLatin1Char('1') ? 3 : 1) << "element " << k;
}

// Justified text fills the width on every line but a paragraph's last, on
// both PDF writers.
TEST_F(Output, JustifiedLinesReachTheRightEdge)
{
    Report report;
    Band *band = report.addBand(BandKind::Detail, "Detalhe", 200);
    auto *memo = band->addItem(std::make_unique<Memo>("Texto"));
    memo->setGeometry(QRectF(0, 0, 300, 100));
    memo->setAlignment(Qt::AlignJustify);
    memo->setLines({QStringLiteral("alfa beta gama delta epsilon zeta eta teta iota capa lambda mi ni csi omicron pi ro "
                                   "sigma tau fim1"),
                    QStringLiteral("curta fim2")});
    const PreparedReport prepared = report.prepare();
    const auto &text = std::get<PlacedText>(prepared.pages[0].items.at(0));
    ASSERT_GE(text.lines.size(), 3);
    EXPECT_GT(text.wordSpacing(0), 0);
    EXPECT_EQ(text.wordSpacing(text.lines.size() - 1), 0);

    constexpr double ptPerPx = 72.0 / 96.0;
    const double right = (mmToPx(10) + 300) * ptPerPx;
    for (const auto write : {+[](const PreparedReport &r, const QString &f) { writePdf(r, f); }, &writeStandardFontPdf}) {
        const QString file = path("justificado.pdf");
        write(prepared, file);
        // Where the first line breaks depends on the font, so its last word is taken from the
        // layout. No word occurs twice in the memo, so the search finds one place.
        const QString first = text.lines.at(0).section(QLatin1Char(' '), -1);
        EXPECT_NEAR(pdfWord(file, first).xMax, right, 1.0) << first.toStdString();
        // The short last line keeps its natural width and ends well over 100 pt before the edge.
        EXPECT_LT(pdfWord(file, QStringLiteral("fim2")).xMax, right - 100);
    }
}

} // namespace
