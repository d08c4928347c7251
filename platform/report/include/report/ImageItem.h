#pragma once

#include "report/Item.h"

#include <QImage>

namespace zorva::report {

// A picture; an empty picture prints nothing.
class ImageItem : public Item
{
public:
    explicit ImageItem(QString name = {});

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    // Stretched to the item's rectangle (keeping its proportions when asked),
    // otherwise drawn at its own size from the corner or the centre.
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }
    bool keepAspect() const { return m_keepAspect; }
    void setKeepAspect(bool on) { m_keepAspect = on; }
    bool center() const { return m_center; }
    void setCenter(bool on) { m_center = on; }

    double place(const PrintContext &context, std::vector<PlacedItem> &out) const override;

private:
    QImage m_image;
    bool m_stretch = false;
    bool m_keepAspect = false;
    bool m_center = false;
};

} // namespace zorva::report
