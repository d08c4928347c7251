#pragma once

#include <QFont>
#include <QString>

// Reports are designed at 96 dots per inch ("design pixels"): band heights,
// item positions and font sizes are all in those units, and every output
// device scales the whole page by its own resolution / 96.
namespace zorva::report {

inline constexpr double kDesignDpi = 96.0;

double mmToPx(double mm);
double pxToMm(double px);

// The font of a report item: the family mapped to the installed metric-
// compatible face (Arial -> Liberation Sans, ...), the size in design pixels
// (points x 96 / 72, rounded to whole pixels as a 96-dpi screen does), so
// that text lands in the same place whatever the device resolution.
QFont designFont(const QString &family, double pointSize, bool bold = false, bool italic = false);
// The size in design pixels of a font of that many points.
int designPixelSize(double pointSize);

// The installed face used for a family name.
QString mappedFamily(const QString &family);

} // namespace zorva::report
