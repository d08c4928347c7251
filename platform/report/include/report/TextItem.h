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

    // The text this item prints now.
    virtual QString text(const PrintContext &context) const = 0;

    double place(const PrintContext &context, std::vector<PlacedItem> &out) const override;

    // The lines of a text broken within a width in that font.
    static QStringList wrap(const QString &text, const QFont &font, double width);
    // The same, telling for each line whether it ends its paragraph.
    static QStringList wrap(const QString &text, const QFont &font, double width, QList<bool> &paragraphEnds);

private:
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_background;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize = false;
    bool m_alignToBand = false;
    bool m_wordWrap = false;
    bool m_stretch = false;
};

} // namespace zorva::report
