/*
 * Places the image with its fitting flags; a null image draws nothing but still counts towards the
 * band's height.
 */
#include "report/ImageItem.h"

namespace zorva::report {

ImageItem::ImageItem(QString name) : Item(std::move(name)) {}

double ImageItem::place(const PrintContext &, std::vector<PlacedItem> &out) const
{
    if (!m_image.isNull())
        out.emplace_back(PlacedImage{geometry(), m_image, m_stretch, m_keepAspect, m_center});
    return geometry().bottom();
}

} // namespace zorva::report
