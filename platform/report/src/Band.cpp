/*
 * Keeps a band's items and child bands in owning lists and answers questions about them by walking
 * those lists. Name lookup and measuring cover the band's own items alone, while the page-count
 * question also descends into the children.
 */
#include "report/Band.h"

#include <algorithm>

namespace zorva::report {

Band::Band(BandKind kind, QString name, double height) : m_kind(kind), m_name(std::move(name)), m_height(height) {}

Band::~Band() = default;

void Band::removeItem(const Item *item)
{
    // Erasing destroys the item, so the caller's pointer dangles afterwards; an item of another
    // band is left untouched.
    std::erase_if(m_items, [item](const std::unique_ptr<Item> &own) { return own.get() == item; });
}

Item *Band::item(const QString &name) const
{
    for (const auto &own : m_items) {
        if (own->name() == name)
            return own.get();
    }
    return nullptr;
}

double Band::rightmostEdge() const
{
    double edge = 0;
    for (const auto &own : m_items)
        edge = std::max(edge, own->geometry().right());
    return edge;
}

Band *Band::addChild(std::unique_ptr<Band> child)
{
    Band *raw = child.get();
    m_children.push_back(std::move(child));
    return raw;
}

bool Band::needsPageCount() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const auto &i) { return i->needsPageCount(); })
        || std::any_of(m_children.begin(), m_children.end(), [](const auto &c) { return c->needsPageCount(); });
}

} // namespace zorva::report
