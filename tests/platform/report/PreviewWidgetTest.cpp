/*
 * Drives the preview widget and its dialog over generated listings and checks page moves, zoom and
 * saving as PDF. Page moves are checked twice, by the page shown after each call and by the whole
 * sequence of change signals. The dialog test answers its prompts from a script queued beforehand,
 * then reads the saved file back with pdfInfo() so that the page count comes from an independent
 * tool.
 */
#include "ListingFixture.h"

#include "PdfTools.h"

#include "report/PreviewDialog.h"
#include "report/PreviewWidget.h"

#include <ui/ScriptedDialogs.h>

#include <QTemporaryDir>

#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zorva::report;
using zorva::testsupport::makeListing;

namespace {

TEST(PreviewWidget, NavigatesThePagesAndClampsThePageNumber)
{
    auto listing = makeListing(120); // three pages
    PreviewWidget preview;
    preview.resize(800, 600);
    // The spy is connected before setReport(), so the signal for the first page is recorded too.
    QSignalSpy pages(&preview, &PreviewWidget::pageChanged);
    preview.setReport(listing.report.get());
    ASSERT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.pageNumber(), 1);
    EXPECT_EQ(preview.statusText(), QStringLiteral("Página 1 de 3"));

    struct Step {
        void (PreviewWidget::*move)();
        int page;
    };
    // Moves past either end are included: nextPage on 3 stays on 3, and priorPage on 1 stays on 1.
    const Step steps[] = {{&PreviewWidget::nextPage, 2}, {&PreviewWidget::nextPage, 3}, {&PreviewWidget::nextPage, 3},
                          {&PreviewWidget::firstPage, 1}, {&PreviewWidget::priorPage, 1}, {&PreviewWidget::lastPage, 3},
                          {&PreviewWidget::priorPage, 2}};
    for (const Step &step : steps) {
        (preview.*step.move)();
        EXPECT_EQ(preview.pageNumber(), step.page);
    }
    preview.gotoPage(99);
    EXPECT_EQ(preview.pageNumber(), 3);
    preview.gotoPage(-4);
    EXPECT_EQ(preview.pageNumber(), 1);
    EXPECT_EQ(preview.statusText(), QStringLiteral("Página 1 de 3"));
    preview.gotoPage(3);
    preview.prepare(); // pages produced again stay on the page shown
    EXPECT_EQ(preview.pageNumber(), 3);
    preview.gotoPage(1);
    QList<int> seen;
    for (const auto &args : pages)
        seen << args.at(0).toInt();
    // Moves that leave the page unchanged add no entry, so the third nextPage and the first
    // priorPage are missing. prepare() does signal again without a page change, which gives the 3,
    // 3 near the end.
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 1, 3, 2, 3, 1, 3, 3, 1}));
}

TEST(PreviewWidget, ZoomSettingsScaleThePage)
{
    auto listing = makeListing(1);
    PreviewWidget preview;
    preview.resize(1000, 700);
    preview.setReport(listing.report.get());
    preview.setZoomPercentage(100);
    EXPECT_DOUBLE_EQ(preview.scale(), 1.0);
    EXPECT_GT(preview.verticalScrollBar()->maximum(), 0);
    preview.setZoomPercentage(50);
    EXPECT_DOUBLE_EQ(preview.scale(), 0.5);
    preview.setZoom(PreviewWidget::Zoom::PageWidth);
    // Measured after the zoom is set, because a scroll bar that comes or goes changes the
    // viewport's width.
    const double width = preview.viewport()->width() - 2 * preview.deadSpace();
    EXPECT_NEAR(preview.scale() * listing.report->page().sizePx().width(), width, 0.01);
    preview.setZoom(PreviewWidget::Zoom::WholePage);
    const double height = preview.viewport()->height() - 2 * preview.deadSpace();
    // An upper bound, not an equality: the whole page must fit both ways, so the width may be what
    // limits the scale.
    EXPECT_LE(preview.scale() * listing.report->page().sizePx().height(), height + 0.01);
    EXPECT_EQ(preview.verticalScrollBar()->maximum(), 0);
    preview.grab(); // paints without a fault
}

TEST(PreviewDialog, ShowsTheReportAndSavesItAsPdf)
{
    auto listing = makeListing(120);
    PreviewDialog dialog(*listing.report);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Listagem de Produtos"));
    EXPECT_EQ(dialog.viewer()->pageCount(), 3);
    EXPECT_EQ(dialog.viewer()->zoom(), PreviewWidget::Zoom::WholePage);
    QTemporaryDir dir;
    zorva::ui::ScriptedDialogs dialogs;
    dialogs.answerFile(dir.filePath("salvo.pdf"));
    dialog.save();
    EXPECT_EQ(zorva::testsupport::pdfInfo(dir.filePath("salvo.pdf")).pages, 3);

    // The folder "sem-pasta" was not created, so writing fails and the dialog shows an error box,
    // which takes the queued IDOK.
    dialogs.answerFile(dir.filePath("sem-pasta/salvo.pdf"));
    dialogs.answer(zorva::ui::IDOK);
    dialog.save();
    // Two file prompts, one for each save, and one error box.
    EXPECT_EQ(dialogs.requests().size(), 3);
    EXPECT_EQ(dialogs.requests().last().caption, QStringLiteral("Erro"));
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Falha ao gravar o arquivo PDF")));
    // An answer left over would mean that an expected prompt never appeared.
    EXPECT_EQ(dialogs.unanswered(), 0);
}

} // namespace
