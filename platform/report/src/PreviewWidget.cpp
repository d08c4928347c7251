/*
 * Shows one page of a prepared report at a time, scaled to the chosen zoom, with scroll bars for
 * what does not fit. New pages come in through load, and every page change ends in showPage, which
 * clamps the number, resets the scrolling and tells listeners. The current page number starts at
 * 1, and 0 means there is no page. Painting and scroll ranges both take their size from pageSizePx
 * and scale, so the two agree.
 */
#include "report/PreviewWidget.h"

#include "report/PageRenderer.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

namespace zorva::report {

PreviewWidget::PreviewWidget(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::setReport(Report *report)
{
    m_report = report;
    load(m_report ? m_report->prepare() : PreparedReport{}, 1);
}

void PreviewWidget::prepare()
{
    // Stays on the current page number; if the new report is shorter, showPage clamps it to the
    // last page.
    load(m_report ? m_report->prepare() : PreparedReport{}, m_page);
}

void PreviewWidget::setPages(PreparedReport pages)
{
    load(std::move(pages), 1);
}

void PreviewWidget::load(PreparedReport pages, int page)
{
    m_pages = std::move(pages);
    // Resetting to 0 makes showPage see a change even when the number is the same as before, so
    // pageChanged is emitted for the new pages.
    m_page = 0;
    showPage(page, true);
}

void PreviewWidget::showPage(int number, bool notify)
{
    const int count = pageCount();
    // The empty case is split off because clamp needs its lower bound not to exceed the upper one.
    // With 5 pages, 0 becomes 1 and 9 becomes 5, so the prior and next steps need no checks of
    // their own.
    const int page = count == 0 ? 0 : std::clamp(number, 1, count);
    const bool changed = page != m_page;
    m_page = page;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (changed && notify)
        emit pageChanged(m_page);
    setStatus(count == 0 ? QStringLiteral("Nenhuma página") : QStringLiteral("Página %1 de %2").arg(m_page).arg(count));
}

void PreviewWidget::gotoPage(int number)
{
    showPage(number, true);
}

void PreviewWidget::firstPage()
{
    gotoPage(1);
}

void PreviewWidget::priorPage()
{
    gotoPage(m_page - 1);
}

void PreviewWidget::nextPage()
{
    gotoPage(m_page + 1);
}

void PreviewWidget::lastPage()
{
    gotoPage(pageCount());
}

void PreviewWidget::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    updateScrollBars();
    viewport()->update();
}

void PreviewWidget::setZoomPercentage(int percentage)
{
    // Stored before setZoom, which already computes the scroll ranges from it. At least 1 keeps
    // the scale above zero.
    m_percentage = std::max(1, percentage);
    setZoom(Zoom::Percentage);
}

void PreviewWidget::setDeadSpace(int pixels)
{
    m_deadSpace = std::max(0, pixels);
    updateScrollBars();
    viewport()->update();
}

// With no page the size is invalid, which isEmpty() catches in scale before anything is divided by
// it.
QSizeF PreviewWidget::pageSizePx() const
{
    if (m_page == 0)
        return {};
    return m_pages.pages[m_page - 1].setup.sizePx();
}

double PreviewWidget::scale() const
{
    const QSizeF page = pageSizePx();
    if (page.isEmpty())
        return m_percentage / 100.0;
    // The dead space lies on both sides. With a 1000 x 620 viewport, 10 dead pixels and an 800 x
    // 1200 page, PageWidth gives 980 / 800 = 1.225, while WholePage takes the smaller 600 / 1200 =
    // 0.5.
    const double width = std::max(1, viewport()->width() - 2 * m_deadSpace);
    const double height = std::max(1, viewport()->height() - 2 * m_deadSpace);
    switch (m_zoom) {
    case Zoom::PageWidth:
        return width / page.width();
    case Zoom::WholePage:
        return std::min(width / page.width(), height / page.height());
    case Zoom::Percentage:
        break;
    }
    return m_percentage / 100.0;
}

// The range is what sticks out of the viewport: an 800 x 1200 page at 100% with 10 dead pixels is
// 820 x 1220, so a 600 x 500 view scrolls 220 and 720.
void PreviewWidget::updateScrollBars()
{
    const QSizeF page = pageSizePx() * scale();
    const QSize content(qCeil(page.width()) + 2 * m_deadSpace, qCeil(page.height()) + 2 * m_deadSpace);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

void PreviewWidget::setStatus(const QString &text)
{
    if (text == m_status)
        return;
    m_status = text;
    emit statusChanged(m_status);
}

void PreviewWidget::print()
{
    // The report's own print settings apply.
    if (m_report)
        printOnPrinter(m_pages, m_report->printerName(), m_report->copies());
    else
        printOnPrinter(m_pages);
}

void PreviewWidget::print(QPrinter &printer)
{
    // The qualified name is needed, since a plain print would find only the member functions here.
    report::print(m_pages, printer);
}

void PreviewWidget::paintEvent(QPaintEvent *)
{
    if (m_page == 0)
        return;
    QPainter painter(viewport());
    const double s = scale();
    const QSizeF size = pageSizePx() * s;
    double x = m_deadSpace - horizontalScrollBar()->value();
    // A page narrower than the viewport is centred; a wider one follows the scroll bar.
    if (size.width() + 2 * m_deadSpace < viewport()->width())
        x = (viewport()->width() - size.width()) / 2;
    const double y = m_deadSpace - verticalScrollBar()->value();
    const QRectF paper(QPointF(x, y), size);
    painter.fillRect(paper.translated(3, 3), palette().color(QPalette::Shadow));
    painter.fillRect(paper, palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // renderPage then draws from the paper's top-left corner.
    painter.translate(paper.topLeft());
    renderPage(painter, m_pages.pages[m_page - 1], s);
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The fitted zooms depend on the viewport size, so the ranges change with it.
    updateScrollBars();
}

} // namespace zorva::report
