/*
 * Does exact decimal arithmetic on a 128-bit integer and a power-of-ten scale. Parsing gathers the
 * digits into units and counts those after the comma as the scale. Sums, differences and
 * comparisons first bring both operands to the larger scale through align(); results are not
 * reduced, and trailing zeros are dropped only when toString() writes the text. multiplyChecked
 * and the two arithmetic operators throw std::overflow_error beyond 128 bits, so a comparison can
 * throw too.
 */
#include "Decimal.h"

#include <stdexcept>
#include <type_traits>

namespace zorva::productimport {

namespace {

using Units = __int128;

Units power10(int n)
{
    Units p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Units multiplyChecked(Units value, Units factor)
{
    Units result = 0;
    if (__builtin_mul_overflow(value, factor, &result))
        throw std::overflow_error("decimal overflow");
    return result;
}

} // namespace

Decimal::Decimal(qint64 units, int scale)
    : m_units(units), m_scale(scale)
{
}

// The unused bool only sets this private overload apart from the public qint64 one.
Decimal::Decimal(Units units, int scale, bool)
    : m_units(units), m_scale(scale)
{
}

// Reads "21,358" as units 21358 with scale 3. The scale keeps written zeros, so "1,50" is 150 with
// scale 2.
template<typename Texto>
std::optional<Decimal> Decimal::parseTexto(Texto text)
{
    qsizetype i = 0;
    bool negative = false;
    const auto caractere = [&text](qsizetype j) -> unsigned {
        if constexpr (std::is_same_v<Texto, QStringView>)
            return text[j].unicode();
        else
            return static_cast<unsigned char>(text[j]);
    };
    if (i < text.size() && (caractere(i) == '+' || caractere(i) == '-')) {
        negative = caractere(i) == '-';
        ++i;
    }
    qint64 units = 0; // eighteen digits at most: a 64-bit number holds them
    int digits = 0;
    int scale = 0;
    bool comma = false;
    for (; i < text.size(); ++i) {
        const unsigned ch = caractere(i);
        // Only the first comma passes here; a second one falls to the digit test and ends the
        // parse.
        if (ch == ',' && !comma) {
            comma = true;
            continue;
        }
        if (ch < '0' || ch > '9')
            return std::nullopt;
        // Leading zeros count as well: the limit is on written digits, not on the value.
        if (++digits > 18)
            return std::nullopt;
        units = units * 10 + qint64(ch - '0');
        if (comma)
            ++scale;
    }
    // A sign or a comma alone has no digit. ",5" and "5," have one and read as 0.5 and 5.
    if (digits == 0)
        return std::nullopt;
    return Decimal(Units(negative ? -units : units), scale, true);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    return parseTexto(text);
}

std::optional<Decimal> Decimal::parse(QByteArrayView text)
{
    return parseTexto(text);
}

// Only the scale moves, so no digit is lost: 53500 with scale 0, shifted by 3, is 53500 with scale
// 3, or 53.5.
Decimal Decimal::shifted(int places) const
{
    return Decimal(m_units, m_scale + places, true);
}

std::optional<std::pair<qint64, int>> Decimal::unidades() const
{
    constexpr Units exactLimit = Units(1) << 53;
    if (m_scale < 0 || m_scale > 22 || m_units >= exactLimit || m_units <= -exactLimit)
        return std::nullopt;
    return std::pair<qint64, int>(qint64(m_units), m_scale);
}

double Decimal::toDouble() const
{
    // Powers of ten that a double holds exactly.
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr Units exactLimit = Units(1) << 53;
    if (m_scale >= 0 && m_scale <= 22 && m_units < exactLimit && m_units > -exactLimit) {
        // Both operands are exact doubles, so the quotient is correctly rounded.
        return static_cast<double>(static_cast<qint64>(m_units)) / kPotencias[m_scale];
    }
    // Outside those bounds an operand may already be rounded before the division, so the exact
    // decimal text is converted instead.
    return toString().toDouble();
}

QString Decimal::toString() const
{
    Units magnitude = m_units < 0 ? -m_units : m_units;
    int scale = m_scale;
    // Zero loses its scale here too: 0 with scale 3 is written "0".
    while (scale > 0 && magnitude % 10 == 0) {
        magnitude /= 10;
        --scale;
    }
    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (scale < 0)
        digits.append(QString(-scale, u'0'));
    else if (scale > 0) {
        // Pads so that a digit stands before the point: 5 with scale 2 goes from "5" to "005" and
        // then "0.05".
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, u'.');
    }
    if (m_units < 0)
        digits.prepend(u'-');
    return digits;
}

// Example: 1.5 (15, scale 1) and 0.25 (25, scale 2) become 150 and 25 with scale 2.
void Decimal::align(const Decimal &a, const Decimal &b, Units &ua, Units &ub, int &scale)
{
    scale = std::max(a.m_scale, b.m_scale);
    ua = multiplyChecked(a.m_units, power10(scale - a.m_scale));
    ub = multiplyChecked(b.m_units, power10(scale - b.m_scale));
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    Decimal::Units ua, ub, sum;
    int scale;
    Decimal::align(a, b, ua, ub, scale);
    if (__builtin_add_overflow(ua, ub, &sum))
        throw std::overflow_error("decimal overflow");
    return Decimal(sum, scale, true);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    Decimal::Units ua, ub, difference;
    int scale;
    Decimal::align(a, b, ua, ub, scale);
    if (__builtin_sub_overflow(ua, ub, &difference))
        throw std::overflow_error("decimal overflow");
    return Decimal(difference, scale, true);
}

// Compares values, not stored forms: 150 with scale 2 equals 15 with scale 1.
bool operator==(const Decimal &a, const Decimal &b)
{
    return (a <=> b) == std::strong_ordering::equal;
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    Decimal::Units ua, ub;
    int scale;
    Decimal::align(a, b, ua, ub, scale);
    return ua < ub ? std::strong_ordering::less
                   : (ua > ub ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace zorva::productimport
