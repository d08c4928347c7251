/*
 * Recomputes where each line of text lands on a prepared page and reports lines that leave their
 * box or touch a rule. For each page it first turns the drawn shapes into thin rectangles, then
 * tests the glyph area of each line against its box and those rectangles. The two passes matter
 * because a rule may come after the text it crosses in the item list. Rules are gathered anew for
 * each page, so one page's lines are not tested against another's.
 */
#include "TextFit.h"

#include <QFontMetricsF>

namespace zorva::testsupport {

using namespace report;

namespace {

// A drawn rule as the area its stroke covers.
void addRules(const PlacedShape &shape, std::vector<QRectF> &rules)
{
    if (shape.pen.style() == Qt::NoPen)
        return;
    // The stroke is centred on the line: at y 24 with the 0.75 fallback it covers 23.625 to
    // 24.375.
    const double w = shape.pen.widthF() > 0 ? shape.pen.widthF() : 0.75; // a cosmetic pen prints as a hairline
    const QRectF &r = shape.rect;
    const auto horizontal = [&](double y, double x0, double x1) { rules.emplace_back(x0, y - w / 2, x1 - x0, w); };
    const auto vertical = [&](double x, double y0, double y1) { rules.emplace_back(x - w / 2, y0, w, y1 - y0); };
    switch (shape.kind) {
    case ShapeKind::HorizontalLine:
        horizontal(r.center().y(), r.left(), r.right());
        break;
    case ShapeKind::VerticalLine:
        vertical(r.center().x(), r.top(), r.bottom());
        break;
    // The four edges are added, not the area inside, so text within a frame is clear until it
    // reaches an edge.
    case ShapeKind::Rectangle:
        horizontal(r.top(), r.left(), r.right());
        horizontal(r.bottom(), r.left(), r.right());
        vertical(r.left(), r.top(), r.bottom());
        vertical(r.right(), r.top(), r.bottom());
        break;
    // An ellipse adds no rule, so text over its outline is not reported.
    case ShapeKind::Ellipse:
        break;
    }
}

QString describe(int page, const PlacedText &text, const QString &line)
{
    const QRectF &r = text.rect;
    const auto n = [](double v) { return QString::number(v, 'g', 6); };
    // One arg() call: the line may itself hold "%1".
    return QStringLiteral("page %1, \"%2\" (%3 px%4) in the box x %5 y %6 %7 x %8")
        .arg(QString::number(page), line, QString::number(text.font.pixelSize()),
             text.font.bold() ? QStringLiteral(" bold") : QString(), n(r.x()), n(r.y()), n(r.width()), n(r.height()));
}

} // namespace

QStringList textFaults(const PreparedReport &report)
{
    // A rule or box edge touched by less than this is not a fault: rounding.
    constexpr double kSlack = 0.01;
    QStringList faults;
    for (const PreparedPage &page : report.pages) {
        std::vector<QRectF> rules;
        for (const PlacedItem &item : page.items) {
            if (const auto *shape = std::get_if<PlacedShape>(&item))
                addRules(*shape, rules);
        }
        for (const PlacedItem &item : page.items) {
            const auto *text = std::get_if<PlacedText>(&item);
            if (!text)
                continue;
            const QFontMetricsF metrics(text->font);
            const QRectF &box = text->rect;
            for (qsizetype i = 0; i < text->lines.size(); ++i) {
                const QString &line = text->lines.at(i);
                qsizetype inkStart = 0, inkEnd = line.size();
                while (inkEnd > 0 && line.at(inkEnd - 1).isSpace())
                    --inkEnd;
                // A blank line has no ink to cut. Skipping it also keeps the next loop in range,
                // since a visible character must exist for that loop to stop.
                if (inkEnd == 0)
                    continue;
                while (line.at(inkStart).isSpace())
                    ++inkStart;
                // Where the writers put the line: by its whole advance; the
                // ink runs from its first to its last visible character.
                const double advance = metrics.horizontalAdvance(line);
                double x = box.left();
                if (text->alignment & Qt::AlignRight)
                    x = box.right() - advance;
                else if (text->alignment & Qt::AlignHCenter)
                    x = box.center().x() - advance / 2;
                const double inkLeft = x + metrics.horizontalAdvance(line.left(inkStart));
                double inkRight = x + metrics.horizontalAdvance(line.left(inkEnd));
                // Word spacing stretches the line, which the plain advance does not include, so
                // the ink is taken to reach the right edge of the box.
                if (text->wordSpacing(i) > 0)
                    inkRight = box.right();
                const double top = box.top() + i * text->lineHeight;
                QRectF glyphs(QPointF(inkLeft, top), QPointF(inkRight, top + metrics.ascent() + metrics.descent()));

                const QString where = describe(page.number, *text, line);
                // Text that does not clip may run outside its box without a fault; it is still
                // tested against the rules at its full extent.
                if (text->clip) {
                    if (glyphs.left() < box.left() - kSlack || glyphs.right() > box.right() + kSlack)
                        faults << QStringLiteral("wider than its box (%1 px): %2").arg(QString::number(glyphs.width(), 'f', 1), where);
                    if (glyphs.top() < box.top() - kSlack || glyphs.bottom() > box.bottom() + kSlack)
                        faults << QStringLiteral("cut by its box (%1 px high): %2").arg(QString::number(glyphs.height(), 'f', 1), where);
                    // What the box cuts off is not printed, so a rule outside the box must not
                    // count as touching the hidden part.
                    glyphs = glyphs.intersected(box);
                }
                for (const QRectF &rule : rules) {
                    const QRectF met = glyphs.intersected(rule);
                    // Both sides must exceed the slack, so an edge that merely grazes the glyph
                    // area is ignored.
                    if (met.width() > kSlack && met.height() > kSlack) {
                        faults << QStringLiteral("on the rule x %1 y %2 %3 x %4: %5")
                                      .arg(QString::number(rule.x()), QString::number(rule.y()), QString::number(rule.width()),
                                           QString::number(rule.height()), where);
                        // One rule is enough for a line, which keeps a line over several rules to
                        // a single message of this kind. The box faults above are separate and may
                        // be reported for the same line.
                        break;
                    }
                }
            }
        }
    }
    return faults;
}

} // namespace zorva::testsupport
