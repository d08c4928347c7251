#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

namespace zorva::data {
class Database;
class Query;
} // namespace zorva::data

namespace zorva::productimport {

using ValoresComando = QList<std::pair<QString, QVariant>>;

// The library's database ("Data_Base"), on which the load-list operations run.
zorva::data::Database &bancoDados();

// Runs one statement of the load-list operations with its named values.
void executarComando(zorva::data::Database &db, const QStringList &sql, const ValoresComando &valores);

// Opens a query of the load-list operations with its named values.
void abrirConsulta(zorva::data::Query &consulta, const QStringList &sql, const ValoresComando &valores);

// Runs `trabalho` in a transaction of its own and commits it; whatever leaves
// `trabalho` or the commit rolls the transaction back and goes on to the
// caller. The transaction is a writing one (Database::startWriteTransaction):
// `trabalho` checks the stored header, read with its row lock, and then
// writes, and no other session can change the header in between.
void emTransacao(zorva::data::Database &db, const std::function<void()> &trabalho);

} // namespace zorva::productimport
