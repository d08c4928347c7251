#pragma once

#include <QString>
#include <QStringList>
#include <QList>
#include <QPair>
#include <QVariant>

#include <data/FieldType.h>

namespace zorva::data {
class Dataset;
class Query;
class Dialect;
class Field;
} // namespace zorva::data

// The query-text convention of the framework's rewriting windows. A text
// that a search, a filter or a column-title sort may rewrite carries two
// comment lines, "/* Clausula WHERE */" and "/* Clausula ORDER BY */":
// before the first comes the fixed SELECT, between them the WHERE lines of a
// search or filter, from the second on at most one ORDER BY line.
//
// Everything here works on a list of lines and returns a new list. Typed
// values never enter the text: they come back as bound values for a named
// parameter. A field name enters the text only when it is a field of the
// dataset the text belongs to, quoted by the database's dialect.
namespace MarcadoresSQL {

inline const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The last line holding `marcador` anywhere in it; -1 when there is none.
// A marker on the first line counts as missing.
int LinhaDoMarcador(const QStringList &linhas, const QString &marcador);
inline int LinhaWhere(const QStringList &linhas) { return LinhaDoMarcador(linhas, MarcadorWhere); }
inline int LinhaOrderBy(const QStringList &linhas) { return LinhaDoMarcador(linhas, MarcadorOrderBy); }

// The field of `dataset` named `nome` (without regard to case) as an
// identifier in statement text. Raises the data layer's field-not-found
// error for a name the dataset does not have.
QString CampoQuotado(const zorva::data::Dataset &dataset, const QString &nome,
                     const zorva::data::Dialect &dialeto);

// When a column-title sort adds the WHERE marker line. The browse window
// adds it when the text holds none. The record editor adds it exactly when
// no line held the ORDER BY marker, whether or not the text already holds a
// WHERE marker (so a text with an ORDER BY marker and no WHERE marker stays
// without one, and a text with a WHERE marker and no ORDER BY marker gets a
// second one).
enum class RegraWhere { Navegacao, Editor };

// Column-title sort: the last ORDER BY marker line and everything after it
// go; the WHERE marker line is added as `regra` says; then the ORDER BY
// marker line and "ORDER BY " + the quoted field, followed by " " +
// `direcao` when a direction is given ("ASC" / "DESC").
QStringList OrdenaPor(const QStringList &linhas, const QString &campoQuotado,
                      const QString &direcao = QString(), RegraWhere regra = RegraWhere::Navegacao);

// The case styles of the search dialogs.
enum class Caixa { Maiusculas, Minusculas, Identico };

// A search condition: the predicate text with its one parameter and the
// value bound to it.
struct Predicado {
    QString texto;
    QVariant valor;
};

// The predicate of an operator word of the search dialogs ("Iniciado",
// "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>") for the typed
// value, trimmed, with `:parametro` in place of the value. Raises DataError
// for any other word.
Predicado PredicadoPesquisa(const QString &operador, const QString &valor, const QString &parametro);

// The condition of a search on the column of field `campo` (of class
// `tipo`), as the search dialogs and the import list build it: the column
// expression, the predicate of the operator word with `:parametro`, and the
// value bound to it. The typed value is trimmed. A comparison ("=", "<",
// "<=", ">", ">=", "<>") on a number or date column compares values,
// whatever the case option: the text is read as a number (decimal comma)
// or a date (dd/mm/yyyy, by day unless a time is typed), and a text that
// does not read raises the conversion error. Patterns ("Iniciado",
// "Finalizado", "Contendo") and every operator on a text column work on the
// column's text in the case option's case; a pattern treats only % and _
// as wildcards on every backend. A typed control character is refused
// (ValorDePesquisa).
Predicado CondicaoPesquisa(const QString &campo, zorva::data::FieldType tipo, const QString &operador,
                           const QString &valor, Caixa caixa, const zorva::data::Dialect &dialeto,
                           const QString &parametro);

// A search's WHERE line and its bound value: "WHERE " + the condition on
// the column of `campo` (CondicaoPesquisa).
Predicado LinhaPesquisa(const zorva::data::Field &campo, const QString &operador, const QString &valor,
                        Caixa caixa, const zorva::data::Dialect &dialeto, const QString &parametro);

// A typed search text, trimmed. A control character (a NUL, a line break
// or tab inside it) would cut or break the pattern on some backend: it is
// refused with DataError "'…' não é um valor válido …".
QString ValorDePesquisa(const QString &valor);

// Puts `linhaWhere` into the WHERE section: the old section (the WHERE
// marker line up to the ORDER BY marker line) is replaced by the marker
// line and `linhaWhere`. Without a WHERE marker both go before the ORDER BY
// marker line, or at the end.
QStringList TrocaWhere(const QStringList &linhas, const QString &linhaWhere);

// One criterion of the criteria filter: connector "E" / "OU" (ignored on
// the first), a field of the filtered dataset, one of the twelve operator
// words ("CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL",
// "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO") and
// its values.
struct Criterio {
    QString conector;
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// The criteria filter's rewrite of a text. `linhas` is the text without its
// ORDER BY part (moved to `linhasOrderBy`) and with the WHERE section
// replaced by the criteria lines; `valores` holds each criterion parameter
// with its bound value. A value of a date field that does not read as a
// date gives DataInvalida (at once); a number or list item that does not
// read as its field's kind, or a value holding a control character, gives
// CriterioInvalido.
struct TextoFiltro {
    enum Erro { Nenhum, DataInvalida, CriterioInvalido };
    Erro erro = Nenhum;
    bool temCriterios = false;
    QStringList linhas;
    QStringList linhasOrderBy;
    QList<QPair<QString, QVariant>> valores;

    QStringList texto() const { return linhas + linhasOrderBy; }
    // The test run's text: the filtered text that returns no row.
    QStringList textoTeste() const;
};

// Criterion parameters get names that neither the remaining text nor
// `parametrosExistentes` use.
// Raises the data layer's field-not-found error for a criterion on a field
// that `dataset` does not have, except under "DENTRO" and "NULO", which give
// CriterioInvalido; DataError for an unknown operator word.
TextoFiltro MontaFiltro(const QStringList &linhas, const QList<Criterio> &criterios,
                        const zorva::data::Dataset &dataset, const zorva::data::Dialect &dialeto,
                        const QStringList &parametrosExistentes);

// The operator words of the criteria filter, as its operator box lists them.
QStringList OperadoresFiltro();

// The text of a search dialog around a caller's SELECT: "SELECT * FROM (",
// the SELECT, ") T", the WHERE and ORDER BY marker lines, and, with an
// order field, "ORDER BY " + the quoted field.
QStringList TextoPesquisa(const QString &sql, const QString &campoOrdemQuotado = QString());
// The multi-select dialog's form: "SELECT T.*  FROM (", the SELECT, ") T ",
// the two marker lines.
QStringList TextoPesquisaReport(const QString &sql);

// Sorts a query by one of its fields: rewrites its ORDER BY section (see
// OrdenaPor; a name the query does not have is refused) and opens it again.
// The hourglass shows meanwhile.
void OrdenaQuery(zorva::data::Query &query, const QString &campo, const QString &direcao = QString(),
                 RegraWhere regra = RegraWhere::Navegacao);

// A search on a query whose text follows the convention: its WHERE section
// becomes the search line on field `campo`, the typed value is bound to a
// parameter that the rest of the text does not use, and the query opens
// again. `linhasFinais` go at the end of the text. The hourglass shows
// meanwhile.
void PesquisaQuery(zorva::data::Query &query, const QString &campo, const QString &operador,
                   const QString &valor, Caixa caixa, const QStringList &linhasFinais = {});

// The older search dialog's matching modes.
enum class ModoPalavra { Conteudo, IniciadoPor, FinalizadoPor };
// The value of its WordSearch parameter: the word trimmed, in upper case,
// with the wildcards of the mode; a control character is refused
// (ValorDePesquisa).
QString ValorPalavra(ModoPalavra modo, const QString &palavra);

// The older dialogs' column sort over a whole text `texto` (lines joined,
// each ended by a line break): the text is cut at its first "where" and its
// first "order by" (without regard to case) and rebuilt with " order by " +
// the quoted field and " ASC /* ORDER ASC */", or " DESC /* ORDER DESC */"
// when it was already sorted ascending by that field.
QString OrdenaTextoPorColuna(const QString &texto, const QString &campoQuotado);

// A parameter name built on `base` that none of `existentes` has
// (compared without regard to case).
QString NomeParametroLivre(const QString &base, const QStringList &existentes);

} // namespace MarcadoresSQL
