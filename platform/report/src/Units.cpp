/*
 * Converts lengths and point sizes to design pixels at kDesignDpi and builds fonts at that scale.
 * designFont() joins the family mapping and the pixel size.
 */
#include "report/Units.h"

#include <QtMath>

namespace zorva::report {

double mmToPx(double mm)
{
    return mm * kDesignDpi / 25.4;
}

double pxToMm(double px)
{
    return px * 25.4 / kDesignDpi;
}

QString mappedFamily(const QString &family)
{
    struct Mapping {
        const char *family;
        const char *face;
    };
    static constexpr Mapping kMappings[] = {
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const Mapping &m : kMappings) {
        if (family.compare(QLatin1String(m.family), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.face);
    }
    return family;
}

int designPixelSize(double pointSize)
{
    // A point is 1/72 inch: at 96 dpi, 10 points would give 13.33, rounded to 13. The floor of 1
    // matters because QFont rejects pixel sizes of zero or less.
    return qMax(1, qRound(pointSize * kDesignDpi / 72.0));
}

QFont designFont(const QString &family, double pointSize, bool bold, bool italic)
{
    QFont font(mappedFamily(family));
    font.setPixelSize(designPixelSize(pointSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    // unshapedWidth() in TextItem.cpp sums single advances only for fonts without kerning.
    font.setKerning(false);
    return font;
}

} // namespace zorva::report
