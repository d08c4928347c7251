#pragma once

#include "report/Item.h"

#include <QString>

namespace zorva::report {

// A two-width bar code (interleaved 2 of 5 and its kin) drawn as vector bars.
// The pattern is a text of "0" (narrow) and "1" (wide) elements starting with
// a bar: even elements are bars, odd ones spaces. The bars fill the item's
// width; a wide element is three narrow ones. A white quiet zone of the given
// number of narrow elements is kept clear on the left and the right of the
// bars (outside the item's rectangle), so that a reader finds where the code
// starts and stops whatever lies around it.
class BarCodeItem : public Item
{
public:
    static constexpr int kWideRatio = 3;
    // The quiet zone interleaved 2 of 5 asks for: ten narrow elements.
    static constexpr double kDefaultQuietZone = 10;

    explicit BarCodeItem(QString name = {});

    const QString &pattern() const { return m_pattern; }
    void setPattern(const QString &pattern) { m_pattern = pattern; }
    double quietZone() const { return m_quietZone; }
    void setQuietZone(double narrowElements) { m_quietZone = narrowElements; }

    // Narrow-element widths of a pattern (0 when it holds anything but "0"
    // and "1").
    static int moduleCount(const QString &pattern);

    double place(const PrintContext &context, std::vector<PlacedItem> &out) const override;

private:
    QString m_pattern;
    double m_quietZone = kDefaultQuietZone;
};

} // namespace zorva::report
