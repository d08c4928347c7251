#pragma once

#include "Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace zorva::productimport {

// Text rules of the supplier files, independent of the process locale.

// Removes blanks and control characters (anything up to U+0020) at both ends.
// A no-break space or other Unicode blank is content, not padding.
QStringView aparar(QStringView text);

// A whole number: optional sign and up to 18 digits, nothing else.
std::optional<qint64> lerInteiro(QStringView text);

// A date from its day, month and year texts (each trimmed, digits only).
// The year must have three or four digits: two-digit years are refused rather
// than guessed.
std::optional<QDate> lerData(QStringView dia, QStringView mes, QStringView ano);

// The date of an eight-character ddmmyyyy text: day from its characters 1-2,
// month from 3-4, year from 5-8.
std::optional<QDate> lerDataDDMMAAAA(QStringView texto);

// The "dd/mm/yyyy" form of an eight-character ddmmyyyy text, as shown when it
// does not convert.
QString textoDataDDMMAAAA(QStringView texto);

} // namespace zorva::productimport
