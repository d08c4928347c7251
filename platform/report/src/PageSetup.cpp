/*
 * Derives page sizes from paper, orientation and margins, in millimetres first and then in design
 * pixels.
 */
#include "report/PageSetup.h"

#include "report/Units.h"

#include <QPageSize>

namespace zorva::report {

namespace {

QPageSize::PageSizeId pageSizeId(Paper paper)
{
    return paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4;
}

} // namespace

QSizeF PageSetup::sizeMm() const
{
    const QSizeF portrait = QPageSize(pageSizeId(paper)).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QSizeF PageSetup::sizePx() const
{
    const QSizeF mm = sizeMm();
    return {mmToPx(mm.width()), mmToPx(mm.height())};
}

int PageSetup::printableWidthPx() const
{
    // Truncated to whole pixels: A4 with 10 mm side margins gives 190 / 25.4 * 96 = 718.1, so 718.
    return int(mmToPx(sizeMm().width() - marginsMm.left() - marginsMm.right()));
}

double PageSetup::printableHeightPx() const
{
    return mmToPx(sizeMm().height() - marginsMm.top() - marginsMm.bottom());
}

QPageLayout PageSetup::pageLayout() const
{
    // Margins are zero here because the paginator already adds them to the band positions.
    return QPageLayout(QPageSize(pageSizeId(paper)), orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace zorva::report
