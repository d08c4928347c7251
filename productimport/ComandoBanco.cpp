#include "ComandoBanco.h"

#include <data/Database.h>
#include <data/Query.h>

namespace zorva::productimport {

zorva::data::Database &bancoDados()
{
    return zorva::data::Database::byAlias(QStringLiteral("Data_Base"));
}

void executarComando(zorva::data::Database &db, const QStringList &sql, const ValoresComando &valores)
{
    zorva::data::Query q(db);
    q.setSql(sql);
    for (const auto &[nome, valor] : valores)
        q.paramByName(nome).setValue(valor);
    q.execSql();
}

void emTransacao(zorva::data::Database &db, const std::function<void()> &trabalho)
{
    db.startTransaction();
    try {
        trabalho();
        db.commit();
    } catch (...) {
        if (db.inTransaction()) {
            try {
                db.rollback();
            } catch (...) {
                // the failure that got here is the one to report
            }
        }
        throw;
    }
}

} // namespace zorva::productimport
