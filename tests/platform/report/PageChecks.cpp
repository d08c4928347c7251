#include "PageChecks.h"

#include <report/Units.h>

#include <QFontMetricsF>

#include <variant>
#include <vector>

namespace zorva::testsupport {

namespace {

// Half a design pixel: what anti-aliasing may spill.
constexpr double kTolerance = 0.5;

struct PaintedLine {
    QRectF extent;
    QString text;
    size_t item;
};

// Where each non-empty line of a text is inked, by its alignment.
void paintedLines(const report::PlacedText &text, size_t item, std::vector<PaintedLine> &out)
{
    const QFontMetricsF metrics(text.font);
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString &line = text.lines.at(i);
        if (line.trimmed().isEmpty())
            continue;
        const double width = text.alignment & Qt::AlignJustify && text.wordSpacing(i) > 0
            ? text.rect.width()
            : metrics.horizontalAdvance(line);
        double left = text.rect.left();
        if (text.alignment & Qt::AlignRight)
            left = text.rect.right() - width;
        else if (text.alignment & Qt::AlignHCenter)
            left = text.rect.center().x() - width / 2;
        QRectF extent(left, text.rect.top() + double(i) * text.lineHeight, width, text.lineHeight);
        if (text.clip)
            extent = extent.intersected(text.rect);
        if (!extent.isEmpty())
            out.push_back({extent, line, item});
    }
}

QString onPage(const report::PreparedPage &page, const QString &what)
{
    return QStringLiteral("page %1: %2").arg(page.number).arg(what);
}

} // namespace

QStringList clippedTexts(const report::PreparedReport &report)
{
    QStringList faults;
    for (const report::PreparedPage &page : report.pages) {
        const QMarginsF margins(report::mmToPx(page.setup.marginsMm.left()), report::mmToPx(page.setup.marginsMm.top()),
                                report::mmToPx(page.setup.marginsMm.right()),
                                report::mmToPx(page.setup.marginsMm.bottom()));
        const QRectF printable = QRectF(QPointF(0, 0), page.setup.sizePx()).marginsRemoved(margins);
        for (const report::PlacedItem &item : page.items) {
            const auto *text = std::get_if<report::PlacedText>(&item);
            if (!text)
                continue;
            if (!printable.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(text->rect))
                faults << onPage(page, QStringLiteral("\"%1\" reaches beyond the margins").arg(text->lines.join(u'/')));
            if (!text->clip)
                continue;
            const QFontMetricsF metrics(text->font);
            for (const QString &line : text->lines) {
                if (metrics.horizontalAdvance(line) > text->rect.width() + kTolerance)
                    faults << onPage(page, QStringLiteral("\"%1\" is wider than its box (%2 > %3 px)")
                                               .arg(line)
                                               .arg(metrics.horizontalAdvance(line))
                                               .arg(text->rect.width()));
            }
            if (double(text->lines.size()) * text->lineHeight > text->rect.height() + kTolerance)
                faults << onPage(page, QStringLiteral("\"%1\" is taller than its box").arg(text->lines.join(u'/')));
        }
    }
    return faults;
}

QStringList overlappingTexts(const report::PreparedReport &report, double gap)
{
    QStringList faults;
    for (const report::PreparedPage &page : report.pages) {
        std::vector<PaintedLine> lines;
        for (size_t i = 0; i < page.items.size(); ++i)
            if (const auto *text = std::get_if<report::PlacedText>(&page.items[i]))
                paintedLines(*text, i, lines);
        for (size_t a = 0; a < lines.size(); ++a) {
            for (size_t b = a + 1; b < lines.size(); ++b) {
                if (lines[a].item == lines[b].item)
                    continue;
                // Side by side, the gap counts as part of each text's width.
                const QRectF meet = lines[a].extent.adjusted(-gap / 2, 0, gap / 2, 0)
                                        .intersected(lines[b].extent.adjusted(-gap / 2, 0, gap / 2, 0));
                if (meet.width() > kTolerance && meet.height() > kTolerance)
                    faults << onPage(page, QStringLiteral("\"%1\" runs into \"%2\"").arg(lines[a].text, lines[b].text));
            }
        }
    }
    return faults;
}

} // namespace zorva::testsupport
