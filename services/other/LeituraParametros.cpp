/*
 * Opens the one-company settings query for the export units and renders their settings as debug
 * text with the password masked. Callers turn the fields of the opened query into values; for
 * printing, the texto overloads format each value before textoDepuracao joins them.
 */
#include "LeituraParametros.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Field.h>
#include <data/Query.h>
#include <soap/Redaction.h>

namespace zorva::services::parametros {

void exigeIniciada(const QString &sql, const char *unidade)
{
    if (sql.isEmpty())
        throw data::DataError(QStringLiteral("A unidade %1 não está iniciada").arg(QLatin1String(unidade)));
}

std::unique_ptr<data::Query> abre(data::Database &db, const QString &sql, const QString &parametro, qint64 empresa,
                                  const char *unidade, const char *integracao)
{
    // Comes first so that a unit not started is reported as such, before an empty statement
    // reaches the database.
    exigeIniciada(sql, unidade);
    auto query = std::make_unique<data::Query>(db);
    query->setSql(sql);
    query->paramByName(parametro).setAsInteger(empresa);
    query->open();
    if (query->isEmpty())
        throw data::DataError(QStringLiteral("ATENÇÃO! A empresa %1 não possui parâmetros de integração com %2 "
                                             "(ZORVA_VEN.PARAMETROS). Por favor verifique.")
                                  .arg(empresa)
                                  .arg(QString::fromUtf8(integracao)));
    return query;
}

std::optional<qint64> codigo(const data::Field &campo)
{
    // Keeps a null column distinct from a stored 0.
    if (campo.isNull())
        return std::nullopt;
    return campo.asInteger();
}

QString textoDepuracao(const char *tipo, const Valores &valores, const QString &senha)
{
    QStringList partes;
    for (const auto &[coluna, valor] : valores)
        partes << QLatin1String(coluna) + u'=' + valor;
    // Redacts the joined text, not single values, so a password copied into a host or path is
    // covered too.
    return soap::redacted(QLatin1String(tipo) + u'(' + partes.join(QStringLiteral(", ")) + u')', {senha});
}

QString senhaOculta()
{
    return soap::redactionMark();
}

QString texto(const QString &valor)
{
    // A null string prints as null, an empty one as a pair of quotes.
    return valor.isNull() ? QStringLiteral("null") : u'"' + valor + u'"';
}

QString texto(const std::optional<qint64> &valor)
{
    return valor ? QString::number(*valor) : QStringLiteral("null");
}

// A bare string literal would also land here, since pointer to bool beats the conversion to
// QString.
QString texto(bool valor)
{
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace zorva::services::parametros
