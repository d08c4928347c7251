/*
 * Answers questions about pages that are already laid out and does the geometry that drawing
 * needs: the extra blank width in justified lines and the rectangle a picture fills. The lookups
 * go through the items and bands in stored order.
 */
#include "report/PreparedReport.h"

#include <QFontMetricsF>

namespace zorva::report {

QStringList PreparedPage::texts() const
{
    QStringList result;
    for (const PlacedItem &item : items) {
        if (const auto *text = std::get_if<PlacedText>(&item))
            result += text->lines;
    }
    return result;
}

// Gives the first band of that name, or nullptr. The pointer leads into this page's own list.
const PlacedBand *PreparedPage::band(const QString &name) const
{
    for (const PlacedBand &b : bands) {
        if (b.name == name)
            return &b;
    }
    return nullptr;
}

int PreparedPage::bandCount(const QString &name) const
{
    int count = 0;
    for (const PlacedBand &b : bands)
        count += b.name == name ? 1 : 0;
    return count;
}

// Spreads the unused width over the blanks: a 170 wide line in a 200 wide rectangle with 3 blanks
// gets 10 for each. The last line of a paragraph keeps its natural width.
double PlacedText::wordSpacing(qsizetype line) const
{
    if (!(alignment & Qt::AlignJustify) || line >= paragraphEnds.size() || paragraphEnds.at(line))
        return 0;
    const QString &text = lines.at(line);
    const qsizetype blanks = text.count(QLatin1Char(' '));
    if (blanks == 0)
        return 0;
    const double extra = rect.width() - QFontMetricsF(font).horizontalAdvance(text);
    return extra > 0 ? extra / blanks : 0;
}

// A 400 x 200 picture stretched into 100 x 100 with its aspect kept becomes 100 x 50. Without
// stretch it keeps its own size and may exceed the rectangle.
QRectF PlacedImage::target() const
{
    QRectF placed = rect;
    const QSizeF own = image.size();
    if (!stretch)
        placed.setSize(own);
    else if (keepAspect)
        placed.setSize(own.scaled(rect.size(), Qt::KeepAspectRatio));
    if (center && (!stretch || keepAspect))
        placed.moveCenter(rect.center());
    return placed;
}

void translate(PlacedItem &item, QPointF offset)
{
    std::visit([offset](auto &placed) { placed.rect.translate(offset); }, item);
}

} // namespace zorva::report
