#include "StatusDivergente.h"

#include <data/Database.h>
#include <data/Query.h>

namespace zorva::productimport {

void gravarStatusDivergente(data::Database &db, qint64 idImportacaoProduto)
{
    data::Query q(db);
    q.setSql(QStringList{QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'D'"),
                         QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO")});
    q.paramByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).setAsInteger(idImportacaoProduto);
    q.execSql();
}

} // namespace zorva::productimport
