#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

namespace zorva::report {

enum class Paper { A4, Letter };

// The page a report prints on, in millimetres.
struct PageSetup {
    Paper paper = Paper::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom

    // Paper size in millimetres, oriented.
    QSizeF sizeMm() const;
    // Paper size in design pixels, oriented.
    QSizeF sizePx() const;
    // Width of the printable area (paper less left and right margins), in
    // whole design pixels as the band editor shows it (A4 portrait with
    // 10 mm margins: 718).
    int printableWidthPx() const;
    // Height of the printable area in design pixels.
    double printableHeightPx() const;
    // The layout for a Qt paint device: the paper and orientation, no
    // margins (the page's own margins are part of what is painted).
    QPageLayout pageLayout() const;

    bool operator==(const PageSetup &) const = default;
};

} // namespace zorva::report
