#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace zorva::data {

// A failure of the data-access layer. For a database failure message() is
// the database's own text (the driver text, without Qt's wrapper), so that
// the error window can look up its translation; nativeCode() is the
// database's error code (PostgreSQL SQLSTATE, SQLite result code) when there
// is one.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString &message, const QString &nativeCode = {},
                       const QString &detail = {});

    QString message() const { return m_message; }
    QString nativeCode() const { return m_nativeCode; }
    // The driver's complete text (PostgreSQL context lines included).
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_nativeCode;
    QString m_detail;
};

// A sequence that does not exist (or a name that cannot be one). Any other
// failure of a draw (locks, disk, a lost connection) stays a plain
// DataError with the database's own message.
class MissingSequenceError : public DataError {
public:
    using DataError::DataError;
};

// A cached update whose row was not found as it had been read: another
// session changed or deleted it since (the update's condition on the old
// values matched no row).
class StaleRecordError : public DataError {
public:
    using DataError::DataError;
};

// Ends the current handler without a message: the application's exception
// guard passes it over. A dataset's Before... handler throws it to refuse
// the operation (the dataset stays as it was).
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace zorva::data
