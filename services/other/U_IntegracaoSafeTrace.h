#pragma once

#include <QString>

#include <optional>

class QDebug;

namespace zorva::data {
class Database;
}

namespace zorva::services {

// The meat-traceability export. It has no routine and no window of its
// own: it holds the texts of the query that reads a company's SafeTrace
// settings and of the query that tells whether a customer takes part, with
// which a caller of the meat-traceability binding (WSIntegracaoSafeTrace)
// finds the service's address, login and password.

// A company's SafeTrace settings: its row of ZORVA_VEN.PARAMETROS. How host
// and path become the binding's endpoint address, and what the automatic
// text identifier selects, is the caller's business.
struct ConfiguracaoSafeTrace
{
    bool integraSafeTrace = false;           // INTEGRA_SAFE_TRACE = 1; null counts as 0
    QString hostSafeTrace;                   // the host part of the service's address
    QString urlSafeTrace;                    // the address path
    QString usuarioSafeTrace;                // the service login
    QString senhaSafeTrace;                  // the service password: a secret
    QString destinatarioSafeTrace;           // the recipient of the integration
    std::optional<qint64> idAutoTextoSafeTrace;
};

// Every setting by its column name; the password shows as the redaction
// mark, and so does any copy of it inside another setting (a password of
// four characters or more: a shorter one would blank out ordinary words).
QDebug operator<<(QDebug debug, const ConfiguracaoSafeTrace &configuracao);

// The unit's string constants, each holding its text from the unit's first
// start-up to its last shut-down and empty outside them:
// - the settings query, one row by parameter :CODIGO_EMPRESA, its seven
//   columns in the order of the struct above;
// - the participation query, by parameter :CODIGO_CLIENTE: a count above
//   zero when the customer of ZORVA_FIN.CLIENTE takes part (see
//   clienteParticipaSafeTrace).
const QString &SqlConfiguracaoSafeTrace();
const QString &SqlClienteParticipaSafeTrace();

// The unit's start-up counts it in (the first one gives the constants
// their texts); its shut-down counts it out and, on the last one, releases
// the constants. A shut-down without a start-up does nothing.
void U_IntegracaoSafeTrace_Startup();
void U_IntegracaoSafeTrace_Shutdown();

// The SafeTrace settings of company `empresa`, read on `db`. A company
// without a row raises DataError naming the company; so does a read while
// the unit is not started. Texts of a failure never carry the password.
ConfiguracaoSafeTrace lerConfiguracaoSafeTrace(zorva::data::Database &db, qint64 empresa);

// Whether customer `cliente` takes part in the meat-traceability export: it
// carries ATIVO_SAFE_TRACE = 1, or another customer of its head office does.
// A customer's head office is its head-office CNPJ, or its own CNPJ where it
// names none; a customer without either takes part only by its own flag.
// An empty text counts as no CNPJ. A customer that does not exist takes no
// part.
bool clienteParticipaSafeTrace(zorva::data::Database &db, qint64 cliente);

} // namespace zorva::services
