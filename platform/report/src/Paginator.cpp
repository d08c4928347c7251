/*
 * Lays a report's bands out into pages: run() opens a page, prints the detail bands row by row,
 * then the summary and the last footer. A band goes through mayPrint, layout and place, while m_y
 * carries the height reached so far. printBand may close the page and open the next on the way,
 * which prints footers and headers through the same steps.
 */
#include "Paginator.h"

#include "report/Band.h"
#include "report/Report.h"
#include "report/RowSource.h"
#include "report/Units.h"

#include <algorithm>

namespace zorva::report {

namespace {

// Rounding of millimetre conversions must not push a band that exactly
// fits onto the next page.
constexpr double kTolerance = 0.01;

PlacedShape edgeLine(QPointF from, QPointF to)
{
    // The rectangle has no height or no width, so the line through its middle falls exactly on the
    // band's edge.
    const ShapeKind kind = from.y() == to.y() ? ShapeKind::HorizontalLine : ShapeKind::VerticalLine;
    return PlacedShape{QRectF(from, to), kind, QPen(Qt::black, 1), QBrush(Qt::NoBrush)};
}

} // namespace

Paginator::Paginator(Report &report, QDateTime printedAt) : m_report(report), m_printedAt(std::move(printedAt)) {}

std::vector<Band *> Paginator::bandsOf(BandKind kind) const
{
    std::vector<Band *> result;
    for (const auto &band : m_report.bands()) {
        if (band->kind() == kind)
            result.push_back(band.get());
    }
    return result;
}

double Paginator::reservedFooterHeight() const
{
    double height = 0;
    for (const Band *band : bandsOf(BandKind::PageFooter)) {
        // Designed heights are used, since footers are laid out only when the page closes.
        if (band->isEnabled())
            height += band->height();
    }
    return height;
}

bool Paginator::mayPrint(Band &band)
{
    // Bands ruled out here do not run their hook. Print-once looks at bands already placed, so one
    // vetoed by its hook can still print later.
    if (!band.isEnabled() || (band.printOnce() && m_printed.count(&band)))
        return false;
    bool print = true;
    if (band.beforePrint())
        band.beforePrint()(band, print);
    return print;
}

Paginator::LaidBand Paginator::layout(const Band &band, const RowSource *rows) const
{
    PrintContext context;
    context.rows = rows;
    // startPage adds the page before printing on it, so the count is the current page's number.
    context.pageNumber = m_out.pageCount();
    context.pageCount = m_pageCount;
    context.printedAt = m_printedAt;
    context.reportTitle = m_report.title();
    context.bandWidth = m_report.bandWidth();

    LaidBand laid;
    laid.height = band.height();
    for (const auto &item : band.items()) {
        // The band grows to its lowest item but never shrinks: height 20 with an item ending at 34
        // gives 34.
        if (item->isEnabled())
            laid.height = std::max(laid.height, item->place(context, laid.items));
    }
    return laid;
}

void Paginator::place(const Band &band, LaidBand laid, double y)
{
    PreparedPage &page = m_out.pages.back();
    const QRectF rect(mmToPx(page.setup.marginsMm.left()), y, m_report.bandWidth(), laid.height);
    // Background, items and frame are added in this order because the renderer paints in list
    // order.
    if (band.background().isValid())
        page.items.emplace_back(PlacedShape{rect, ShapeKind::Rectangle, QPen(Qt::NoPen), QBrush(band.background())});
    for (PlacedItem &item : laid.items) {
        translate(item, rect.topLeft());
        page.items.push_back(std::move(item));
    }
    const Qt::Edges frame = band.frame();
    if (frame & Qt::TopEdge)
        page.items.emplace_back(edgeLine(rect.topLeft(), rect.topRight()));
    if (frame & Qt::BottomEdge)
        page.items.emplace_back(edgeLine(rect.bottomLeft(), rect.bottomRight()));
    if (frame & Qt::LeftEdge)
        page.items.emplace_back(edgeLine(rect.topLeft(), rect.bottomLeft()));
    if (frame & Qt::RightEdge)
        page.items.emplace_back(edgeLine(rect.topRight(), rect.bottomRight()));
    page.bands.push_back(PlacedBand{band.name(), band.kind(), rect});
    m_printed.insert(&band);
}

void Paginator::printBand(Band &band, const RowSource *rows, bool moves)
{
    // A band that may not print takes its children with it.
    if (!mayPrint(band))
        return;
    LaidBand laid = layout(band, rows);
    // Only a page with something below its headers is left; otherwise a band taller than the body
    // would leave a page of headers alone behind it.
    const bool pageUsed = m_y > m_contentTop + kTolerance;
    // With m_y at 900, height 60 and the body ending at 950, 960 exceeds 950.01 and the band
    // moves.
    if (moves && pageUsed && (band.forceNewPage() || m_y + laid.height > m_bodyBottom + kTolerance)) {
        finishPage(false);
        startPage();
        laid = layout(band, rows); // page data now tells the new page
    }
    const double height = laid.height;
    place(band, std::move(laid), m_y);
    m_y += height;
    for (const auto &child : band.children())
        printBand(*child, rows, moves);
}

void Paginator::printDetailRow()
{
    for (Band *band : bandsOf(BandKind::Detail))
        printBand(*band, m_report.rows(), true);
    for (Band *band : bandsOf(BandKind::SubDetail)) {
        RowSource *rows = band->rows();
        if (!rows) {
            printBand(*band, m_report.rows(), true);
            continue;
        }
        // The band's own source is rewound here, so its rows print in full again for each main
        // row.
        for (bool more = rows->first(); more; more = rows->next())
            printBand(*band, rows, true);
    }
}

void Paginator::startPage()
{
    PreparedPage page;
    page.number = m_out.pageCount() + 1;
    page.setup = m_report.page();
    m_out.pages.push_back(std::move(page));
    const PageSetup &setup = m_out.pages.back().setup;
    m_y = mmToPx(setup.marginsMm.top());
    // Footer space is taken off in advance, so body bands stop above it.
    m_bodyBottom = setup.sizePx().height() - mmToPx(setup.marginsMm.bottom()) - reservedFooterHeight();

    const RowSource *rows = m_report.rows();
    // Bands printed here pass moves as false: a page break from inside startPage would call
    // startPage again.
    if (m_out.pageCount() > 1 || m_report.pageHeaderOnFirstPage()) {
        for (Band *band : bandsOf(BandKind::PageHeader))
            printBand(*band, rows, false);
    }
    if (m_out.pageCount() == 1) {
        for (Band *band : bandsOf(BandKind::Title))
            printBand(*band, rows, false);
    }
    for (Band *band : bandsOf(BandKind::ColumnHeader))
        printBand(*band, rows, false);
    m_contentTop = m_y;
}

void Paginator::finishPage(bool last)
{
    if (last && !m_report.pageFooterOnLastPage())
        return;
    // Footers start at the body's end, however little the page holds.
    m_y = m_bodyBottom;
    for (Band *band : bandsOf(BandKind::PageFooter))
        printBand(*band, m_report.rows(), false);
}

PreparedReport Paginator::run(int pageCount)
{
    m_pageCount = pageCount;
    m_out = PreparedReport{};
    m_out.title = m_report.title();
    m_out.printedAt = m_printedAt;
    // Forgets earlier placements, so print-once bands print again in a further run.
    m_printed.clear();

    // The first row is current before the first page header prints.
    RowSource *rows = m_report.rows();
    if (rows)
        rows->startReading();
    bool more = rows && rows->first();
    startPage();
    if (!rows) {
        printDetailRow();
    } else {
        for (; more; more = rows->next())
            printDetailRow();
    }
    for (Band *band : bandsOf(BandKind::Summary))
        printBand(*band, rows, true);
    finishPage(true);
    // Summary and footers still read the source, so it is released after them.
    if (rows)
        rows->stopReading();
    return std::move(m_out);
}

} // namespace zorva::report
