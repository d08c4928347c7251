#include "PesquisaImportacao.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Dialect.h>
#include <data/Query.h>

namespace zorva::productimport {

namespace {

// Operators of the operator box: LIKE with a pattern, or a plain comparison.
struct Operador {
    const char *texto;
    const char *sql;
    const char *antes; // wildcard before the value
    const char *depois; // wildcard after it
};

constexpr Operador kOperadores[] = {
    {"Contendo", "LIKE", "%", "%"}, {"Iniciado", "LIKE", "", "%"}, {"Finalizado", "LIKE", "%", ""},
    {"=", "=", "", ""},             {"<", "<", "", ""},            {"<=", "<=", "", ""},
    {">", ">", "", ""},             {">=", ">=", "", ""},          {"<>", "<>", "", ""},
};

const CampoLista *campoDaLista(const QList<CampoLista> &campos, const QString &nome)
{
    for (const CampoLista &campo : campos)
        if (campo.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &campo;
    return nullptr;
}

// The upper-cased text of a field: numbers and dates as the database's text.
QString expressaoTexto(const CampoLista &campo, const data::Dialect &dialect)
{
    const QString coluna = dialect.quoteIdentifier(campo.nome);
    if (data::isNumeric(campo.tipo))
        return dialect.numberTextExpression(coluna);
    if (data::isDateTimeType(campo.tipo))
        return dialect.dateTextExpression(coluna);
    return coluna;
}

} // namespace

Condicao MontaCondicao(const QString &operador, const QString &valor)
{
    for (const Operador &op : kOperadores)
        if (operador == QLatin1String(op.texto))
            return {QLatin1String(op.sql), QLatin1String(op.antes) + valor.trimmed() + QLatin1String(op.depois)};
    throw data::DataError(QStringLiteral("Operador de pesquisa desconhecido: %1").arg(operador));
}

void MontaPesquisa(data::Query &mainTable, const QStringList &sqlAntiga, const QList<CampoLista> &campos,
                   const FiltroImportacao &filtro)
{
    const QString conteudo = filtro.conteudo.trimmed().toUpper();
    QString texto = sqlAntiga.join(QLatin1Char('\n')).trimmed();
    Condicao condicao;
    if (!conteudo.isEmpty()) {
        const CampoLista *campo = campoDaLista(campos, filtro.campo);
        if (!campo)
            throw data::DataError(QStringLiteral("Campo de pesquisa desconhecido: %1").arg(filtro.campo));
        condicao = MontaCondicao(filtro.operador, conteudo);
        const data::Dialect &dialect = mainTable.database()->dialect();
        texto += QStringLiteral("\n WHERE UPPER (%1) %2 :%3")
                     .arg(expressaoTexto(*campo, dialect), condicao.operador, QLatin1String(kParametroConteudo));
        if (condicao.operador == QLatin1String("LIKE"))
            texto += dialect.likeEscapeClause();
    }
    texto += QStringLiteral("\n ORDER BY TMP.ID_IMPORTACAO_PRODUTO ");

    mainTable.close();
    mainTable.setSql(texto);
    mainTable.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(filtro.empresa);
    mainTable.paramByName(QStringLiteral("PENDENTES")).setAsInteger(filtro.pendentes ? 1 : 0);
    mainTable.paramByName(QStringLiteral("IMPORTADOS")).setAsInteger(filtro.importados ? 1 : 0);
    mainTable.paramByName(QStringLiteral("DIVERGENTES")).setAsInteger(filtro.divergentes ? 1 : 0);
    mainTable.paramByName(QStringLiteral("CANCELADOS")).setAsInteger(filtro.cancelados ? 1 : 0);
    if (!conteudo.isEmpty())
        mainTable.paramByName(QLatin1String(kParametroConteudo)).setAsString(condicao.valor);
}

} // namespace zorva::productimport
