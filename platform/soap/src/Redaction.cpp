/*
 * Masks the listed secrets in a text; those under four characters stay, as they would match
 * ordinary words.
 */
#include "soap/Redaction.h"

namespace zorva::soap {

QString redactionMark()
{
    return QStringLiteral("***");
}

QString redacted(QString text, const QStringList &secrets)
{
    for (const QString &secret : secrets) {
        if (secret.size() >= 4)
            text.replace(secret, redactionMark());
    }
    return text;
}

} // namespace zorva::soap
