#include "PageChecks.h"

#include <report/Units.h>

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainterPath>

#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace zorva::testsupport {

using namespace report;

namespace {

// Two areas meeting by less than this, or one passing a limit by less, are
// not a fault: rounding.
constexpr double kSlack = 0.01;

// A character as the writers set it: its advance, and how far its outline
// reaches above and below the baseline.
struct Glyph {
    double advance = 0;
    double top = 0, bottom = 0; // from the baseline, down positive
};

// The characters of a font. Outlines are slow to read and the pages of a
// test run repeat a few fonts, so each font's characters are measured once
// per run (one check at a time: see pageFaults).
class Glyphs
{
public:
    explicit Glyphs(const QFont &font) : m_font(font), m_known(measured[font.key()]) {}

    Glyph operator[](const QString &character)
    {
        auto known = m_known.constFind(character);
        if (known == m_known.constEnd()) {
            QPainterPath outline;
            outline.addText(QPointF(0, 0), m_font, character);
            const QRectF ink = outline.boundingRect();
            const double advance = QFontMetricsF(m_font).horizontalAdvance(character);
            known = m_known.insert(character, {advance, ink.top(), ink.bottom()});
        }
        return *known;
    }

private:
    static inline std::unordered_map<QString, QHash<QString, Glyph>> measured;

    const QFont &m_font;
    QHash<QString, Glyph> &m_known;
};

// A non-blank line of a text where the writers paint it.
struct InkedLine {
    const PlacedText *text = nullptr;
    QString line;
    // From its first to its last visible character, and from the top of
    // its accents (the font's ascent) to the bottom of its descenders: the
    // room any text in that font needs, which its box must give and no
    // rule may cross.
    QRectF band;
    // Each visible character, across its advance and as high as its
    // outline, the part the box lets through: where two texts would run
    // together.
    std::vector<QRectF> glyphs;
};

// Line i of a text as the writers place it: by its whole advance from the
// side it is aligned to, its baseline the font's ascent below the top of
// its row, each character after the advances of those before it (a
// justified line's blanks widened to fill the box). Null for a blank line.
std::optional<InkedLine> placeLine(const PlacedText &text, qsizetype i, Glyphs &glyphs)
{
    const QString &line = text.lines.at(i);
    if (line.trimmed().isEmpty())
        return std::nullopt;
    const QFontMetricsF metrics(text.font);
    const QRectF &box = text.rect;
    double x = box.left();
    if (text.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
        const double advance = metrics.horizontalAdvance(line);
        x = text.alignment & Qt::AlignRight ? box.right() - advance : box.center().x() - advance / 2;
    }
    const double spacing = text.wordSpacing(i);
    const double top = box.top() + double(i) * text.lineHeight;
    const double baseline = top + metrics.ascent();

    InkedLine placed{&text, line, {}, {}};
    double inkLeft = 0, inkRight = 0;
    bool inked = false;
    for (qsizetype k = 0; k < line.size();) {
        const qsizetype size = line.at(k).isHighSurrogate() && k + 1 < line.size() ? 2 : 1;
        const QString character = line.mid(k, size);
        const Glyph glyph = glyphs[character];
        if (!character.front().isSpace()) {
            if (!inked) {
                inkLeft = x;
                inked = true;
            }
            inkRight = x + glyph.advance;
            QRectF ink(QPointF(x, baseline + glyph.top), QPointF(x + glyph.advance, baseline + glyph.bottom));
            if (text.clip)
                ink = ink.intersected(box);
            if (!ink.isEmpty())
                placed.glyphs.push_back(ink);
        }
        x += glyph.advance + (character.front() == u' ' ? spacing : 0);
        k += size;
    }
    placed.band = QRectF(QPointF(inkLeft, top), QPointF(inkRight, baseline + metrics.descent()));
    return placed;
}

// A drawn rule as the area its stroke covers.
void addRules(const PlacedShape &shape, std::vector<QRectF> &rules)
{
    if (shape.pen.style() == Qt::NoPen)
        return;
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
    case ShapeKind::Rectangle:
        horizontal(r.top(), r.left(), r.right());
        horizontal(r.bottom(), r.left(), r.right());
        vertical(r.left(), r.top(), r.bottom());
        vertical(r.right(), r.top(), r.bottom());
        break;
    case ShapeKind::Ellipse:
        break;
    }
}

bool meet(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.width() > kSlack && both.height() > kSlack;
}

// Whether the characters of two lines meet, each widened by half the gap at
// either side. Accents and descenders of lines stacked close may share the
// height between them where they do not stand over each other.
bool runTogether(const InkedLine &a, const InkedLine &b, double gap)
{
    const auto widened = [gap](const QRectF &r) { return r.adjusted(-gap / 2, 0, gap / 2, 0); };
    if (!meet(widened(a.band), widened(b.band)))
        return false;
    for (const QRectF &glyphA : a.glyphs)
        for (const QRectF &glyphB : b.glyphs)
            if (meet(widened(glyphA), widened(glyphB)))
                return true;
    return false;
}

QString area(const QRectF &r)
{
    const auto n = [](double v) { return QString::number(v, 'g', 6); };
    return QStringLiteral("x %1 y %2 %3 x %4").arg(n(r.x()), n(r.y()), n(r.width()), n(r.height()));
}

QString describe(int page, const PlacedText &text, const QString &line)
{
    // One arg() call: the line may itself hold "%1".
    return QStringLiteral("page %1, \"%2\" (%3 px%4) in the box %5")
        .arg(QString::number(page), line, QString::number(text.font.pixelSize()),
             text.font.bold() ? QStringLiteral(" bold") : QString(), area(text.rect));
}

} // namespace

QStringList pageFaults(const PreparedReport &report, double gap)
{
    QStringList faults;
    static QMutex oneAtATime;
    const QMutexLocker locked(&oneAtATime);
    for (const PreparedPage &page : report.pages) {
        const QMarginsF margins(mmToPx(page.setup.marginsMm.left()), mmToPx(page.setup.marginsMm.top()),
                                mmToPx(page.setup.marginsMm.right()), mmToPx(page.setup.marginsMm.bottom()));
        const QRectF printable = QRectF(QPointF(0, 0), page.setup.sizePx()).marginsRemoved(margins);
        // By the edges: a rule's rectangle has no height (or no width).
        const auto withinMargins = [&printable](const QRectF &r) {
            const QRectF m = printable.adjusted(-kSlack, -kSlack, kSlack, kSlack);
            return r.left() >= m.left() && r.right() <= m.right() && r.top() >= m.top() && r.bottom() <= m.bottom();
        };
        std::vector<QRectF> rules;
        std::vector<InkedLine> lines;
        for (const PlacedItem &item : page.items) {
            if (const auto *shape = std::get_if<PlacedShape>(&item)) {
                addRules(*shape, rules);
                // A rule is measured by its line, not its pen: a pen at the
                // margin is no cut.
                if (!withinMargins(shape->rect.normalized()))
                    faults << QStringLiteral("beyond the margins %1: page %2, a rule or shape at %3")
                                  .arg(area(printable), QString::number(page.number), area(shape->rect));
            }
            const auto *text = std::get_if<PlacedText>(&item);
            if (!text)
                continue;
            QRectF painted = text->rect;
            Glyphs glyphs(text->font);
            for (qsizetype i = 0; i < text->lines.size(); ++i) {
                if (std::optional<InkedLine> line = placeLine(*text, i, glyphs)) {
                    if (!text->clip)
                        painted |= line->band;
                    lines.push_back(std::move(*line));
                }
            }
            if (!withinMargins(painted))
                faults << QStringLiteral("beyond the margins %1: %2")
                              .arg(area(printable), describe(page.number, *text, text->lines.join(u'/')));
        }

        for (size_t a = 0; a < lines.size(); ++a) {
            const InkedLine &line = lines[a];
            const QRectF &box = line.text->rect;
            const QString where = describe(page.number, *line.text, line.line);
            const QRectF &band = line.band;
            if (line.text->clip) {
                if (band.left() < box.left() - kSlack || band.right() > box.right() + kSlack)
                    faults << QStringLiteral("wider than its box (%1 px): %2")
                                  .arg(QString::number(band.width(), 'f', 1), where);
                if (band.top() < box.top() - kSlack || band.bottom() > box.bottom() + kSlack)
                    faults << QStringLiteral("cut by its box (%1 px high): %2")
                                  .arg(QString::number(band.height(), 'f', 1), where);
            }
            const QRectF shown = line.text->clip ? band.intersected(box) : band;
            for (const QRectF &rule : rules) {
                if (meet(shown, rule)) {
                    faults << QStringLiteral("on the rule %1: %2").arg(area(rule), where);
                    break;
                }
            }
            for (size_t b = a + 1; b < lines.size(); ++b) {
                if (runTogether(line, lines[b], gap))
                    faults << QStringLiteral("runs into \"%1\" in the box %2: %3")
                                  .arg(lines[b].line, area(lines[b].text->rect), where);
            }
        }
    }
    return faults;
}

} // namespace zorva::testsupport
