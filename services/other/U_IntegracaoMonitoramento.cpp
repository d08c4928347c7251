/*
 * Holds the trip-monitoring settings query, reads one company's row with it into a
 * ConfiguracaoMonitoramento, and writes that struct to a debug stream. Start-ups and shut-downs
 * are counted, and a read has to fall between the first and the last of them. The parametros
 * helpers open the query, raise the errors and format the output.
 */
#include "U_IntegracaoMonitoramento.h"

#include "LeituraParametros.h"

#include <data/Field.h>
#include <data/Query.h>

#include <QDebug>

namespace zorva::services {

namespace {

// Loads of the library that counted the unit in.
int g_contagem = 0;
// Being empty is also the mark of a unit not started, which parametros::abre tests.
QString g_sqlConfiguracao;

} // namespace

// Hands out a reference to the live variable: a caller that keeps it sees the text vanish at the
// last shut-down.
const QString &SqlConfiguracaoMonitoramento()
{
    return g_sqlConfiguracao;
}

void U_IntegracaoMonitoramento_Startup()
{
    // A library loaded again in the same process finds the constant released
    // by its last unload: the first start-up gives it its text again.
    if (g_contagem++ != 0)
        return;
    g_sqlConfiguracao = QStringLiteral("SELECT utiliza_monitoramento_viagem, web_service_host, web_service_url,\n"
                                       "       web_service_usuario, web_service_senha, caminho_exportacao_xml,\n"
                                       "       codigo_cancelamento, tipo_monitoramento, layout_integracao\n"
                                       "  FROM zorva_ven.parametros\n"
                                       " WHERE codigo_empresa = :codigo_empresa");
}

void U_IntegracaoMonitoramento_Shutdown()
{
    // Testing for 0 first keeps an unmatched shut-down from driving the count negative. After two
    // start-ups, the first shut-down leaves 1 and returns; the second reaches 0 and releases the
    // text.
    if (g_contagem == 0 || --g_contagem != 0)
        return;
    g_sqlConfiguracao = QString();
}

ConfiguracaoMonitoramento lerConfiguracaoMonitoramento(data::Database &db, qint64 empresa)
{
    const auto q = parametros::abre(db, g_sqlConfiguracao, QStringLiteral("codigo_empresa"), empresa,
                                    "U_IntegracaoMonitoramento", "o monitoramento de viagens");
    // The explicit return type makes this a reference to the query's field, not a copy; it is used
    // only while q is alive.
    const auto campo = [&](const char *nome) -> const data::Field & { return q->fieldByName(QLatin1String(nome)); };
    ConfiguracaoMonitoramento c;
    c.utilizaMonitoramentoViagem = campo("utiliza_monitoramento_viagem").asInteger() == 1;
    c.webServiceHost = campo("web_service_host").asString();
    c.webServiceUrl = campo("web_service_url").asString();
    c.webServiceUsuario = campo("web_service_usuario").asString();
    c.webServiceSenha = campo("web_service_senha").asString();
    c.caminhoExportacaoXml = campo("caminho_exportacao_xml").asString();
    // The three codes stay without a value when null, whereas the flag above turns anything but 1
    // into false.
    c.codigoCancelamento = parametros::codigo(campo("codigo_cancelamento"));
    c.tipoMonitoramento = parametros::codigo(campo("tipo_monitoramento"));
    c.layoutIntegracao = parametros::codigo(campo("layout_integracao"));
    return c;
}

QDebug operator<<(QDebug debug, const ConfiguracaoMonitoramento &c)
{
    using parametros::texto;
    // Gives the caller's stream its quoting and spacing back on return. Quoting is turned off
    // below because texto has already quoted the strings.
    const QDebugStateSaver guarda(debug);
    debug.noquote().nospace() << parametros::textoDepuracao(
        "ConfiguracaoMonitoramento",
        {{"utiliza_monitoramento_viagem", texto(c.utilizaMonitoramentoViagem)},
         {"web_service_host", texto(c.webServiceHost)},
         {"web_service_url", texto(c.webServiceUrl)},
         {"web_service_usuario", texto(c.webServiceUsuario)},
         {"web_service_senha", parametros::senhaOculta()},
         {"caminho_exportacao_xml", texto(c.caminhoExportacaoXml)},
         {"codigo_cancelamento", texto(c.codigoCancelamento)},
         {"tipo_monitoramento", texto(c.tipoMonitoramento)},
         {"layout_integracao", texto(c.layoutIntegracao)}},
        c.webServiceSenha);
    return debug;
}

} // namespace zorva::services
