#pragma once

#include <vector>

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zorva::data {
class Dataset;
}

// The global routines every window and routine of the library uses for small
// database questions. Each database routine runs one statement in a query of
// its own on "Data_Base" and frees it when done, also on failure; none of
// them starts or ends a transaction unless it says so.

// A company's name in upper case; "<Todas>" for a code of zero or less (no
// statement runs); an empty text when there is no such company.
QString NomeDaEmpresa(double Codigo);

// The current company's logo, or a null image when there is none. Every
// failure on the way gives a null image.
QImage LogotipoEmpresa();

// The database user of the session (the login, also after a role change).
QString UsuarioBanco();

// One field of the first row of `Tabela` whose `CampoChave` equals the text
// of `Valor`, with an optional extra condition; Null without a row. Table,
// field, key and condition are the caller's own constants, never user input.
QVariant BuscaCampo(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                    const QString &Condicao, const QVariant &Valor);

// The session's current company as a whole number (0 when none is set).
QVariant EmpresaAtual();

// The next value of a sequence ("SCHEMA.SQ_NAME"). A sequence that does not
// exist fails with "Sequence <name> não existe!"; any other failure keeps
// the database's own message.
double ProximoSequencial(const QString &Sequencia);
// The next Quantidade values of a sequence, drawn in one statement, in the
// order ProximoSequencial would give them; fails as it does.
std::vector<qint64> ProximosSequenciais(const QString &Sequencia, qint64 Quantidade);

// The database server's date and time.
QDateTime DataServidor();

// Whether the current record of an open dataset was changed while editing
// (or filled while inserting); blob fields count when their content changed.
bool RegistroAlterado(const zorva::data::Dataset *Query);

// Reads the session's hand-over rows (names beginning with "*BDE*", in
// n_value order) into one "name=value" entry each (the prefix removed) and
// deletes them, in one statement. On any failure `Texto` is left unchanged
// and no row is deleted. A value keeps its line breaks inside its own entry.
void ParametrosSessaoBDE(QStringList &Texto);

// `SeVerdadeiro` when `Condicao` converts to true, else `SeFalso`; a value
// that does not convert to a Boolean raises the variant conversion error.
QVariant IIfVariante(const QVariant &Condicao, const QVariant &SeVerdadeiro, const QVariant &SeFalso);
