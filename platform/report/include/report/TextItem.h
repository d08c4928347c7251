#pragma once

#include "report/Item.h"

#include <QColor>
#include <QFont>

namespace zorva::report {

// An item that prints text: labels, data texts, memos, system data.
class TextItem : public Item
{
public:
    explicit TextItem(QString name = {});

    const QFont &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // Background; an invalid colour (the default) is transparent.
    QColor background() const { return m_background; }
    void setBackground(const QColor &color) { m_background = color; }

    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter; Qt::AlignJustify
    // for word-wrapped text that fills the width (a paragraph's last line
    // stays at the left).
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // The width follows the text; the right edge stays put for right
    // alignment, the centre for centred text.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }
    // The item is placed against the band's edge (or centre) that its
    // alignment names, whatever its left position.
    bool alignToBand() const { return m_alignToBand; }
    void setAlignToBand(bool on) { m_alignToBand = on; }
    // Lines break at word boundaries within the width.
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on) { m_wordWrap = on; }
    // The item, and its band, grow downwards to hold all lines. A word-
    // wrapped item that does not grow prints the lines its height holds
    // whole.
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

    // Shrink to fit, on when a floor is set (in points): a text that does not
    // fit its box at the font's size (wider than a box whose width does not
    // follow it, or, word-wrapped, more lines than a box that does not grow
    // holds whole) is set smaller down to the floor (a floor above the
    // font's own size leaves the text at its size), all its lines at one
    // size; a text that fits prints as designed. A single line set smaller keeps its
    // baseline. At the floor, a line still too wide is cut at a character
    // and ends with "…"; word-wrapped lines that still do not all fit are
    // refused (place throws ReportError): no line is left out unseen.
    double minimumPointSize() const { return m_minimumPointSize; }
    void setMinimumPointSize(double points) { m_minimumPointSize = points; }
    // Characters at the end of the text that a cut leaves whole (a number or
    // a name the text ends with): the line is cut before them.
    qsizetype keptTail() const { return m_keptTail; }
    void setKeptTail(qsizetype characters) { m_keptTail = characters; }

    // The font and the lines a text prints in, in this item's box.
    struct Fitting {
        QFont font;
        QStringList lines;
        QList<bool> paragraphEnds; // per line, whether it ends one of the text's own lines
        qsizetype held = 0;        // the lines the box holds whole
        // The text's own lines, and those of them the box holds whole.
        qsizetype paragraphs() const { return paragraphEnds.count(true); }
        qsizetype paragraphsHeld() const { return paragraphEnds.first(held).count(true); }
    };
    Fitting fit(const PrintContext &context) const;

    // The text this item prints now.
    virtual QString text(const PrintContext &context) const = 0;

    double place(const PrintContext &context, std::vector<PlacedItem> &out) const override;

    // The lines of a text broken within a width in that font.
    static QStringList wrap(const QString &text, const QFont &font, double width);
    // The same, telling for each line whether it ends its paragraph.
    static QStringList wrap(const QString &text, const QFont &font, double width, QList<bool> &paragraphEnds);
    // A line cut at a character so that it fits the width in that font, its
    // last tail characters kept whole after the "…" (the line itself when it
    // fits).
    static QString cut(const QString &line, const QFont &font, double width, qsizetype tail = 0);

private:
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_background;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize = false;
    bool m_alignToBand = false;
    bool m_wordWrap = false;
    bool m_stretch = false;
    double m_minimumPointSize = 0;
    qsizetype m_keptTail = 0;
};

} // namespace zorva::report
