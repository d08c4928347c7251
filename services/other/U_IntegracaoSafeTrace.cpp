#include "U_IntegracaoSafeTrace.h"

#include "LeituraParametros.h"

#include <data/Field.h>
#include <data/Query.h>

#include <QDebug>

namespace zorva::services {

namespace {

// Loads of the library that counted the unit in.
int g_contagem = 0;
QString g_sqlConfiguracao;
QString g_sqlClienteParticipa;

} // namespace

const QString &SqlConfiguracaoSafeTrace()
{
    return g_sqlConfiguracao;
}

const QString &SqlClienteParticipaSafeTrace()
{
    return g_sqlClienteParticipa;
}

void U_IntegracaoSafeTrace_Startup()
{
    // A library loaded again in the same process finds the constants
    // released by its last unload: the first start-up gives them their texts
    // again.
    if (g_contagem++ != 0)
        return;
    g_sqlConfiguracao = QStringLiteral("SELECT COALESCE(INTEGRA_SAFE_TRACE, 0) AS INTEGRA_SAFE_TRACE, HOST_SAFE_TRACE,\n"
                                       "       URL_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE,\n"
                                       "       DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE\n"
                                       "  FROM ZORVA_VEN.PARAMETROS\n"
                                       " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The customer's head office H is its head-office CNPJ, else its own
    // CNPJ (an empty text counts as none). Another customer G is of the same
    // head office when G names H as its head office, or names none and its
    // own CNPJ is H: two comparisons the CNPJ indexes answer.
    g_sqlClienteParticipa = QStringLiteral(
        "SELECT COUNT(*) AS PARTICIPA\n"
        "  FROM ZORVA_FIN.CLIENTE C\n"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND (C.ATIVO_SAFE_TRACE = 1\n"
        "        OR EXISTS (SELECT 1\n"
        "                     FROM ZORVA_FIN.CLIENTE G\n"
        "                    WHERE G.ATIVO_SAFE_TRACE = 1\n"
        "                      AND (G.CNPJ_MATRIZ = COALESCE(NULLIF(C.CNPJ_MATRIZ, ''), NULLIF(C.CNPJ, ''))\n"
        "                           OR (COALESCE(G.CNPJ_MATRIZ, '') = ''\n"
        "                               AND G.CNPJ = COALESCE(NULLIF(C.CNPJ_MATRIZ, ''), NULLIF(C.CNPJ, ''))))))");
}

void U_IntegracaoSafeTrace_Shutdown()
{
    if (g_contagem == 0 || --g_contagem != 0)
        return;
    g_sqlConfiguracao = QString();
    g_sqlClienteParticipa = QString();
}

ConfiguracaoSafeTrace lerConfiguracaoSafeTrace(data::Database &db, qint64 empresa)
{
    const auto q = parametros::abre(db, g_sqlConfiguracao, QStringLiteral("CODIGO_EMPRESA"), empresa,
                                    "U_IntegracaoSafeTrace", "o SafeTrace");
    const auto campo = [&](const char *nome) -> const data::Field & { return q->fieldByName(QLatin1String(nome)); };
    ConfiguracaoSafeTrace c;
    c.integraSafeTrace = campo("INTEGRA_SAFE_TRACE").asInteger() == 1;
    c.hostSafeTrace = campo("HOST_SAFE_TRACE").asString();
    c.urlSafeTrace = campo("URL_SAFE_TRACE").asString();
    c.usuarioSafeTrace = campo("USUARIO_SAFE_TRACE").asString();
    c.senhaSafeTrace = campo("SENHA_SAFE_TRACE").asString();
    c.destinatarioSafeTrace = campo("DESTINATARIO_SAFE_TRACE").asString();
    c.idAutoTextoSafeTrace = parametros::codigo(campo("ID_AUTO_TEXTO_SAFE_TRACE"));
    return c;
}

bool clienteParticipaSafeTrace(data::Database &db, qint64 cliente)
{
    parametros::exigeIniciada(g_sqlClienteParticipa, "U_IntegracaoSafeTrace");
    data::Query q(db);
    q.setSql(g_sqlClienteParticipa);
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsInteger(cliente);
    q.open();
    return q.field(0).asInteger() > 0;
}

QDebug operator<<(QDebug debug, const ConfiguracaoSafeTrace &c)
{
    using parametros::texto;
    const QDebugStateSaver guarda(debug);
    debug.noquote().nospace() << parametros::textoDepuracao(
        "ConfiguracaoSafeTrace",
        {{"INTEGRA_SAFE_TRACE", texto(c.integraSafeTrace)},
         {"HOST_SAFE_TRACE", texto(c.hostSafeTrace)},
         {"URL_SAFE_TRACE", texto(c.urlSafeTrace)},
         {"USUARIO_SAFE_TRACE", texto(c.usuarioSafeTrace)},
         {"SENHA_SAFE_TRACE", parametros::senhaOculta()},
         {"DESTINATARIO_SAFE_TRACE", texto(c.destinatarioSafeTrace)},
         {"ID_AUTO_TEXTO_SAFE_TRACE", texto(c.idAutoTextoSafeTrace)}},
        c.senhaSafeTrace);
    return debug;
}

} // namespace zorva::services
