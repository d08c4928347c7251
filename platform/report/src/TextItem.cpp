#include "report/TextItem.h"

#include "report/ReportError.h"
#include "report/Units.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace zorva::report {

namespace {

// A line's width without shaping it, for the common case: the sum of its
// characters' advances, each measured once per font, which shaping never
// exceeds (the design fonts set no kerning, and their ligatures and
// invisible characters take no more room than their letters). None for a
// font with kerning, or a line with a character beyond Latin-1, a control
// character or one the font lacks (another face would draw it).
std::optional<double> unshapedWidth(const QString &line, const QFont &font)
{
    if (font.kerning())
        return std::nullopt;
    struct Face {
        QFont font;
        std::array<double, 256> advances; // negative: not measured this way
    };
    // Never freed: a font must not outlive the application that made it.
    thread_local auto &faces = *new std::vector<Face>;
    auto face = std::find_if(faces.begin(), faces.end(), [&](const Face &known) { return known.font == font; });
    if (face == faces.end()) {
        if (faces.size() >= 64)
            faces.clear();
        Face added{font, {}};
        const QFontMetricsF metrics(font);
        for (char16_t c = 0; c < added.advances.size(); ++c) {
            const QChar character(c);
            added.advances[c] = character.isPrint() && metrics.inFont(character) ? metrics.horizontalAdvance(character) : -1;
        }
        faces.push_back(added);
        face = faces.end() - 1;
    }
    double width = 0;
    for (QChar c : line) {
        if (c.unicode() >= face->advances.size() || face->advances[c.unicode()] < 0)
            return std::nullopt;
        width += face->advances[c.unicode()];
    }
    return width;
}

// A line's width as far as fitting the width goes: the unshaped sum where it
// already fits, else the line measured as it is set.
double lineWidth(const QString &line, const QFont &font, const QFontMetricsF &metrics, double width)
{
    const std::optional<double> unshaped = unshapedWidth(line, font);
    return unshaped && *unshaped <= width ? *unshaped : metrics.horizontalAdvance(line);
}

} // namespace

TextItem::TextItem(QString name) : Item(std::move(name)), m_font(designFont(QStringLiteral("Arial"), 10)) {}

QStringList TextItem::wrap(const QString &text, const QFont &font, double width)
{
    QList<bool> ends;
    return wrap(text, font, width, ends);
}

QStringList TextItem::wrap(const QString &text, const QFont &font, double width, QList<bool> &paragraphEnds)
{
    QStringList lines;
    paragraphEnds.clear();
    QString source = text;
    source.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = source.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            paragraphEnds << true;
            continue;
        }
        // A paragraph sure to fit is its own line, without laying it out.
        if (const std::optional<double> unshaped = unshapedWidth(paragraph, font); unshaped && *unshaped <= width) {
            lines << paragraph;
            while (!lines.back().isEmpty() && lines.back().back().isSpace())
                lines.back().chop(1);
            paragraphEnds << true;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(1.0, width));
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines << part;
            paragraphEnds << false;
        }
        layout.endLayout();
        if (!paragraphEnds.isEmpty())
            paragraphEnds.back() = true;
    }
    return lines;
}

QString TextItem::cut(const QString &line, const QFont &font, double width, qsizetype tail)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    // The tail stays where it leaves room for a character and the mark.
    QString kept = line.right(qBound<qsizetype>(0, tail, line.size()));
    if (metrics.horizontalAdvance(kept) + metrics.horizontalAdvance(QStringLiteral("W…")) > width)
        kept.clear();
    const double room = width - metrics.horizontalAdvance(kept);
    QString head = metrics.elidedText(line.left(line.size() - kept.size()), Qt::ElideRight, room);
    // A blank left before the mark would read as a whole word.
    if (head.endsWith(QChar(0x2026))) {
        head.chop(1);
        while (!head.isEmpty() && head.back().isSpace())
            head.chop(1);
        head += QChar(0x2026);
    }
    return head + kept;
}

TextItem::Fitting TextItem::fit(const PrintContext &context) const
{
    const QString content = text(context);
    const QRectF box = geometry();
    // What may not fit: the width of a line that does not wrap in a box that
    // does not follow it, and the lines of a wrapped text in a box that does
    // not grow.
    const bool byWidth = !m_wordWrap && !m_autoSize;
    const bool byHeight = m_wordWrap && !m_stretch;
    const bool shrinks = m_minimumPointSize > 0 && (byWidth || byHeight);
    const int floor = shrinks ? qMin(m_font.pixelSize(), designPixelSize(m_minimumPointSize)) : 0;

    Fitting fitting;
    fitting.font = m_font;
    bool fits = true;
    for (;;) {
        const QFontMetricsF metrics(fitting.font);
        double widest = 0;
        if (m_wordWrap) {
            fitting.lines = wrap(content, fitting.font, box.width(), fitting.paragraphEnds);
        } else {
            fitting.lines = content.split(QLatin1Char('\n'));
            fitting.paragraphEnds = QList<bool>(fitting.lines.size(), true);
            if (shrinks) {
                for (const QString &line : std::as_const(fitting.lines))
                    widest = qMax(widest, lineWidth(line, fitting.font, metrics, box.width()));
            }
        }
        fitting.held = fitting.lines.size();
        if (byHeight) {
            // A box of fixed height holds the lines it shows whole: not the
            // one its bottom would cut through, nor those below it.
            const qsizetype whole =
                qMax<qsizetype>(1, qFloor((box.height() - metrics.height()) / metrics.lineSpacing() + 1e-9) + 1);
            fitting.held = qMin(fitting.held, whole);
        }
        fits = byWidth ? widest <= box.width() : fitting.held == fitting.lines.size();
        const int size = fitting.font.pixelSize();
        if (!shrinks || fits || size <= floor)
            break;
        // Widths grow with the size: a line too wide tries at once the size
        // that would make it fit, the others step down a pixel.
        int next = size - 1;
        if (byWidth)
            next = qMin(next, qFloor(size * box.width() / widest));
        fitting.font.setPixelSize(qMax(floor, next));
    }
    if (shrinks && byWidth && !fits) {
        for (qsizetype i = 0; i < fitting.lines.size(); ++i) {
            const bool last = i == fitting.lines.size() - 1;
            fitting.lines[i] = cut(fitting.lines[i], fitting.font, box.width(), last ? m_keptTail : 0);
        }
    }
    return fitting;
}

double TextItem::place(const PrintContext &context, std::vector<PlacedItem> &out) const
{
    Fitting fitting = fit(context);
    if (fitting.held < fitting.lines.size()) {
        if (m_minimumPointSize > 0)
            throw ReportError(QStringLiteral("O texto de %1 não cabe na sua caixa: cabem %2 de %3 linhas.")
                                  .arg(name())
                                  .arg(fitting.paragraphsHeld())
                                  .arg(fitting.paragraphs()));
        fitting.lines.resize(fitting.held);
        fitting.paragraphEnds.resize(fitting.held);
    }
    const QFontMetricsF metrics(fitting.font);
    QRectF rect = geometry();
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;

    PlacedText placed;
    placed.lines = std::move(fitting.lines);
    if (m_wordWrap)
        placed.paragraphEnds = std::move(fitting.paragraphEnds);
    if (!m_wordWrap && m_autoSize) {
        double widest = 0;
        for (const QString &line : std::as_const(placed.lines))
            widest = qMax(widest, metrics.horizontalAdvance(line));
        const double right = rect.right();
        const double centre = rect.center().x();
        rect.setWidth(qCeil(widest));
        if (horizontal & Qt::AlignRight)
            rect.moveRight(right);
        else if (horizontal & Qt::AlignHCenter)
            rect.moveLeft(centre - rect.width() / 2);
    }
    if (!m_wordWrap && fitting.font.pixelSize() != m_font.pixelSize()) {
        // Set smaller, the line stands on the baseline of its design size.
        rect.setTop(rect.top() + QFontMetricsF(m_font).ascent() - metrics.ascent());
    }
    if (m_alignToBand) {
        if (horizontal & Qt::AlignRight)
            rect.moveRight(context.bandWidth);
        else if (horizontal & Qt::AlignHCenter)
            rect.moveLeft((context.bandWidth - rect.width()) / 2);
        else
            rect.moveLeft(0);
    }
    placed.lineHeight = metrics.lineSpacing();
    if (m_stretch)
        rect.setHeight(qMax(rect.height(), placed.lineHeight * placed.lines.size()));

    placed.rect = rect;
    placed.font = fitting.font;
    placed.color = m_color;
    placed.background = m_background;
    placed.alignment = horizontal ? horizontal : Qt::AlignLeft;
    placed.clip = !m_autoSize || m_wordWrap;
    out.emplace_back(std::move(placed));
    return rect.bottom();
}

} // namespace zorva::report
