#include "ComandoBanco.h"

#include <data/Database.h>
#include <data/Query.h>

namespace zorva::productimport {

zorva::data::Database &bancoDados()
{
    return zorva::data::Database::byAlias(QStringLiteral("Data_Base"));
}

namespace {

void montar(zorva::data::Query &q, const QStringList &sql, const ValoresComando &valores)
{
    q.setSql(sql);
    for (const auto &[nome, valor] : valores)
        q.paramByName(nome).setValue(valor);
}

} // namespace

void executarComando(zorva::data::Database &db, const QStringList &sql, const ValoresComando &valores)
{
    zorva::data::Query q(db);
    montar(q, sql, valores);
    q.execSql();
}

void abrirConsulta(zorva::data::Query &consulta, const QStringList &sql, const ValoresComando &valores)
{
    montar(consulta, sql, valores);
    consulta.open();
}

void emTransacao(zorva::data::Database &db, const std::function<void()> &trabalho)
{
    db.startWriteTransaction();
    try {
        // Every caller rolls the whole operation back on any failure, so the
        // per-statement savepoints would buy nothing here.
        const zorva::data::Database::AllOrNothingScope tudoOuNada(db);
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
