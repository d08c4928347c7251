#pragma once

#include "report/PreparedReport.h"

#include <QImage>
#include <QMarginsF>

class QPainter;

namespace zorva::report {

// Paints prepared pages. The painter's origin must be the paper's top-left
// corner; scale is device pixels per design pixel (device dpi / 96).
void renderPage(QPainter &painter, const PreparedPage &page, double scale);

// The page as a picture at the given resolution, white paper.
QImage pageImage(const PreparedPage &page, double dpi = 96);

// The rectangle of the first band of that name, on the page it lies on, grown
// by the margins (design pixels) and kept within the paper; a null picture
// when no page holds the band.
QImage bandImage(const PreparedReport &report, const QString &bandName, double dpi = 96,
                 const QMarginsF &grow = {});

} // namespace zorva::report
