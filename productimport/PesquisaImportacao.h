#pragma once

#include <data/FieldType.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace zorva::data {
class Query;
}

namespace zorva::productimport {

// The list window's filters.
struct FiltroImportacao {
    qlonglong empresa = 0; // 0 ("< Todas >"): every company the user may work with
    bool pendentes = false;
    bool importados = false;
    bool divergentes = false;
    bool cancelados = false;
    QString campo;    // field of the chosen grid column
    QString operador; // "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"
    QString conteudo; // typed text; blank: no criterion
};

// A field of the list that a criterion may name, with its class (numbers
// and dates are compared as values, or searched by pattern through their
// text).
struct CampoLista {
    QString nome;
    data::FieldType tipo = data::FieldType::String;
};

// Name of the criterion's parameter in the list text.
inline constexpr char kParametroConteudo[] = "CONTEUDO";

// Makes `mainTable`'s text the stored list text (trimmed) with the criterion
// on the chosen field and the order by key, and binds the company, status
// and criterion values (its range of keys to every import). The criterion
// is the search dialogs' condition in upper case
// (MarcadoresSQL::CondicaoPesquisa): patterns and text columns
// compare upper-cased text, comparisons on a number or date column compare
// values. The field must be one of `campos` (the list's own fields); it is
// written quoted by the database's dialect, the typed value only ever
// bound. Raises DataError, leaving `mainTable` as it was, for a field
// outside the list, an unknown operator, a number or date that does not
// read, or a control character in the typed text.
void MontaPesquisa(data::Query &mainTable, const QStringList &sqlAntiga, const QList<CampoLista> &campos,
                   const FiltroImportacao &filtro);

// Makes `consulta`'s text the stored list text and binds its range of keys
// to one import, of whatever company (the user may work with) and status,
// to read its rows again as the list shows them at the cost of its own
// items.
void MontaReleitura(data::Query &consulta, const QStringList &sqlAntiga, qlonglong idImportacaoProduto);

} // namespace zorva::productimport
