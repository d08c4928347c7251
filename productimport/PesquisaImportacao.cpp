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
    mainTable.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(filtro.empresa);
    mainTable.paramByName(QStringLiteral("PENDENTES")).setAsInteger(filtro.pendentes ? 1 : 0);
    mainTable.paramByName(QStringLiteral("IMPORTADOS")).setAsInteger(filtro.importados ? 1 : 0);
    mainTable.paramByName(QStringLiteral("DIVERGENTES")).setAsInteger(filtro.divergentes ? 1 : 0);
    mainTable.paramByName(QStringLiteral("CANCELADOS")).setAsInteger(filtro.cancelados ? 1 : 0);
    if (comCriterio)
        mainTable.paramByName(QLatin1String(kParametroConteudo)).setValue(condicao.valor);
}

} // namespace zorva::productimport
