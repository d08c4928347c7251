#pragma once

// What the two export units share to read a company's integration settings
// from ZORVA_VEN.PARAMETROS and to print them. Internal to the services
// library.

#include <QPair>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

namespace zorva::data {
class Database;
class Field;
class Query;
} // namespace zorva::data

namespace zorva::services::parametros {

// Raises DataError naming `unidade` when its constant `sql` is empty: the
// unit is not started.
void exigeIniciada(const QString &sql, const char *unidade);

// The open settings query of `empresa`: `sql` (a unit's constant) run on
// `db` with the company bound to `parametro`. Raises as exigeIniciada, and
// DataError naming the company and `integracao` when the company has no row.
std::unique_ptr<zorva::data::Query> abre(zorva::data::Database &db, const QString &sql, const QString &parametro,
                                         qint64 empresa, const char *unidade, const char *integracao);

// A code column: no value when null.
std::optional<qint64> codigo(const zorva::data::Field &campo);

// "Tipo(coluna=valor, ...)" in column order, with any copy of the password
// `senha` redacted as the SOAP layer redacts credentials. The password's own
// column is given as senhaOculta().
using Valores = QVector<QPair<const char *, QString>>;
QString textoDepuracao(const char *tipo, const Valores &valores, const QString &senha);
QString senhaOculta();
// Texts quoted, codes as digits, null as null.
QString texto(const QString &valor);
QString texto(const std::optional<qint64> &valor);
QString texto(bool valor);

} // namespace zorva::services::parametros
