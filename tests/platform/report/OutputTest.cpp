#include "ListingFixture.h"
#include "PdfTools.h"

#include "report/Label.h"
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
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b42\\s+Produto 042\\s+14/03/2024"))));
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
    report.page().orientation = QPageLayout::Landscape;
    const QString file = path("posicao.pdf");
    writePdf(report.prepare(), file);

    EXPECT_NEAR(pdfInfo(file).pageSizePt.width(), 842, 0.5);
    constexpr double ptPerPx = 72.0 / 96.0;
    const PdfWord l = pdfWord(file, "Esquerda");
    ASSERT_EQ(l.page, 1);
    EXPECT_NEAR(l.xMin, (mmToPx(10) + 100) * ptPerPx, 1.0);
    EXPECT_NEAR(l.yMin, (mmToPx(10) + 50) * ptPerPx, 2.0);
    const PdfWord r = pdfWord(file, "Direita");
    EXPECT_NEAR(r.xMax, (mmToPx(10) + report.bandWidth()) * ptPerPx, 1.0);
}

TEST_F(Output, AFailedPdfWriteIsAnError)
{
    auto listing = makeListing(2);
    const PreparedReport prepared = listing.report->prepare();
    EXPECT_THROW(writePdf(prepared, path("sem-pasta/listagem.pdf")), ReportError);
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta"));
    EXPECT_THROW(writePdf(prepared, path("pasta")), ReportError);
    EXPECT_TRUE(QFileInfo(path("pasta")).isDir());
}

TEST_F(Output, PrintingPaintsEveryPageAndAPrinterThatDoesNotStartIsAnError)
{
    auto listing = makeListing(60);
    const PreparedReport prepared = listing.report->prepare();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("impresso.pdf"));
        print(prepared, printer);
    }
    EXPECT_EQ(pdfInfo(path("impresso.pdf")).pages, 2);
    EXPECT_TRUE(pdfText(path("impresso.pdf")).contains(QStringLiteral("Produto 060")));

    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(path("sem-pasta/impresso.pdf"));
    EXPECT_THROW(print(prepared, broken), ReportError);
}

TEST_F(Output, PageImageHasThePaperSizeAndInkWhereTheTextIs)
{
    auto listing = makeListing(1);
    const PreparedReport prepared = listing.report->prepare();
    const QImage image = pageImage(prepared.pages.at(0), 96);
    EXPECT_EQ(image.size(), QSize(794, 1123));
    const PlacedText &title = std::get<PlacedText>(prepared.pages[0].items.at(0));
    int ink = 0;
    for (int y = int(title.rect.top()); y < int(title.rect.bottom()); ++y)
        for (int x = int(title.rect.left()); x < int(title.rect.right()); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(ink, 50);
    EXPECT_EQ(pageImage(prepared.pages[0], 300).width(), 2480);
}

} // namespace
