#include "report/TextItem.h"

#include "report/Units.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QtMath>

namespace zorva::report {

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

double TextItem::place(const PrintContext &context, std::vector<PlacedItem> &out) const
{
    const QString content = text(context);
    const QFontMetricsF metrics(m_font);
    QRectF rect = geometry();
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;

    PlacedText placed;
    if (m_wordWrap) {
        placed.lines = wrap(content, m_font, rect.width(), placed.paragraphEnds);
    } else {
        placed.lines = content.split(QLatin1Char('\n'));
        if (m_autoSize) {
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
    if (m_stretch) {
        rect.setHeight(qMax(rect.height(), placed.lineHeight * placed.lines.size()));
    } else if (m_wordWrap) {
        // A box of fixed height prints the lines it holds whole: the one its
        // bottom would cut through, and those below it, are left out.
        const qsizetype whole = qMax<qsizetype>(1, qFloor((rect.height() - metrics.height()) / placed.lineHeight + 1e-9) + 1);
        if (placed.lines.size() > whole) {
            placed.lines.resize(whole);
            placed.paragraphEnds.resize(whole);
        }
    }

    placed.rect = rect;
    placed.font = m_font;
    placed.color = m_color;
    placed.background = m_background;
    placed.alignment = horizontal ? horizontal : Qt::AlignLeft;
    placed.clip = !m_autoSize || m_wordWrap;
    out.emplace_back(std::move(placed));
    return rect.bottom();
}

} // namespace zorva::report
