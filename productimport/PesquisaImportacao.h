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

// A field of the list that a criterion may name, with its class (a number
// or a date is compared as the database's text of it).
struct CampoLista {
    QString nome;
    data::FieldType tipo = data::FieldType::String;
};

// A criterion's comparison: what goes into the statement (an operator) and
// the value bound to it.
struct Condicao {
    QString operador;
    QString valor;
};

// The comparison for an operator of the list's operator box and a typed
// value (trimmed): "Contendo", "Iniciado" and "Finalizado" are LIKE with the
// wildcards around the value, the six comparison signs stand for themselves.
// Raises DataError for any other operator.
Condicao MontaCondicao(const QString &operador, const QString &valor);

// Name of the criterion's parameter in the list text.
inline constexpr char kParametroConteudo[] = "CONTEUDO";

// Makes `mainTable`'s text the stored list text (trimmed) with the criterion
// on the chosen field and the order by key, and binds the company, status
// and criterion values. The field must be one of `campos` (the list's own
// fields); it is written quoted by the database's dialect, the typed value
// only ever bound. Raises DataError for a field outside the list.
void MontaPesquisa(data::Query &mainTable, const QStringList &sqlAntiga, const QList<CampoLista> &campos,
                   const FiltroImportacao &filtro);

} // namespace zorva::productimport
