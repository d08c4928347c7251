#pragma once

#include <QString>

#include <map>

namespace zorva::soap {

// The bracketed option texts the bindings register:
//   [ReturnName="AdicionarCargaResult"]
//   [Namespace="http://..."]
//   [Namespace="http://...", ArrayItemName="int"]
//   [ArrayItemName="string"]
// parse() returns the key/value pairs; an empty text gives no pairs; any other
// form raises RegistryError.
namespace optiontext {

std::map<QString, QString> parse(const QString &text);
QString returnName(const QString &name);
QString nameSpace(const QString &uri);
QString nameSpaceAndItem(const QString &uri, const QString &itemName);
QString arrayItemName(const QString &itemName);

} // namespace optiontext

} // namespace zorva::soap
