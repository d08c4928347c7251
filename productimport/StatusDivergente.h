#pragma once

#include <QString>

#include <optional>

namespace zorva::data {
class Database;
} // namespace zorva::data

namespace zorva::productimport {

// Saves an import header as divergent (STATUS "D") by its key, after a failed
// run was rolled back, but only while the stored status is still the one the
// failed operation found (`statusLido`; without it, pending or divergent, the
// statuses from which a run may start): another session's committed work
// (an import, a cancel) is never overwritten. Returns whether the row was
// written; when it was not, the caller tells the user that the import was
// changed by another user (MensagemAlteradaPorOutroUsuario).
//
// The save is one statement (committed by itself, or within the caller's
// transaction when one is open); a failure raises the data layer's error and
// leaves the stored status as it was.
bool gravarStatusDivergente(data::Database &db, qint64 idImportacaoProduto,
                            const std::optional<QString> &statusLido = std::nullopt);

} // namespace zorva::productimport
