#pragma once

#include "report/PreparedReport.h"

#include <QImage>

class QPainter;

namespace zorva::report {

// Paints prepared pages. The painter's origin must be the paper's top-left
// corner; scale is device pixels per design pixel (device dpi / 96).
void renderPage(QPainter &painter, const PreparedPage &page, double scale);

// The page as a picture at the given resolution, white paper.
QImage pageImage(const PreparedPage &page, double dpi = 96);

} // namespace zorva::report
