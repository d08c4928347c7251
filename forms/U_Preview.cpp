/*
 * A modal preview window around a report viewer. Buttons, menu items, the zoom list and the page
 * box all act on ppViewer1, and the viewer's page and status events write back to the box and the
 * status label, so the display follows the viewer whatever caused the change. Execute loads either
 * a live report or finished pages before showing the window. Executed remembers, for one showing,
 * whether entering the page box has already prepared the report.
 */
#include "U_Preview.h"

#include "NumEdit.h"
#include "ppViewer.h"

#include <ui/ComboBox.h>
#include <ui/Keys.h>
#include <ui/Label.h>
#include <ui/MenuItem.h>
#include <ui/Panel.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>
#include <ui/ToolBar.h>

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace zorva::ui;
using Zoom = zorva::report::PreviewWidget::Zoom;

namespace {

// Scroll bar steps a Page Up or Page Down moves inside a page.
constexpr int kPageKeySteps = 10;

void scrollBy(QScrollBar *bar, int steps)
{
    // QScrollBar keeps the value within its range, so callers need no limit checks. With a single
    // step of 20, 10 steps move the page by 200.
    bar->setValue(bar->value() + steps * bar->singleStep());
}

} // namespace

const OwnerClass &TF_Preview::staticClass()
{
    // Built once, on the first call. The strings are the names by which a stored window refers to
    // handlers and controls, so renaming one here means renaming it there too.
    static const OwnerClass cls = OwnerClass::define<TF_Preview>("TF_Preview")
                                      .handler("FormShow", &TF_Preview::FormShow)
                                      .handler("B_SairClick", &TF_Preview::B_SairClick)
                                      .handler("B_ImprimeClick", &TF_Preview::B_ImprimeClick)
                                      .handler("SpeedButton3Click", &TF_Preview::SpeedButton3Click)
                                      .handler("SpeedButton4Click", &TF_Preview::SpeedButton4Click)
                                      .handler("SpeedButton5Click", &TF_Preview::SpeedButton5Click)
                                      .handler("SpeedButton6Click", &TF_Preview::SpeedButton6Click)
                                      .handler("ppViewer1PageChange", &TF_Preview::ppViewer1PageChange)
                                      .handler("ppViewer1StatusChange", &TF_Preview::ppViewer1StatusChange)
                                      .handler("NumEdit1Enter", &TF_Preview::NumEdit1Enter)
                                      .handler("NumEdit1Exit", &TF_Preview::NumEdit1Exit)
                                      .handler("NumEdit1KeyDown", &TF_Preview::NumEdit1KeyDown)
                                      .handler("ComboBox1Change", &TF_Preview::ComboBox1Change)
                                      .handler("Imprime1Click", &TF_Preview::Imprime1Click)
                                      .handler("Irparapgina1Click", &TF_Preview::Irparapgina1Click)
                                      .handler("Zoom1Click", &TF_Preview::Zoom1Click)
                                      .handler("Sair1Click", &TF_Preview::Sair1Click)
                                      .field("ppViewer1", &TF_Preview::ppViewer1)
                                      .field("Panel1", &TF_Preview::Panel1)
                                      .field("L_Status", &TF_Preview::L_Status)
                                      .field("ToolBar1", &TF_Preview::ToolBar1)
                                      .field("B_Sair", &TF_Preview::B_Sair)
                                      .field("B_Imprime", &TF_Preview::B_Imprime)
                                      .field("SpeedButton3", &TF_Preview::SpeedButton3)
                                      .field("SpeedButton4", &TF_Preview::SpeedButton4)
                                      .field("SpeedButton5", &TF_Preview::SpeedButton5)
                                      .field("SpeedButton6", &TF_Preview::SpeedButton6)
                                      .field("Label2", &TF_Preview::Label2)
                                      .field("NumEdit1", &TF_Preview::NumEdit1)
                                      .field("Label3", &TF_Preview::Label3)
                                      .field("ComboBox1", &TF_Preview::ComboBox1)
                                      .field("PopupMenu1", &TF_Preview::PopupMenu1);
    return cls;
}

TF_Preview::TF_Preview(QWidget *owner) : Form(owner) {}

void TF_Preview::Execute(zorva::report::Report &Report)
{
    // The viewer receives a pointer to the caller's report, which has to live at least until
    // ShowModal returns.
    ppViewer1->setReport(&Report);
    ShowModal();
}

void TF_Preview::Execute(zorva::report::PreparedReport Pages, const QString &Caption)
{
    // Clearing the report makes NumEdit1Enter leave the finished pages alone.
    ppViewer1->setReport(nullptr);
    ppViewer1->setPages(std::move(Pages));
    if (!Caption.isEmpty())
        setCaption(Caption);
    ShowModal();
}

void TF_Preview::FormShow(QObject *)
{
    // The window can be shown again with another report, which then needs its own preparation.
    Executed = false;
    // Signals are held back so that choosing the first entry does not run ComboBox1Change, which
    // would set the zoom and move the focus into the page box.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setItemIndex(0);
}

void TF_Preview::B_SairClick(QObject *)
{
    Close();
}

void TF_Preview::B_ImprimeClick(QObject *)
{
    ppViewer1->print();
}

void TF_Preview::SpeedButton3Click(QObject *)
{
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click(QObject *)
{
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click(QObject *)
{
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click(QObject *)
{
    ppViewer1->lastPage();
}

void TF_Preview::ppViewer1PageChange(QObject *)
{
    // If the box has the focus, setValue also selects the number, ready to be typed over.
    NumEdit1->setValue(ppViewer1->pageNumber());
}

void TF_Preview::ppViewer1StatusChange(QObject *)
{
    L_Status->setCaption(ppViewer1->statusText());
}

void TF_Preview::NumEdit1Enter(QObject *)
{
    // Prepared pages have no report to produce them again from.
    if (Executed || !ppViewer1->report())
        return;
    ppViewer1->prepare();
    // Set only after prepare() returns: if it throws, the next entry into the box tries again.
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject *)
{
    // A number outside the pages goes to the nearest page, and the box shows it.
    const double typed = std::round(NumEdit1->value());
    // With 12 pages, 99 goes to 12 and 0 to 1. The inner max keeps the upper bound at 1 when there
    // are no pages, since std::clamp needs ordered bounds. Clamping before the cast keeps a huge
    // typed number from overflowing int.
    const int page = int(std::clamp(typed, 1.0, double(std::max(1, ppViewer1->pageCount()))));
    ppViewer1->gotoPage(page);
    // Written back explicitly, because typing 99 while already on the last page changes no page
    // and so cannot count on a page-change event to correct the box.
    NumEdit1->setValue(ppViewer1->pageNumber());
}

// Lets the user read through the report from the keyboard while the focus stays in the page box:
// vertical and paging keys are turned into scroll bar moves or page changes.
void TF_Preview::NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar *vertical = ppViewer1->verticalScrollBar();
    QScrollBar *horizontal = ppViewer1->horizontalScrollBar();
    // An exact match: with Shift held as well, Home and End scroll within the page instead of
    // jumping to the first or last one.
    const bool ctrlAlone = Shift == Qt::ControlModifier;
    switch (Key) {
    case VK_RETURN:
        // Enter goes to the typed page by the same path as leaving the box.
        NumEdit1Exit(Sender);
        break;
    case VK_PRIOR:
        if (vertical->value() > 0) {
            scrollBy(vertical, -kPageKeySteps);
        } else if (ppViewer1->pageNumber() > 1) {
            ppViewer1->priorPage();
            // Page Up at the top of a page continues at the bottom of the one before. The page is
            // changed first, so that maximum() is read afterwards.
            vertical->setValue(vertical->maximum());
        }
        break;
    case VK_NEXT:
        if (vertical->value() < vertical->maximum()) {
            scrollBy(vertical, kPageKeySteps);
        } else if (ppViewer1->pageNumber() < ppViewer1->pageCount()) {
            ppViewer1->nextPage();
            // Going forward, reading continues at the top of the next page.
            vertical->setValue(0);
        }
        break;
    case VK_END:
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case VK_HOME:
        if (ctrlAlone)
            ppViewer1->firstPage();
        else
            vertical->setValue(0);
        break;
    case VK_LEFT:
        scrollBy(horizontal, -1);
        break;
    case VK_RIGHT:
        scrollBy(horizontal, 1);
        break;
    case VK_UP:
        scrollBy(vertical, -1);
        break;
    case VK_DOWN:
        scrollBy(vertical, 1);
        break;
    default:
        break;
    }
}

void TF_Preview::ComboBox1Change(QObject *)
{
    // The first three entries are known by position, so the order of the list in the stored window
    // matters; later entries are read from their text.
    switch (ComboBox1->itemIndex()) {
    case 0:
        ppViewer1->setZoom(Zoom::PageWidth);
        break;
    case 1:
        ppViewer1->setZoom(Zoom::WholePage);
        break;
    case 2:
        ppViewer1->setZoomPercentage(100);
        break;
    default: {
        // "10%", "25%" ... "150%"
        QString text = ComboBox1->text();
        text.remove(QLatin1Char('%'));
        bool ok = false;
        const int percentage = text.toInt(&ok);
        // "75%" gives 75; text that is not a whole number leaves the zoom as it was.
        if (ok)
            ppViewer1->setZoomPercentage(percentage);
        break;
    }
    }
    // Handing the focus to the page box makes the scrolling keys of NumEdit1KeyDown work right
    // after a zoom change.
    NumEdit1->setFocus();
}

void TF_Preview::Imprime1Click(QObject *)
{
    // Clicking the button keeps menu and toolbar on one path, so a change to B_ImprimeClick serves
    // both.
    B_Imprime->click();
}

void TF_Preview::Irparapgina1Click(QObject *)
{
    // Taking the focus also runs NumEdit1Enter, which prepares a live report on the first visit.
    NumEdit1->setFocus();
}

void TF_Preview::Zoom1Click(QObject *)
{
    ComboBox1->setFocus();
}

void TF_Preview::Sair1Click(QObject *)
{
    // Closes through the button's own handler, as the print entry does with its button.
    B_Sair->click();
}
