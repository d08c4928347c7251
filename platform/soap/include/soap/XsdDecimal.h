#pragma once

#include <QString>

namespace zorva::soap {

// An xsd:decimal kept as its exact lexical text: money and quantities
// travel digit for digit, never through a double.
class XsdDecimal
{
public:
    XsdDecimal() = default;                    // "0"
    explicit XsdDecimal(const QString &text);  // raises LexicalError for an invalid form
    explicit XsdDecimal(qint64 value);
    // A scaled integer: units = 12345, scale = 2 gives "123.45".
    static XsdDecimal fromScaled(qint64 units, int scale);

    const QString &text() const { return m_text; }
    static bool isValid(const QString &text);

    bool operator==(const XsdDecimal &other) const { return m_text == other.m_text; }
    bool operator!=(const XsdDecimal &other) const { return !(*this == other); }

private:
    QString m_text = QStringLiteral("0");
};

} // namespace zorva::soap
