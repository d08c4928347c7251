/*
 * Prints strings and variants as quoted text in test messages; a null variant shows its type, so a
 * null int reads QVariant(null int) and an untyped one QVariant(null invalid).
 */
#pragma once

#include <QString>
#include <QVariant>

#include <ostream>

// Readable GoogleTest output for Qt values (found by argument lookup).
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QVariant &v, std::ostream *os)
{
    if (v.isNull())
        *os << "QVariant(null " << (v.metaType().isValid() ? v.metaType().name() : "invalid") << ')';
    else
        *os << "QVariant(" << v.metaType().name() << ", \"" << v.toString().toStdString() << "\")";
}
QT_END_NAMESPACE
