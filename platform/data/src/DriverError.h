#pragma once

#include "data/DataError.h"

class QSqlError;

namespace zorva::data {

// The exception for a Qt SQL error, carrying the database's own text.
DataError toDataError(const QSqlError &error);

} // namespace zorva::data
