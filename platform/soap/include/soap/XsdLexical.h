#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Lexical forms of the XML Schema simple types, independent of the process
// locale: the rest of the system formats numbers with a decimal comma on
// purpose, the wire never does. Parsing raises LexicalError; whitespace
// around a value is collapsed as XML Schema's whiteSpace facet says.
namespace zorva::soap::xsd {

QString formatInt(qint64 value);
QString formatUnsigned(quint64 value);
QString formatBoolean(bool value);
QString formatDouble(double value);
QString formatBase64(const QByteArray &bytes);

qint32 parseInt(const QString &text);           // xsd:int
qint64 parseLong(const QString &text);          // xsd:long
qint16 parseShort(const QString &text);         // xsd:short
quint8 parseUnsignedByte(const QString &text);  // xsd:unsignedByte
bool parseBoolean(const QString &text);         // true, false, 1, 0
double parseDouble(const QString &text);        // also INF, -INF, NaN
QByteArray parseBase64(const QString &text);    // xsd:base64Binary

// Parses an integer of any width within [min, max]; typeName goes into the message.
qint64 parseInteger(const QString &text, qint64 min, qint64 max, const char *typeName);

} // namespace zorva::soap::xsd
