#pragma once

#include "report/BandKind.h"
#include "report/Item.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zorva::report {

class RowSource;

// A horizontal strip of the page holding items; its kind decides when it
// prints. Heights and positions are in design pixels.
class Band
{
public:
    // Runs before every printing of the band; clearing print skips it (and
    // its child bands) this time.
    using BeforePrint = std::function<void(Band &band, bool &print)>;

    Band(BandKind kind, QString name, double height);
    ~Band();
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }

    // A disabled band does not print, nor do its child bands.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The band prints only the first time it comes up.
    bool printOnce() const { return m_printOnce; }
    void setPrintOnce(bool on) { m_printOnce = on; }

    // The band starts a new page unless it would be the first on its page.
    bool forceNewPage() const { return m_forceNewPage; }
    void setForceNewPage(bool on) { m_forceNewPage = on; }

    QColor background() const { return m_background; }
    void setBackground(const QColor &color) { m_background = color; }
    // Lines drawn along the band's edges.
    Qt::Edges frame() const { return m_frame; }
    void setFrame(Qt::Edges edges) { m_frame = edges; }

    // Rows of a sub-detail band; without them it prints once per detail row.
    RowSource *rows() const { return m_rows; }
    void setRows(RowSource *rows) { m_rows = rows; }

    const BeforePrint &beforePrint() const { return m_beforePrint; }
    void setBeforePrint(BeforePrint hook) { m_beforePrint = std::move(hook); }

    template <class T>
    T *addItem(std::unique_ptr<T> item)
    {
        T *raw = item.get();
        m_items.push_back(std::move(item));
        return raw;
    }
    // Removes and frees an item of this band.
    void removeItem(const Item *item);
    Item *item(const QString &name) const;
    const std::vector<std::unique_ptr<Item>> &items() const { return m_items; }
    // Right edge of the rightmost item (0 for an empty band).
    double rightmostEdge() const;

    Band *addChild(std::unique_ptr<Band> child);
    const std::vector<std::unique_ptr<Band>> &children() const { return m_children; }

    bool needsPageCount() const;

private:
    BandKind m_kind;
    QString m_name;
    double m_height;
    bool m_enabled = true;
    bool m_printOnce = false;
    bool m_forceNewPage = false;
    QColor m_background;
    Qt::Edges m_frame;
    RowSource *m_rows = nullptr;
    BeforePrint m_beforePrint;
    std::vector<std::unique_ptr<Item>> m_items;
    std::vector<std::unique_ptr<Band>> m_children;
};

} // namespace zorva::report
