/*
 * Owns a report's bands and turns them into pages through a Paginator. Bands can be nested, and
 * lookup by name covers the nested ones too.
 */
#include "report/Report.h"

#include "Paginator.h"

#include <algorithm>

namespace zorva::report {

namespace {

// Depth-first: a band comes before its children and these before its next sibling, so the first in
// that order wins when names repeat.
Band *findBand(const std::vector<std::unique_ptr<Band>> &bands, const QString &name)
{
    for (const auto &band : bands) {
        if (band->name() == name)
            return band.get();
        if (Band *child = findBand(band->children(), name))
            return child;
    }
    return nullptr;
}

} // namespace

Report::Report() = default;

Report::~Report() = default;

Band *Report::addBand(std::unique_ptr<Band> band)
{
    Band *raw = band.get();
    m_bands.push_back(std::move(band));
    return raw;
}

Band *Report::addBand(BandKind kind, const QString &name, double height)
{
    return addBand(std::make_unique<Band>(kind, name, height));
}

Band *Report::band(const QString &name) const
{
    return findBand(m_bands, name);
}

PreparedReport Report::prepare()
{
    // Runs once, before the print date and the bands are read, so its changes reach both passes.
    if (m_beforePrint)
        m_beforePrint(*this);
    const QDateTime at = m_printDateTime.isValid() ? m_printDateTime : QDateTime::currentDateTime();
    Paginator paginator(*this, at);
    PreparedReport prepared = paginator.run(0);
    const bool counted = std::any_of(m_bands.begin(), m_bands.end(),
                                     [](const auto &band) { return band->needsPageCount(); });
    // If the first pass gives 7 pages, the second runs with 7 as the total.
    if (counted)
        prepared = paginator.run(prepared.pageCount());
    return prepared;
}

} // namespace zorva::report
