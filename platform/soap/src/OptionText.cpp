/*
 * Converts between bracketed option text and a map from key to value: parse reads any number of
 * pairs, while the other functions write one fixed form each, in the same syntax. Values go in and
 * out as they are, without escaping.
 */
#include "soap/OptionText.h"

#include "soap/SoapError.h"

namespace zorva::soap::optiontext {

std::map<QString, QString> parse(const QString &text)
{
    std::map<QString, QString> result;
    if (text.isEmpty())
        return result;
    const auto bad = [&] { return RegistryError(QStringLiteral("option text %1 does not parse").arg(text)); };
    if (!text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']')))
        throw bad();
    qsizetype pos = 1;
    const qsizetype end = text.size() - 1;
    while (pos < end) {
        // For [A="x"], pos is 1, eq 2 and close 5, which gives key A and value x; pos then becomes
        // 6, equal to end, and the loop stops.
        const qsizetype eq = text.indexOf(QLatin1String("=\""), pos);
        if (eq < 0 || eq >= end)
            throw bad();
        const QString key = text.mid(pos, eq - pos);
        const qsizetype close = text.indexOf(QLatin1Char('"'), eq + 2);
        // An empty key or one given twice is refused, so no pair silently replaces another.
        if (close < 0 || close >= end + 1 || key.isEmpty() || result.count(key))
            throw bad();
        result[key] = text.mid(eq + 2, close - eq - 2);
        pos = close + 1;
        if (pos == end)
            break;
        if (text.mid(pos, 2) != QLatin1String(", "))
            throw bad();
        pos += 2;
    }
    return result;
}

QString returnName(const QString &name)
{
    return QStringLiteral("[ReturnName=\"%1\"]").arg(name);
}

QString nameSpace(const QString &uri)
{
    return QStringLiteral("[Namespace=\"%1\"]").arg(uri);
}

QString nameSpaceAndItem(const QString &uri, const QString &itemName)
{
    return QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"%2\"]").arg(uri, itemName);
}

QString arrayItemName(const QString &itemName)
{
    return QStringLiteral("[ArrayItemName=\"%1\"]").arg(itemName);
}

} // namespace zorva::soap::optiontext
