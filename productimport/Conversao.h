#pragma once

#include "Decimal.h"

#include <core/Citacao.h>

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

namespace zorva::productimport {

// Text rules of the supplier files, independent of the process locale. Each
// takes a text in UTF-16 or in UTF-8 (a supplier file's line as read); the
// rules look at ASCII only, so both give the same answers.

// Removes blanks and control characters (anything up to U+0020) at both ends.
// A no-break space or other Unicode blank is content, not padding.
QStringView aparar(QStringView text);
QByteArrayView aparar(QByteArrayView text);

// A whole number: optional sign and up to 18 digits, nothing else.
std::optional<qint64> lerInteiro(QStringView text);
std::optional<qint64> lerInteiro(QByteArrayView text);

// A date from its day, month and year texts (each trimmed, digits only).
// The year must have three or four digits: two-digit years are refused rather
// than guessed.
std::optional<QDate> lerData(QStringView dia, QStringView mes, QStringView ano);
std::optional<QDate> lerData(QByteArrayView dia, QByteArrayView mes, QByteArrayView ano);

// The date of an eight-character ddmmyyyy text: day from its characters 1-2,
// month from 3-4, year from 5-8.
std::optional<QDate> lerDataDDMMAAAA(QStringView texto);
std::optional<QDate> lerDataDDMMAAAA(QByteArrayView texto);

// The "dd/mm/yyyy" form of an eight-character ddmmyyyy text, as shown when it
// does not convert.
QString textoDataDDMMAAAA(QStringView texto);
QString textoDataDDMMAAAA(QByteArrayView texto);

// An outside value as a message or a finding quotes it (core::citar), also
// straight from a line's UTF-8 bytes.
using core::citar;
using core::kCaracteresCitados;
QString citar(QByteArrayView valorUtf8);

} // namespace zorva::productimport
