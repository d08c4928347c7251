#pragma once

#include "data/DataError.h"

class QSqlError;

namespace zorva::data {

// The exception for a Qt SQL error, carrying the database's own text; when
// the driver has none (Qt SQL reports nothing for a connection it closed),
// `whenSilent`: no failure goes without a text.
DataError toDataError(const QSqlError &error, const QString &whenSilent);

// The texts of failures the driver does not explain.
QString connectionLostText();
QString unexplainedFailureText();

} // namespace zorva::data
