#pragma once

#include <QString>

namespace zorva::data {

// The class of a field. Windows branch on it (text versus date versus
// number), so every backend must give the same answer for the same column:
// Oracle-style DATE and TIMESTAMP columns are DateTime on both backends;
// NUMERIC(p,0) with p <= 18 is Integer; any other NUMERIC/DECIMAL is Bcd,
// whose values are kept as exact decimal text ("12345678901234567890",
// "1.250"), never as a double.
enum class FieldType {
    Unknown,
    String,   // text with an optional maximum size
    Integer,  // whole number (qlonglong)
    Float,    // double precision
    Bcd,      // exact decimal, held as text with '.' as decimal point
    Date,     // date only (in-memory datasets)
    Time,
    DateTime,
    Boolean,
    Memo,     // large text (CLOB)
    Blob      // binary large object
};

bool isNumeric(FieldType type);
bool isBlobType(FieldType type);      // Memo and Blob
bool isDateTimeType(FieldType type);  // Date, Time, DateTime
QString fieldTypeName(FieldType type); // "String", "Integer", ... (for messages and tests)

} // namespace zorva::data
