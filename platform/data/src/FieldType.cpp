/*
 * Groups field types into numeric, blob and date-time families, and names them for printing.
 */
#include "data/FieldType.h"

namespace zorva::data {

bool isNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Bcd;
}

bool isBlobType(FieldType type)
{
    return type == FieldType::Memo || type == FieldType::Blob;
}

bool isDateTimeType(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
}

QString fieldTypeName(FieldType type)
{
    // Indexed by the enum's numeric value: entries must keep the enum's order, and a type appended
    // there needs a name here.
    static const char *const names[] = {"Unknown", "String", "Integer", "Float", "Bcd", "Date",
                                        "Time", "DateTime", "Boolean", "Memo", "Blob"};
    return QString::fromLatin1(names[int(type)]);
}

} // namespace zorva::data
