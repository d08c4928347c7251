#include "PesquisaImportacao.h"

#include <C_MarcadoresSQL.h>

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>

namespace zorva::productimport {

namespace {

const CampoLista *campoDaLista(const QList<CampoLista> &campos, const QString &nome)
{
    for (const CampoLista &campo : campos)
        if (campo.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &campo;
    return nullptr;
}

// The largest key an import can have (a number of ten digits).
constexpr qlonglong kUltimaChave = 9999999999LL;

// The company, status and key values of the stored list text. The key
// range is also the document/series pairs' own condition, so that one
// import's rows cost what its items cost: SQLite does not carry a condition
// on the header into that outer-joined subquery, and would read every item
// for them.
void ligaFiltros(data::Query &consulta, const FiltroImportacao &filtro, qlonglong primeira, qlonglong ultima)
{
    consulta.paramByName(QStringLiteral("ID_IMPORTACAO_DE")).setAsInteger(primeira);
    consulta.paramByName(QStringLiteral("ID_IMPORTACAO_ATE")).setAsInteger(ultima);
    consulta.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(filtro.empresa);
    consulta.paramByName(QStringLiteral("PENDENTES")).setAsInteger(filtro.pendentes ? 1 : 0);
    consulta.paramByName(QStringLiteral("IMPORTADOS")).setAsInteger(filtro.importados ? 1 : 0);
    consulta.paramByName(QStringLiteral("DIVERGENTES")).setAsInteger(filtro.divergentes ? 1 : 0);
    consulta.paramByName(QStringLiteral("CANCELADOS")).setAsInteger(filtro.cancelados ? 1 : 0);
}

} // namespace

void MontaPesquisa(data::Query &mainTable, const QStringList &sqlAntiga, const QList<CampoLista> &campos,
                   const FiltroImportacao &filtro)
{
    QString texto = sqlAntiga.join(QLatin1Char('\n')).trimmed();
    MarcadoresSQL::Predicado condicao;
    const bool comCriterio = !filtro.conteudo.trimmed().isEmpty();
    if (comCriterio) {
        const CampoLista *campo = campoDaLista(campos, filtro.campo);
        if (!campo)
            throw data::DataError(QStringLiteral("Campo de pesquisa desconhecido: %1").arg(filtro.campo));
        condicao = MarcadoresSQL::CondicaoPesquisa(campo->nome, campo->tipo, filtro.operador, filtro.conteudo,
                                                   MarcadoresSQL::Caixa::Maiusculas,
                                                   mainTable.database()->dialect(), QLatin1String(kParametroConteudo));
        texto += QStringLiteral("\n WHERE ") + condicao.texto;
    }
    texto += QStringLiteral("\n ORDER BY TMP.ID_IMPORTACAO_PRODUTO ");

    mainTable.close();
    mainTable.setSql(texto);
    ligaFiltros(mainTable, filtro, 0, kUltimaChave);
    if (comCriterio)
        mainTable.paramByName(QLatin1String(kParametroConteudo)).setValue(condicao.valor);
}

void MontaReleitura(data::Query &consulta, const QStringList &sqlAntiga, qlonglong idImportacaoProduto)
{
    consulta.close();
    consulta.setSql(sqlAntiga.join(QLatin1Char('\n')).trimmed());
    FiltroImportacao todas;
    todas.pendentes = todas.importados = todas.divergentes = todas.cancelados = true;
    ligaFiltros(consulta, todas, idImportacaoProduto, idImportacaoProduto);
}

} // namespace zorva::productimport
