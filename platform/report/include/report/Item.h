#pragma once

#include "report/PreparedReport.h"

#include <QDateTime>
#include <QRectF>
#include <QString>

#include <vector>

namespace zorva::report {

class RowSource;

// What an item may read while it is placed.
struct PrintContext {
    const RowSource *rows = nullptr; // current row of the band's data, or null
    int pageNumber = 0;
    int pageCount = 0;               // 0 until the pages are counted
    QDateTime printedAt;
    QString reportTitle;
    double bandWidth = 0;
};

// An element of a band, positioned in design pixels from the band's
// top-left corner.
class Item
{
public:
    explicit Item(QString name = {});
    virtual ~Item();
    Item(const Item &) = delete;
    Item &operator=(const Item &) = delete;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    const QRectF &geometry() const { return m_geometry; }
    void setGeometry(const QRectF &geometry) { m_geometry = geometry; }
    double left() const { return m_geometry.left(); }
    double top() const { return m_geometry.top(); }
    double width() const { return m_geometry.width(); }
    double height() const { return m_geometry.height(); }
    void setLeft(double left) { m_geometry.moveLeft(left); }
    void setTop(double top) { m_geometry.moveTop(top); }
    void setWidth(double width) { m_geometry.setWidth(width); }
    void setHeight(double height) { m_geometry.setHeight(height); }

    // A disabled item is not printed.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // A number for the report's own use.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Adds what the item prints, relative to the band, to out; returns the
    // band height the item needs (its bottom edge, more when it grows).
    virtual double place(const PrintContext &context, std::vector<PlacedItem> &out) const = 0;
    // Whether the item shows the page count (the pages are then counted
    // first and laid out a second time).
    virtual bool needsPageCount() const { return false; }

private:
    QString m_name;
    QRectF m_geometry;
    bool m_enabled = true;
    int m_tag = 0;
};

} // namespace zorva::report
