/*
 * Drives the print preview window as a user would, by keys, buttons and the zoom list, and checks
 * the page, scroll position, scale and error messages that result. The fixture opens a window on a
 * three-page listing for most tests. Tests of Execute create a second window and queue their
 * checks on a zero timer, because Execute returns only after the window closes. The Executed flag
 * links several tests: it starts false in a new window and becomes true once the page box is
 * entered.
 */
#include "FormComponents.h"
#include "ListingFixture.h"
#include "NumEdit.h"
#include "U_Preview.h"
#include "ppViewer.h"

#include <ui/ComboBox.h>
#include <ui/Guard.h>
#include <ui/Label.h>
#include <ui/SpeedButton.h>

#include <QScrollBar>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using zorva::report::PreviewWidget;
using zorva::testsupport::makeListing;

namespace {

class Preview : public ::testing::Test
{
protected:
    // The component classes are registered before the form that uses them is created, and the
    // report is set before the window shows. This is SetUp and not a constructor because
    // ASSERT_TRUE needs a function it can return from.
    void SetUp() override
    {
        registerFormComponents();
        form.reset(zorva::ui::Form::create<TF_Preview>());
        form->ppViewer1->setReport(listing.report.get());
        form->Show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Setting the index from code does not count as a user's choice, so the activated signal that
    // applies the zoom is emitted by hand.
    void chooseZoom(int index)
    {
        form->ComboBox1->setItemIndex(index);
        emit form->ComboBox1->activated(index);
    }

    // Selecting everything first makes the typed digits replace the current page number; otherwise
    // "2" typed after "3" could become 32. Return confirms the number.
    void typeIntoPageBox(const QString &text)
    {
        form->NumEdit1->setFocus();
        form->NumEdit1->selectAll();
        QTest::keyClicks(form->NumEdit1, text);
        QTest::keyClick(form->NumEdit1, Qt::Key_Return);
    }

    // The viewer holds a plain pointer to this report, so the listing is declared first and
    // outlives the form.
    zorva::testsupport::Listing listing = makeListing(120); // three pages
    zorva::ui::FormPtr<TF_Preview> form;
};

TEST_F(Preview, ExecuteShowsTheReportMaximizedUntilTheWindowCloses)
{
    auto window = zorva::ui::FormPtr<TF_Preview>(zorva::ui::Form::create<TF_Preview>());
    bool shown = false;
    // Queued before Execute and run by its event loop. The click on B_Sair at the end is what
    // closes the window; without it Execute would never return. The shown flag proves afterwards
    // that this block ran with the window visible.
    QTimer::singleShot(0, [&] {
        shown = window->isVisible();
        EXPECT_EQ(window->caption(), QStringLiteral("Visualização"));
        EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(window->ppViewer1->pageCount(), 3);
        EXPECT_EQ(window->NumEdit1->value(), 1);
        EXPECT_EQ(window->L_Status->caption(), QStringLiteral("Página 1 de 3"));
        EXPECT_EQ(window->ComboBox1->itemIndex(), 0);
        window->B_Sair->click();
    });
    window->Execute(*listing.report);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Preview, PreparedPagesShowUnderTheirCaptionAndTheirPageBoxKeepsThem)
{
    // A window that showed a report before shows pages built elsewhere: the
    // page box walks those pages and produces nothing again.
    auto window = zorva::ui::FormPtr<TF_Preview>(zorva::ui::Form::create<TF_Preview>());
    // Gives the window an earlier report, so that the test can tell whether entering the page box
    // goes back to it. Executing with prepared pages must leave report() null.
    window->ppViewer1->setReport(listing.report.get());
    zorva::testsupport::Listing other = makeListing(80);
    zorva::report::PreparedReport pages = other.report->prepare();
    // Counted before the pages are moved into Execute. There has to be more than one, or going to
    // the last page would leave the box at 1 and prove nothing.
    const int count = pages.pageCount();
    ASSERT_GT(count, 1);
    struct Seen {
        QString caption;
        int pages = 0, afterEntering = 0, lastPage = 0;
        bool maximized = false;
    } seen;
    QTimer::singleShot(0, [&] {
        seen.caption = window->caption();
        seen.maximized = window->windowState() & Qt::WindowMaximized;
        seen.pages = window->ppViewer1->pageCount();
        window->NumEdit1->setFocus();
        // Calls the entry handler directly, so it runs even if the focus change did not trigger
        // it. The page count must remain that of the pages passed in.
        window->NumEdit1Enter(window->NumEdit1);
        seen.afterEntering = window->ppViewer1->pageCount();
        window->SpeedButton6->click();
        seen.lastPage = int(window->NumEdit1->value());
        window->B_Sair->click();
    });
    window->Execute(std::move(pages), QStringLiteral("TXT - 218 Posições"));
    EXPECT_EQ(seen.caption, QStringLiteral("TXT - 218 Posições"));
    EXPECT_TRUE(seen.maximized);
    EXPECT_EQ(seen.pages, count);
    EXPECT_EQ(seen.afterEntering, count);
    EXPECT_EQ(seen.lastPage, count);
    EXPECT_FALSE(window->ppViewer1->report());
    EXPECT_FALSE(window->isVisible());
}

// "Paginação" and "Zoom" stand above their boxes, with room between them and
// away from the next control.
TEST_F(Preview, TheToolBarLabelsStandAboveTheirBoxes)
{
    const struct {
        QWidget *label;
        QWidget *box;
    } pairs[] = {{form->Label2, form->NumEdit1}, {form->Label3, form->ComboBox1}};
    for (const auto &p : pairs) {
        // Positions are mapped to the form because a label and its box may have different parents.
        // The label's size hint is used, as it reflects the text and not the space the layout gave
        // it.
        const QRect label(p.label->mapTo(form.get(), QPoint()), QSize(p.label->sizeHint().width(), p.label->sizeHint().height()));
        const QRect box(p.box->mapTo(form.get(), QPoint()), p.box->size());
        // QRect::bottom() is the last row inside the rectangle, so a label at y 4 with height 13
        // ends at 16 and a box at 17 passes.
        EXPECT_LT(label.bottom(), box.top()) << p.label->objectName().toStdString();
        EXPECT_EQ(label.left(), box.left()) << p.label->objectName().toStdString();
    }
    const QRect pagina(form->NumEdit1->mapTo(form.get(), QPoint()), form->NumEdit1->size());
    const QRect zoom(form->Label3->mapTo(form.get(), QPoint()), form->Label3->size());
    // At least four free pixels: with the page box ending at 100, the zoom label may start at 105
    // at the earliest.
    EXPECT_LT(pagina.right() + 4, zoom.left());
}

TEST_F(Preview, ThePageBoxGoesToTheTypedPageWithinThePages)
{
    form->ComboBox1->setFocus(); // the page box has the focus from the start
    EXPECT_FALSE(form->Executed);
    struct Step {
        QString typed;
        int page;
    };
    // Numbers outside the range go to the nearest page, 99 to 3 and 0 to 1, and the box is
    // rewritten with the page actually shown.
    const Step steps[] = {{"3", 3}, {"2", 2}, {"99", 3}, {"0", 1}};
    for (const Step &step : steps) {
        typeIntoPageBox(step.typed);
        EXPECT_TRUE(form->Executed);
        EXPECT_EQ(form->ppViewer1->pageNumber(), step.page) << step.typed.toStdString();
        EXPECT_EQ(form->NumEdit1->value(), step.page);
    }
}

TEST_F(Preview, PageDownWalksThroughAPageAndOnToTheNextFromItsTop)
{
    chooseZoom(2); // "Tamanho Normal": the page is taller than the view
    QScrollBar *bar = form->ppViewer1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    form->NumEdit1->setFocus();
    int presses = 0;
    // The limit of 50 ends the loop if the page never turns, and the page check after it then
    // fails.
    while (form->ppViewer1->pageNumber() == 1 && presses < 50) {
        const int before = bar->value();
        QTest::keyClick(form->NumEdit1, Qt::Key_PageDown);
        ++presses;
        if (form->ppViewer1->pageNumber() == 1) {
            // One press scrolls ten single steps but not beyond the end: with a step of 20 and a
            // maximum of 500, a press at 400 stops at 500 and the next one turns the page.
            EXPECT_EQ(bar->value(), std::min(bar->maximum(), before + 10 * bar->singleStep()));
        } else {
            EXPECT_EQ(before, bar->maximum()); // left the page only from its bottom
        }
    }
    EXPECT_EQ(form->ppViewer1->pageNumber(), 2);
    EXPECT_EQ(bar->value(), 0);
    // At least two presses scroll inside the page before a third turns it, so the loop really
    // tested scrolling.
    EXPECT_GT(presses, 2);

    QTest::keyClick(form->NumEdit1, Qt::Key_PageUp); // at the top: the previous page, at its bottom
    EXPECT_EQ(form->ppViewer1->pageNumber(), 1);
    EXPECT_EQ(bar->value(), bar->maximum());

    // With Ctrl, Home and End move between the first and last pages; alone, as further down, they
    // move only within the current page.
    QTest::keyClick(form->NumEdit1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form->ppViewer1->pageNumber(), 3);
    EXPECT_EQ(form->NumEdit1->value(), 3);
    QTest::keyClick(form->NumEdit1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form->ppViewer1->pageNumber(), 1);
    QTest::keyClick(form->NumEdit1, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(form->NumEdit1, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(Preview, NormalSizeAndOneHundredPerCentAreTheSameZoom)
{
    chooseZoom(2);
    const double normal = form->ppViewer1->scale();
    // Choosing a zoom hands the focus back to the page box, where the paging keys work.
    EXPECT_TRUE(form->NumEdit1->hasFocus());
    form->ComboBox1->setFocus();
    chooseZoom(7);
    EXPECT_EQ(form->ComboBox1->text(), QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(form->ppViewer1->scale(), normal);
    EXPECT_DOUBLE_EQ(normal, 1.0);
    chooseZoom(3);
    // Entry 3 is 10%. The comparison allows for the last bits of the double, as 0.1 has no exact
    // binary form.
    EXPECT_DOUBLE_EQ(form->ppViewer1->scale(), 0.1);
    chooseZoom(1);
    EXPECT_EQ(form->ppViewer1->zoom(), PreviewWidget::Zoom::WholePage);
}

TEST_F(Preview, AReportShownAgainInANewWindowProducesItsPagesOnTheFirstEntry)
{
    // Moving to the zoom list and back makes the page box receive a fresh entry, which sets
    // Executed in this first window.
    form->ComboBox1->setFocus();
    form->NumEdit1->setFocus();
    ASSERT_TRUE(form->Executed);
    // The old window is destroyed before the new one is made, while the report lives on in the
    // listing. Executed belongs to the window, so it is false again even though this report has
    // been produced before.
    form.reset();
    form.reset(zorva::ui::Form::create<TF_Preview>());
    form->ppViewer1->setReport(listing.report.get());
    form->Show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_FALSE(form->Executed);
    form->ComboBox1->setFocus();
    QTest::keyClick(form->ComboBox1, Qt::Key_G, Qt::ControlModifier); // "Ir para página ..."
    EXPECT_TRUE(form->NumEdit1->hasFocus());
    EXPECT_TRUE(form->Executed);
}

TEST_F(Preview, PrintingOnAPrinterThatDoesNotStartIsAnError)
{
    // The handler writes into this local list, so the previous handler is put back before the list
    // goes out of scope. That also happens before ASSERT_EQ, which leaves the test on failure and
    // would skip the restoring.
    QStringList errors;
    auto previous = zorva::ui::setExceptionHandler(
        [&errors](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    listing.report->setPrinterName(QStringLiteral("Impressora Inexistente"));
    QTest::keyClick(form->focusWidget(), Qt::Key_P, Qt::ControlModifier); // "Imprime"
    zorva::ui::setExceptionHandler(previous);
    ASSERT_EQ(errors.size(), 1);
    // Only the beginning of the message is compared, leaving the rest of its text open.
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Falha ao imprimir o relatório"))) << errors.first().toStdString();
}

TEST_F(Preview, PrintingWithoutAnyPrinterSaysSo)
{
    // The message can appear only where no printer is installed, so elsewhere the test is skipped
    // and not failed.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    QStringList errors;
    auto previous = zorva::ui::setExceptionHandler(
        [&errors](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    listing.report->setPrinterName(QString());
    QTest::keyClick(form->focusWidget(), Qt::Key_P, Qt::ControlModifier); // "Imprime"
    zorva::ui::setExceptionHandler(previous);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), QStringLiteral("Nenhuma impressora instalada: instale uma impressora para imprimir o relatório."));
}

} // namespace
