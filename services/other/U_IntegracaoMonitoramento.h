#pragma once

#include <QString>

#include <optional>

class QDebug;

namespace zorva::data {
class Database;
}

namespace zorva::services {

// The trip-monitoring export. It has no routine and no window of its own:
// it holds the text of the query that reads a company's trip-monitoring
// settings, with which a caller of the trip-monitoring binding
// (WSIntegracaoRavex) finds the service's address, login and password.

// A company's trip-monitoring settings: its row of ZORVA_VEN.PARAMETROS.
// How host and path become the binding's endpoint address, and what the
// three codes select, is the caller's business.
struct ConfiguracaoMonitoramento
{
    bool utilizaMonitoramentoViagem = false; // 1 in the table; null or 0: not used
    QString webServiceHost;                  // the host part of the service's address
    QString webServiceUrl;                   // the address path
    QString webServiceUsuario;               // the service login
    QString webServiceSenha;                 // the service password: a secret
    QString caminhoExportacaoXml;            // a folder for exported XML files
    std::optional<qint64> codigoCancelamento;
    std::optional<qint64> tipoMonitoramento;
    std::optional<qint64> layoutIntegracao;
};

// Every setting by its column name; the password shows as the redaction
// mark, and so does any copy of it inside another setting (a password of
// four characters or more: a shorter one would blank out ordinary words).
QDebug operator<<(QDebug debug, const ConfiguracaoMonitoramento &configuracao);

// The unit's string constant: the settings query, one row by parameter
// :codigo_empresa, its nine columns in the order of the struct above. It
// holds its text from the unit's first start-up to its last shut-down and
// is empty outside them.
const QString &SqlConfiguracaoMonitoramento();

// The unit's start-up counts it in (the first one gives the constant its
// text); its shut-down counts it out and, on the last one, releases the
// constant. A shut-down without a start-up does nothing.
void U_IntegracaoMonitoramento_Startup();
void U_IntegracaoMonitoramento_Shutdown();

// The trip-monitoring settings of company `empresa`, read on `db`. A
// company without a row raises DataError naming the company; so does a
// read while the unit is not started. Texts of a failure never carry the
// password.
ConfiguracaoMonitoramento lerConfiguracaoMonitoramento(zorva::data::Database &db, qint64 empresa);

} // namespace zorva::services
