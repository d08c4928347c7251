/*
 * Draws the placed items of a prepared page with a QPainter, in list order, so later items cover
 * earlier ones. Positions are in design pixels and renderPage scales the painter once for all of
 * them; bars alone leave that scale and work in device pixels. pageImage draws onto a white raster
 * of the whole paper, and bandImage crops one band out of such a raster.
 */
#include "report/PageRenderer.h"

#include "report/BarCodeItem.h"
#include "report/Units.h"

#include <QPainter>
#include <QPaintEngine>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace zorva::report {

namespace {

void paintText(QPainter &painter, const PlacedText &text)
{
    if (text.background.isValid())
        painter.fillRect(text.rect, text.background);
    painter.save();
    if (text.clip)
        painter.setClipRect(text.rect, Qt::IntersectClip);
    painter.setFont(text.font);
    painter.setPen(text.color);
    double y = text.rect.top();
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QRectF lineRect(text.rect.left(), y, text.rect.width(), text.lineHeight);
        Qt::Alignment alignment = text.alignment;
        // A justified line gets its own word spacing and is then drawn from the left, so the
        // stretching comes from that spacing alone.
        if (alignment & Qt::AlignJustify) {
            QFont font = text.font;
            font.setWordSpacing(text.wordSpacing(i));
            painter.setFont(font);
            alignment = Qt::AlignLeft;
        }
        // TextDontClip lets glyphs overhang the line's box; they are cut only by the clip set
        // above, when the text asks for it.
        painter.drawText(lineRect, int(alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), text.lines.at(i));
        y += text.lineHeight;
    }
    painter.restore();
}

void paintImage(QPainter &painter, const PlacedImage &image)
{
    painter.save();
    // Whatever target() returns, nothing is painted outside the item's rectangle.
    painter.setClipRect(image.rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(image.target(), image.image);
    painter.restore();
}

void paintShape(QPainter &painter, const PlacedShape &shape)
{
    painter.save();
    painter.setPen(shape.pen);
    painter.setBrush(shape.brush);
    const QRectF &r = shape.rect;
    switch (shape.kind) {
    case ShapeKind::HorizontalLine:
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case ShapeKind::VerticalLine:
        painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    case ShapeKind::Rectangle:
        painter.drawRect(r);
        break;
    case ShapeKind::Ellipse:
        painter.drawEllipse(r);
        break;
    }
    painter.restore();
}

// The bars in device pixels. On a raster device whole pixels per narrow
// element keep the wide-to-narrow ratio exact (a fraction would round some
// bars a pixel wider than others); the code is then centred on its place.
void paintBars(QPainter &painter, const PlacedBars &bars)
{
    const int modules = BarCodeItem::moduleCount(bars.pattern);
    if (modules == 0)
        return;
    // The world transform includes the page scale, so rect is in device pixels from here on and
    // the transform can be reset before drawing.
    const QTransform toDevice = painter.worldTransform();
    const QRectF rect = toDevice.mapRect(bars.rect);
    double module = rect.width() / modules;
    double x = rect.left();
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster) {
        // With 100 modules in 250 pixels, 2.5 is floored to 2 and the 200-pixel code starts 25
        // pixels in. A module is at least one pixel, so a code with too little room spreads past
        // both sides of its rectangle.
        module = std::max(1.0, std::floor(module));
        x = std::round(rect.left() + (rect.width() - module * modules) / 2);
    }
    const double quiet = bars.quietZone * module;

    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, !raster);
    // The quiet zone is counted in modules and added outside the bars; white covers whatever was
    // drawn there earlier.
    painter.fillRect(QRectF(x - quiet, rect.top(), module * modules + 2 * quiet, rect.height()), Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double top = raster ? std::round(rect.top()) : rect.top();
    const double height = raster ? std::round(rect.height()) : rect.height();
    for (qsizetype k = 0; k < bars.pattern.size(); ++k) {
        const double width = (bars.pattern.at(k) == QLatin1Char('1') ? BarCodeItem::kWideRatio : 1) * module;
        // Even positions are bars and odd ones gaps, so a pattern has to begin with a bar; gaps
        // only advance x.
        if (k % 2 == 0)
            painter.drawRect(QRectF(x, top, width, height));
        x += width;
    }
    painter.restore();
}

} // namespace

void renderPage(QPainter &painter, const PreparedPage &page, double scale)
{
    painter.save();
    painter.scale(scale, scale);
    for (const PlacedItem &item : page.items) {
        // A new kind of placed item needs its own branch here: the last one uses std::get, which
        // throws for anything but bars.
        if (const auto *text = std::get_if<PlacedText>(&item))
            paintText(painter, *text);
        else if (const auto *image = std::get_if<PlacedImage>(&item))
            paintImage(painter, *image);
        else if (const auto *shape = std::get_if<PlacedShape>(&item))
            paintShape(painter, *shape);
        else
            paintBars(painter, std::get<PlacedBars>(item));
    }
    painter.restore();
}

QImage pageImage(const PreparedPage &page, double dpi)
{
    const QSizeF mm = page.setup.sizeMm();
    // A4 at 96 dpi is 210 / 25.4 * 96 = 793.7, hence 794 pixels wide.
    const QSize size(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi));
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderPage(painter, page, dpi / kDesignDpi);
    return image;
}

QImage bandImage(const PreparedReport &report, const QString &bandName, double dpi, const QMarginsF &grow)
{
    for (const PreparedPage &page : report.pages) {
        const PlacedBand *band = page.band(bandName);
        if (!band)
            continue;
        // The first page with the band is used. It is drawn whole before cutting, so neighbouring
        // items that reach into the area show too.
        const QImage whole = pageImage(page, dpi);
        const double scale = dpi / kDesignDpi;
        const QRectF wanted = band->rect.marginsAdded(grow);
        // Rounding goes outwards to keep partly covered pixels, and the intersection holds the
        // crop inside the page when grow reaches beyond it.
        const QRect crop = QRectF(wanted.topLeft() * scale, wanted.bottomRight() * scale).toAlignedRect();
        return whole.copy(crop.intersected(whole.rect()));
    }
    return QImage();
}

} // namespace zorva::report
