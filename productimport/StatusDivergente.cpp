/*
 * Marks an import as divergent with a single conditional UPDATE, so that checking the old status
 * and writing the new one cannot be separated by another session.
 */
#include "StatusDivergente.h"

#include <data/Database.h>
#include <data/Query.h>

namespace zorva::productimport {

bool gravarStatusDivergente(data::Database &db, qint64 idImportacaoProduto, const std::optional<QString> &statusLido)
{
    data::Query q(db);
    // The :STATUS parameter exists only in the first form of the condition, so it is bound below
    // under the same test.
    q.setSql(QStringList{QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'D'"),
                         QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"),
                         statusLido ? QStringLiteral("   AND STATUS = :STATUS")
                                    : QStringLiteral("   AND STATUS IN ('P', 'D')")});
    q.paramByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).setAsInteger(idImportacaoProduto);
    if (statusLido)
        q.paramByName(QStringLiteral("STATUS")).setAsString(*statusLido);
    q.execSql();
    return q.rowsAffected() > 0;
}

} // namespace zorva::productimport
