#pragma once

#include "report/BandKind.h"
#include "report/PageSetup.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QStringList>

#include <variant>
#include <vector>

namespace zorva::report {

// A prepared page is a display list: every item already placed, in design
// pixels from the paper's top-left corner, ready to be painted on any device.

struct PlacedText {
    QRectF rect;
    QStringList lines;
    QFont font;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft;
    double lineHeight = 0;
    bool clip = true;
    // Justified text (Qt::AlignJustify): per line, whether it ends its
    // paragraph; those lines stay ragged, the others fill the width.
    QList<bool> paragraphEnds;

    // The extra width of each blank that makes line i fill the rectangle; 0
    // unless the text is justified and the line is not a paragraph's last.
    double wordSpacing(qsizetype line) const;
};

struct PlacedImage {
    QRectF rect;
    QImage image;
    bool stretch = false;
    bool keepAspect = false;
    bool center = false;

    // Where the picture is drawn: its own size or stretched (keeping its
    // proportions when asked), from the corner or centred; clipped to rect.
    QRectF target() const;
};

enum class ShapeKind { HorizontalLine, VerticalLine, Rectangle, Ellipse };

struct PlacedShape {
    QRectF rect;
    ShapeKind kind = ShapeKind::Rectangle;
    QPen pen;
    QBrush brush;
};

// Bars of a two-width bar code (see BarCodeItem): the pattern spread over
// the rectangle's width, with a white quiet zone of quietZone narrow elements
// on either side.
struct PlacedBars {
    QRectF rect;
    QString pattern;
    double quietZone = 0;
};

using PlacedItem = std::variant<PlacedText, PlacedImage, PlacedShape, PlacedBars>;

// Where a band landed on its page (for callers and tests that follow the
// pagination without looking at pixels).
struct PlacedBand {
    QString name;
    BandKind kind = BandKind::Detail;
    QRectF rect;
};

struct PreparedPage {
    int number = 0;
    PageSetup setup;
    std::vector<PlacedItem> items;
    std::vector<PlacedBand> bands;

    // The text lines of the page in the order they were placed.
    QStringList texts() const;
    // The first placed band of that name, or null.
    const PlacedBand *band(const QString &name) const;
    int bandCount(const QString &name) const;
};

struct PreparedReport {
    QString title;
    // The moment the pages were prepared for (what their system data print):
    // the report's print time, or the clock's when it has none. PDF files
    // carry it as their creation date.
    QDateTime printedAt;
    std::vector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
};

void translate(PlacedItem &item, QPointF offset);

} // namespace zorva::report
