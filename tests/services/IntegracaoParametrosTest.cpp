// The typed reads of the trip-monitoring and meat-traceability export units:
// a company's integration settings and a customer's participation, on both
// backends (PostgreSQL under the library's role).
#include "HostStatements.h"
#include "QtPrinters.h"
#include "TestDatabase.h"

#include <U_IntegracaoMonitoramento.h>
#include <U_IntegracaoSafeTrace.h>

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Field.h>
#include <data/Query.h>

#include <QDebug>

#include <gtest/gtest.h>

using namespace zorva::services;
using zorva::data::DataError;
using zorva::testsupport::hostExec;
using zorva::testsupport::isPostgres;
using zorva::testsupport::TestDatabase;

namespace {

// The text a failure raises, or an empty text when nothing failed.
template <class Read>
QString failureOf(Read read)
{
    // Discards what the read returns and catches only DataError; any other exception leaves the
    // helper and fails the test. A caller that expects a message therefore also notices a read
    // that succeeds.
    try {
        read();
    } catch (const DataError &e) {
        return e.message();
    }
    return QString();
}

// What qDebug() << value prints (without the separating blank QDebug adds).
template <class T>
QString debugText(const T &value)
{
    QString text;
    // The temporary QDebug ends with this statement, so its output is complete before the text is
    // trimmed.
    QDebug(&text) << value;
    return text.trimmed();
}

// A fresh host database with the demo data, shared as "Data_Base" through
// the host's handle 1, and both units started.
class IntegracaoParametros : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The attachment comes first because the tests read through db. The units' start-ups are
        // needed as well: their SQL texts are empty before the first one and after the last
        // shut-down.
        db.attach(1);
        if (isPostgres())
            exec(QStringLiteral("SET ROLE zorva_user"));
        U_IntegracaoMonitoramento_Startup();
        U_IntegracaoSafeTrace_Startup();
    }
    void TearDown() override
    {
        // Shuts the units down in the reverse of their start order. Loads are counted, so each
        // start-up in SetUp needs its one shut-down here.
        U_IntegracaoSafeTrace_Shutdown();
        U_IntegracaoMonitoramento_Shutdown();
    }

    void exec(const QString &sql, const QVariantList &values = {}) { hostExec(host.db(), sql, values); }

    // Company `empresa`'s row with every setting given (null where invalid).
    void parametros(qint64 empresa, const QVariantList &valores)
    {
        // Needs exactly 16 values in column order: nine for trip monitoring, then seven for
        // traceability. With the company in front they fill the 17 placeholders.
        exec(QStringLiteral("INSERT INTO zorva_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem,"
                            " web_service_host, web_service_url, web_service_usuario, web_service_senha,"
                            " caminho_exportacao_xml, codigo_cancelamento, tipo_monitoramento, layout_integracao,"
                            " integra_safe_trace, host_safe_trace, url_safe_trace, usuario_safe_trace,"
                            " senha_safe_trace, destinatario_safe_trace, id_auto_texto_safe_trace)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             QVariantList{empresa} + valores);
    }

    // The column names of a unit's query, in order, as it reads company 1.
    QStringList colunas(const QString &sql, const QString &parametro)
    {
        // The parameter's name is passed in because the two queries spell it in different case.
        // The query must be open before its fields can be counted, and the names are lower-cased
        // so that a backend's own spelling does not matter.
        zorva::data::Query q(db);
        q.setSql(sql);
        q.paramByName(parametro).setAsInteger(1);
        q.open();
        QStringList nomes;
        for (int i = 0; i < q.fieldCount(); ++i)
            nomes << q.field(i).fieldName().toLower();
        return nomes;
    }

    // Declared before db, so the host database exists before db is built and is destroyed after
    // it.
    TestDatabase host{TestDatabase::HostSchemaWithDemoData};
    zorva::data::Database db{QStringLiteral("Data_Base")};
};

TEST_F(IntegracaoParametros, TheDemoCompanyHasBothIntegrationsOffWithoutCredentials)
{
    const ConfiguracaoMonitoramento m = lerConfiguracaoMonitoramento(db, 1);
    EXPECT_FALSE(m.utilizaMonitoramentoViagem);
    EXPECT_EQ(m.webServiceHost, QStringLiteral("http://monitoramento.invalid"));
    EXPECT_EQ(m.webServiceUrl, QStringLiteral("/sivirafull/Service.asmx"));
    EXPECT_TRUE(m.webServiceUsuario.isEmpty() && m.webServiceSenha.isEmpty());
    const ConfiguracaoSafeTrace s = lerConfiguracaoSafeTrace(db, 1);
    EXPECT_FALSE(s.integraSafeTrace);
    EXPECT_EQ(s.hostSafeTrace, QStringLiteral("http://safetrace.invalid"));
    EXPECT_TRUE(s.usuarioSafeTrace.isEmpty() && s.senhaSafeTrace.isEmpty());
}

TEST_F(IntegracaoParametros, EachReadReturnsTheRowsValuesInTheColumnOrder)
{
    // Names and order are compared together, so a column that is added, dropped or moved in the
    // query shows here even if the typed read still works.
    EXPECT_EQ(colunas(SqlConfiguracaoMonitoramento(), QStringLiteral("codigo_empresa")),
              (QStringList{"utiliza_monitoramento_viagem", "web_service_host", "web_service_url", "web_service_usuario",
                           "web_service_senha", "caminho_exportacao_xml", "codigo_cancelamento", "tipo_monitoramento",
                           "layout_integracao"}));
    EXPECT_EQ(colunas(SqlConfiguracaoSafeTrace(), QStringLiteral("CODIGO_EMPRESA")),
              (QStringList{"integra_safe_trace", "host_safe_trace", "url_safe_trace", "usuario_safe_trace",
                           "senha_safe_trace", "destinatario_safe_trace", "id_auto_texto_safe_trace"}));

    // Every number and most texts differ from their neighbours, so two columns read in each
    // other's place give a wrong field. The first nine values belong to the monitoring read, the
    // last seven to the traceability read.
    parametros(2, {1, "https://ravex.example", "/sivirafull/Service.asmx", "frigorifico", "s3nh4-monit",
                   "/srv/exportacao", 7, 2, 3, 1, "https://safetrace.example", "/LeitorCarnesWS", "sj-safetrace",
                   "s3nh4-safe", "Frigorífico São Joaquim", 42});
    const ConfiguracaoMonitoramento m = lerConfiguracaoMonitoramento(db, 2);
    EXPECT_TRUE(m.utilizaMonitoramentoViagem);
    EXPECT_EQ(m.webServiceHost, QStringLiteral("https://ravex.example"));
    EXPECT_EQ(m.webServiceUrl, QStringLiteral("/sivirafull/Service.asmx"));
    EXPECT_EQ(m.webServiceUsuario, QStringLiteral("frigorifico"));
    EXPECT_EQ(m.webServiceSenha, QStringLiteral("s3nh4-monit"));
    EXPECT_EQ(m.caminhoExportacaoXml, QStringLiteral("/srv/exportacao"));
    EXPECT_EQ(m.codigoCancelamento, 7);
    EXPECT_EQ(m.tipoMonitoramento, 2);
    EXPECT_EQ(m.layoutIntegracao, 3);
    const ConfiguracaoSafeTrace s = lerConfiguracaoSafeTrace(db, 2);
    EXPECT_TRUE(s.integraSafeTrace);
    EXPECT_EQ(s.hostSafeTrace, QStringLiteral("https://safetrace.example"));
    EXPECT_EQ(s.urlSafeTrace, QStringLiteral("/LeitorCarnesWS"));
    EXPECT_EQ(s.usuarioSafeTrace, QStringLiteral("sj-safetrace"));
    EXPECT_EQ(s.senhaSafeTrace, QStringLiteral("s3nh4-safe"));
    EXPECT_EQ(s.destinatarioSafeTrace, QStringLiteral("Frigorífico São Joaquim"));
    EXPECT_EQ(s.idAutoTextoSafeTrace, 42);
}

TEST_F(IntegracaoParametros, NullSettingsReadAsOffEmptyOrAbsent)
{
    const QVariant nulo;
    // The row exists but all its 16 settings are null. That is a different case from a company
    // without a row, which raises.
    parametros(2, QVariantList(16, nulo));
    // The query itself answers 0 for a null INTEGRA_SAFE_TRACE.
    zorva::data::Query q(db);
    q.setSql(SqlConfiguracaoSafeTrace());
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(2);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("INTEGRA_SAFE_TRACE")).value(), QVariant(0LL));

    const ConfiguracaoSafeTrace s = lerConfiguracaoSafeTrace(db, 2);
    EXPECT_FALSE(s.integraSafeTrace);
    EXPECT_TRUE(s.hostSafeTrace.isEmpty() && s.senhaSafeTrace.isEmpty() && s.destinatarioSafeTrace.isEmpty());
    // The optional keeps a missing id apart from an id of 0, unlike the switch above, where null
    // and 0 both mean off.
    EXPECT_EQ(s.idAutoTextoSafeTrace, std::nullopt);
    const ConfiguracaoMonitoramento m = lerConfiguracaoMonitoramento(db, 2);
    EXPECT_FALSE(m.utilizaMonitoramentoViagem);
    EXPECT_EQ(m.codigoCancelamento, std::nullopt);
    EXPECT_EQ(m.tipoMonitoramento, std::nullopt);
    EXPECT_EQ(m.layoutIntegracao, std::nullopt);
}

TEST_F(IntegracaoParametros, ACompanyWithoutARowGetsAMessageNamingIt)
{
    EXPECT_EQ(failureOf([&] { lerConfiguracaoMonitoramento(db, 2); }),
              QStringLiteral("ATENÇÃO! A empresa 2 não possui parâmetros de integração com o monitoramento de viagens "
                             "(ZORVA_VEN.PARAMETROS). Por favor verifique."));
    EXPECT_EQ(failureOf([&] { lerConfiguracaoSafeTrace(db, 2); }),
              QStringLiteral("ATENÇÃO! A empresa 2 não possui parâmetros de integração com o SafeTrace "
                             "(ZORVA_VEN.PARAMETROS). Por favor verifique."));
}

TEST_F(IntegracaoParametros, ACustomerTakesPartByItsOwnFlagOrItsHeadOffices)
{
    const QVariant nulo;
    // Each row gives a customer, its own CNPJ, its head office's CNPJ, its flag and the expected
    // answer. Customer 12 has a null flag but takes part, because it names the same head office as
    // the flagged customer 11. Customer 40 does not: 41 names 40's CNPJ as head office, but 40
    // itself names another one.
    const struct {
        qint64 cliente;
        QVariant cnpj;
        QVariant matriz;
        QVariant ativo;
        bool participa;
    } clientes[] = {
        // Its own flag, without any CNPJ.
        {1, nulo, nulo, 1, true},
        // A head office without CNPJ of its own (only the branch is flagged)
        // takes part, and so does a sibling branch.
        {10, "11111111000100", nulo, 0, true},
        {11, "11111111000270", "11111111000100", 1, true},
        {12, "11111111000350", "11111111000100", nulo, true},
        // A branch of a flagged head office.
        {20, "22222222000100", nulo, 1, true},
        {21, "22222222000280", "22222222000100", 0, true},
        // No flag anywhere in the group; another group is flagged.
        {30, "33333333000100", nulo, 0, false},
        {31, "33333333000290", "33333333000100", nulo, false},
        // A customer's own CNPJ does not match another's head-office CNPJ
        // when it names a head office of its own.
        {40, "44444444000100", "55555555000100", 0, false},
        {41, "66666666000100", "44444444000100", 1, true},
        // Empty texts are no CNPJ: customers without one form no group.
        {50, "", "", 0, false},
        {51, "", nulo, 1, true},
        {52, nulo, "", 0, false},
    };
    // All customers are inserted before the first question, since an answer can depend on a later
    // row: customer 10 takes part only because of customer 11.
    for (const auto &c : clientes)
        exec(QStringLiteral("INSERT INTO zorva_fin.cliente (codigo_cliente, razao_social, cnpj, cnpj_matriz,"
                            " ativo_safe_trace) VALUES (?, ?, ?, ?, ?)"),
             {c.cliente, QStringLiteral("Cliente %1").arg(c.cliente), c.cnpj, c.matriz, c.ativo});
    for (const auto &c : clientes)
        EXPECT_EQ(clienteParticipaSafeTrace(db, c.cliente), c.participa) << c.cliente;
    // A customer that does not exist gives false and raises nothing.
    EXPECT_FALSE(clienteParticipaSafeTrace(db, 999));
}

TEST_F(IntegracaoParametros, ThePasswordNeverShowsInADebugPrintOrAFailure)
{
    // One recognisable text stands for the password, so that a single search finds it wherever a
    // printout or a message might repeat it.
    const QString canario = QStringLiteral("CANARIO-8f3a91");
    const QVariant nulo;
    // The password also stands inside the address path, as a careless
    // setting might have it.
    parametros(2, {1, "https://ravex.example", "/Service.asmx?senha=" + canario, "frigorifico", canario, nulo, 7, nulo,
                   nulo, 1, "https://safetrace.example", "/x/" + canario, "sj", canario, nulo, nulo});
    const QString monitoramento = debugText(lerConfiguracaoMonitoramento(db, 2));
    const QString safeTrace = debugText(lerConfiguracaoSafeTrace(db, 2));
    // The password's own field prints as three asterisks, and the same text inside the address is
    // replaced too, while the rest of the address stays readable. Null settings print as null,
    // without quotes.
    EXPECT_EQ(monitoramento,
              QStringLiteral("ConfiguracaoMonitoramento(utiliza_monitoramento_viagem=1, "
                             "web_service_host=\"https://ravex.example\", web_service_url=\"/Service.asmx?senha=***\", "
                             "web_service_usuario=\"frigorifico\", web_service_senha=***, caminho_exportacao_xml=null, "
                             "codigo_cancelamento=7, tipo_monitoramento=null, layout_integracao=null)"));
    EXPECT_EQ(safeTrace, QStringLiteral("ConfiguracaoSafeTrace(INTEGRA_SAFE_TRACE=1, "
                                        "HOST_SAFE_TRACE=\"https://safetrace.example\", URL_SAFE_TRACE=\"/x/***\", "
                                        "USUARIO_SAFE_TRACE=\"sj\", SENHA_SAFE_TRACE=***, "
                                        "DESTINATARIO_SAFE_TRACE=null, ID_AUTO_TEXTO_SAFE_TRACE=null)"));

    // Failed reads next to the row that holds it.
    QStringList falhas{failureOf([&] { lerConfiguracaoMonitoramento(db, 3); }),
                       failureOf([&] { lerConfiguracaoSafeTrace(db, 3); })};
    // Without their SQL texts the units cannot read, which gives a second kind of failure even
    // though company 2 has its row.
    U_IntegracaoSafeTrace_Shutdown();
    U_IntegracaoMonitoramento_Shutdown();
    falhas << failureOf([&] { lerConfiguracaoMonitoramento(db, 2); })
           << failureOf([&] { lerConfiguracaoSafeTrace(db, 2); })
           << failureOf([&] { clienteParticipaSafeTrace(db, 2); });
    // Started again so that the shut-downs in TearDown have start-ups to match.
    U_IntegracaoMonitoramento_Startup();
    U_IntegracaoSafeTrace_Startup();
    for (const QString &falha : falhas) {
        // An empty text would mean that the read succeeded, and the search for the password would
        // then pass without testing anything.
        EXPECT_FALSE(falha.isEmpty());
        EXPECT_FALSE(falha.contains(canario)) << falha.toStdString();
    }
    // Entries 0 and 1 come from the missing rows, so entry 2 is the first read after the
    // shut-down; its message names the unit.
    EXPECT_TRUE(falhas.at(2).contains(QStringLiteral("U_IntegracaoMonitoramento"))) << falhas.at(2).toStdString();
}

} // namespace
