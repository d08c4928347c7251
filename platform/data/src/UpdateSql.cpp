/*
 * Writes one changed record through the SQL stored for its kind of change, filling the parameters
 * by name from the dataset's fields and throwing unless exactly one row was affected.
 */
#include "data/UpdateSql.h"

#include "data/DataError.h"
#include "data/Database.h"
#include "data/Dataset.h"

#include "SqlText.h"

#include <QSqlQuery>

namespace zorva::data {

void UpdateSql::apply(Database *db, Kind kind, const Dataset &dataset, const QVector<QVariant> &values,
                      const QVector<QVariant> &oldValues)
{
    const sqltext::Statement st = sqltext::parse(m_sql[int(kind)].join(u'\n'));
    if (st.isBlank())
        return; // a comment-only statement: the row set lives in memory
    if (!db)
        throw DataError(QStringLiteral("Não há banco de dados para gravar as alterações"));
    QVariantList bound;
    for (const QString &name : st.placeholders) {
        // The prefix, in any letter case, selects the row as read: OLD_ID finds field ID and takes
        // its value from oldValues, while plain ID takes it from values.
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const Field *field = dataset.findField(old ? name.mid(4) : name);
        QVariant v;
        if (field) // a parameter without a field stays NULL
            v = (old ? oldValues : values).value(field->index());
        // Empty text is bound as NULL, in old values as well as new ones.
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            v = QVariant();
        bound << v;
    }
    QSqlQuery q(db->connection());
    db->execute(q, st.text, bound, true);
    // Read before finish(), which leaves the query inactive and the count at -1.
    const int affected = q.numRowsAffected();
    q.finish();
    if (affected == 1)
        return;
    const QString message = QStringLiteral("Falha ao gravar o registro: a atualização atingiu %1 registros em vez de 1. "
                                           "O registro pode ter sido alterado ou excluído por outro usuário.")
                                .arg(affected);
    if (affected == 0)
        throw StaleRecordError(message); // nothing matched the row as it was read
    // Several rows were hit, or the driver gave -1 for an unknown count.
    throw DataError(message);
}

} // namespace zorva::data
