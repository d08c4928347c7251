#pragma once

#include <QString>
#include <QStringList>

namespace zorva::soap {

// What stands in a text for a credential (a login, a password, an access
// hash, a token): error texts and debug prints never carry one.
QString redactionMark();

// `text` with every occurrence of each secret replaced by the mark. Secrets
// shorter than four characters are left alone: they would blank out
// ordinary words.
QString redacted(QString text, const QStringList &secrets);

} // namespace zorva::soap
