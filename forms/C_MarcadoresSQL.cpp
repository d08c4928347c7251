/*
 * Rewrites the text of a query to sort, search or filter it, guided by marker lines that show
 * where its WHERE and ORDER BY sections begin. Most text functions take lines and return new ones;
 * OrdenaQuery and PesquisaQuery apply such a result to a live query and reopen it. Typed values
 * travel as parameters, under a name that NomeParametroLivre finds unused, while column names go
 * into the text quoted. Two operator tables, one for searches and one for the criteria filter,
 * turn words into SQL operators and wildcards. OrdenaTextoPorColuna stands apart: it looks for the
 * SQL words themselves in one plain string.
 */
#include "C_MarcadoresSQL.h"

#include <core/Citacao.h>
#include <data/DataError.h>
#include <data/Database.h>
#include <data/Dataset.h>
#include <data/Dialect.h>
#include <data/Field.h>
#include <data/FormatFloat.h>
#include <data/Query.h>
#include <ui/WaitCursor.h>

#include <QRegularExpression>

using namespace zorva::data;

namespace MarcadoresSQL {

namespace {

// Operator words of the search dialogs: the statement operator and how the
// value is wrapped in wildcards.
struct OperadorPesquisa {
    const char *palavra;
    const char *sql;
    const char *antes;
    const char *depois;
};

constexpr OperadorPesquisa operadoresPesquisa[] = {
    {"Iniciado", "LIKE", "", "%"},
    {"Finalizado", "LIKE", "%", ""},
    {"Contendo", "LIKE", "%", "%"},
    {"=", "=", "", ""},
    {"<", "<", "", ""},
    {"<=", "<=", "", ""},
    {">", ">", "", ""},
    {">=", ">=", "", ""},
    {"<>", "<>", "", ""},
};

// Operator words of the criteria filter, in the order the operator box
// lists them, with the statement operator and the shape of the value part.
enum class FormaValor { Um, Lista, Dois, Nenhum };

struct OperadorFiltro {
    const char *palavra;
    const char *sql;
    // Um reads the first value, Dois reads both, Lista splits the first at its commas, and Nenhum
    // binds no value.
    FormaValor forma;
    const char *antes;
    const char *depois;
};

constexpr OperadorFiltro operadoresFiltro[] = {
    {"CONTENDO", "LIKE", FormaValor::Um, "%", "%"},
    {"DENTRO", "IN", FormaValor::Lista, "", ""},
    {"DIFERENTE", "<>", FormaValor::Um, "", ""},
    {"ENTRE", "BETWEEN", FormaValor::Dois, "", ""},
    {"FINALIZADO", "LIKE", FormaValor::Um, "%", ""},
    {"IGUAL", "=", FormaValor::Um, "", ""},
    {"INICIADO", "LIKE", FormaValor::Um, "", "%"},
    {"MAIOR", ">", FormaValor::Um, "", ""},
    {"MAIOR IGUAL", ">=", FormaValor::Um, "", ""},
    {"MENOR", "<", FormaValor::Um, "", ""},
    {"MENOR IGUAL", "<=", FormaValor::Um, "", ""},
    {"NULO", "IS NULL", FormaValor::Nenhum, "", ""},
};

// Spaces around the word are ignored but its case counts. An unknown word raises DataError instead
// of setting the erro of a TextoFiltro.
const OperadorFiltro &operadorFiltro(const QString &palavra)
{
    const QString p = palavra.trimmed();
    for (const OperadorFiltro &op : operadoresFiltro) {
        if (p == QLatin1String(op.palavra))
            return op;
    }
    throw DataError(QStringLiteral("Operador de filtro inválido: '%1'").arg(p));
}

// A bad date is kept apart from other unreadable values so that the caller can show the expected
// date format.
enum class Leitura { Lido, DataInvalida, Invalido };

// A criterion value by the kind of its field: text as is, a date in the
// short date format at midnight, anything else a number written with a
// point before the decimals.
Leitura leValor(const Field &campo, const QString &texto, QVariant *valor)
{
    if (zorva::core::caractereDeControle(texto))
        return Leitura::Invalido;
    const FieldType tipo = campo.dataType();
    if (tipo == FieldType::String || tipo == FieldType::Memo) {
        *valor = texto;
        return Leitura::Lido;
    }
    if (tipo == FieldType::DateTime || tipo == FieldType::Date) {
        try {
            const QDateTime lido = textToDateTime(texto);
            if (!lido.isValid())
                return Leitura::DataInvalida;
            *valor = QDateTime(lido.date(), QTime(0, 0));
            return Leitura::Lido;
        } catch (const DataError &) {
            return Leitura::DataInvalida;
        }
    }
    // Accepts "12", "12.", ".5" and "-3.25"; refuses an empty text, "1,5" and "1e3".
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!numero.match(texto).hasMatch())
        return Leitura::Invalido;
    bool inteiro = false;
    // Whole numbers stay integers and do not pass through a double. "12" gives 12; "12.5", or a
    // whole number too large for 64 bits, fails this conversion and is read as a double.
    const qlonglong n = texto.toLongLong(&inteiro);
    *valor = inteiro ? QVariant(n) : QVariant(texto.toDouble());
    return Leitura::Lido;
}

// One item of a DENTRO list: trimmed, one pair of enclosing quotes removed.
QString itemDaLista(const QString &parte)
{
    QString item = parte.trimmed();
    // The size test keeps a single quote character from counting as both ends: "'a'" gives a, "''"
    // gives an empty text, and "'" stays as it is.
    if (item.size() >= 2 && item.startsWith(u'\'') && item.endsWith(u'\''))
        item = item.mid(1, item.size() - 2);
    return item;
}

} // namespace

int LinhaDoMarcador(const QStringList &linhas, const QString &marcador)
{
    for (int i = int(linhas.size()) - 1; i >= 1; --i) {
        if (linhas.at(i).contains(marcador))
            return i;
    }
    return -1;
}

// The name that gets quoted is the one the dataset's field reports, not the caller's spelling.
QString CampoQuotado(const Dataset &dataset, const QString &nome, const Dialect &dialeto)
{
    return dialeto.quoteIdentifier(dataset.fieldByName(nome.trimmed()).fieldName());
}

// Everything from the ORDER BY marker down is dropped before the new lines are added, so repeated
// sorting replaces the order instead of stacking it. With Navegacao, a text of one SELECT line
// becomes four: the SELECT, the WHERE marker, the ORDER BY marker and the ORDER BY line.
QStringList OrdenaPor(const QStringList &linhas, const QString &campoQuotado, const QString &direcao,
                      RegraWhere regra)
{
    QStringList texto = linhas;
    const int orderBy = LinhaOrderBy(texto);
    if (orderBy >= 0)
        texto.erase(texto.begin() + orderBy, texto.end());
    // Editor decides by the ORDER BY marker alone and the other rule by the WHERE marker.
    // LinhaWhere runs after the erase, so it sees just the lines that stay.
    const bool acrescentaWhere = regra == RegraWhere::Editor ? orderBy < 0 : LinhaWhere(texto) < 0;
    if (acrescentaWhere)
        texto << MarcadorWhere;
    texto << MarcadorOrderBy;
    QString linha = QStringLiteral("ORDER BY ") + campoQuotado;
    if (!direcao.isEmpty())
        linha += u' ' + direcao;
    texto << linha;
    return texto;
}

namespace {

const OperadorPesquisa &operadorPesquisa(const QString &operador)
{
    for (const OperadorPesquisa &op : operadoresPesquisa) {
        if (operador == QLatin1String(op.palavra))
            return op;
    }
    throw DataError(QStringLiteral("Operador de pesquisa inválido: '%1'").arg(operador));
}

// Compares the characters, since equal literals need not share one address.
bool ehPadrao(const char *sql)
{
    return qstrcmp(sql, "LIKE") == 0;
}

// A typed number or date as a value of the column's kind (decimal comma,
// dd/mm/yyyy); raises the conversion error for a text that does not read.
QVariant valorTipado(FieldType tipo, const QString &texto)
{
    if (isDateTimeType(tipo))
        return textToDateTime(texto);
    const double numero = textToFloat(texto);
    // A whole number typed for an integer column is bound as an integer. A fraction stays a
    // double: "12" gives 12, while "12,5" gives 12.5 and can still be compared with the column.
    if (tipo == FieldType::Integer && numero == double(qlonglong(numero)))
        return qlonglong(numero);
    return numero;
}

// Columns whose comparisons read the typed text as a value. A time of day
// alone has no typed form here: it is searched through its text.
bool comparaValores(FieldType tipo)
{
    return isNumeric(tipo) || tipo == FieldType::Date || tipo == FieldType::DateTime;
}

} // namespace

// Trims first, so control characters that count as space at either end are gone before the check;
// those left inside the text raise DataError. An empty text passes.
QString ValorDePesquisa(const QString &valor)
{
    const QString texto = valor.trimmed();
    if (zorva::core::caractereDeControle(texto))
        throw DataError(QStringLiteral("'%1' não é um valor válido").arg(zorva::core::citarVisivel(texto))
                        + zorva::core::avisoDeControle(texto));
    return texto;
}

// Gives the operator with its parameter, and the value with its wildcards: "Contendo" with " ana "
// and parameter P gives "LIKE :P" and "%ana%". The column is left to the caller.
Predicado PredicadoPesquisa(const QString &operador, const QString &valor, const QString &parametro)
{
    const OperadorPesquisa &op = operadorPesquisa(operador);
    return {QLatin1String(op.sql) + QStringLiteral(" :") + parametro,
            QLatin1String(op.antes) + valor.trimmed() + QLatin1String(op.depois)};
}

Predicado CondicaoPesquisa(const QString &campo, FieldType tipo, const QString &operador, const QString &valor,
                           Caixa caixa, const Dialect &dialeto, const QString &parametro)
{
    const OperadorPesquisa &op = operadorPesquisa(operador);
    const QString texto = ValorDePesquisa(valor);
    const bool padrao = ehPadrao(op.sql);
    QString coluna = dialeto.quoteIdentifier(campo);

    // Comparisons compare numbers as numbers and dates as dates, whatever
    // the case option: a case function would turn them into text, where
    // "95" > "800" and "05/03/2026" > "01/01/2027".
    if (comparaValores(tipo) && !padrao) {
        QVariant tipado = valorTipado(tipo, texto);
        // A date typed without a time stands for its whole day, as the
        // column's text "dd/mm/yyyy" did for "=".
        if (tipo == FieldType::DateTime && !texto.contains(u':')) {
            // Both sides are brought to midnight. A row of 05/03/2026 14:30 thus answers "=" and
            // "<=" for "05/03/2026", but not ">". With a time typed, the column is compared as it
            // is.
            coluna = dialeto.dayStartExpression(coluna);
            tipado = QDateTime(tipado.toDateTime().date(), QTime(0, 0));
        }
        // Just the text of the predicate is used here; the value bound is the typed one, not the
        // string.
        return {coluna + u' ' + PredicadoPesquisa(operador, texto, parametro).texto, tipado};
    }
    // Patterns and case functions work on the column's text.
    if (isNumeric(tipo))
        coluna = dialeto.numberTextExpression(coluna);
    else if (isDateTimeType(tipo))
        coluna = dialeto.dateTextExpression(coluna);

    QString procurado = texto;
    // Column and searched text get the same case. Folding one side alone would lose matches.
    switch (caixa) {
    case Caixa::Maiusculas:
        coluna = QStringLiteral("Upper(") + coluna + u')';
        procurado = procurado.toUpper();
        break;
    case Caixa::Minusculas:
        coluna = QStringLiteral("Lower(") + coluna + u')';
        procurado = procurado.toLower();
        break;
    case Caixa::Identico:
        break;
    }
    Predicado predicado = PredicadoPesquisa(operador, procurado, parametro);
    predicado.texto = coluna + u' ' + predicado.texto;
    // Added last, because the clause belongs right after the pattern's parameter.
    if (padrao)
        predicado.texto += dialeto.likeEscapeClause();
    return predicado;
}

Predicado LinhaPesquisa(const Field &campo, const QString &operador, const QString &valor, Caixa caixa,
                        const Dialect &dialeto, const QString &parametro)
{
    Predicado predicado =
        CondicaoPesquisa(campo.fieldName(), campo.dataType(), operador, valor, caixa, dialeto, parametro);
    predicado.texto.prepend(QStringLiteral("WHERE "));
    return predicado;
}

QStringList TrocaWhere(const QStringList &linhas, const QString &linhaWhere)
{
    QStringList texto = linhas;
    int where = LinhaWhere(texto);
    const int orderBy = LinhaOrderBy(texto);
    if (where >= 0) {
        const int fim = orderBy > where ? orderBy : int(texto.size());
        texto.erase(texto.begin() + where, texto.begin() + fim);
    } else {
        where = orderBy >= 0 ? orderBy : int(texto.size());
    }
    texto.insert(where, MarcadorWhere);
    texto.insert(where + 1, linhaWhere);
    return texto;
}

// The test condition joins with AND once the criteria have opened a WHERE, and opens its own
// otherwise. The ORDER BY lines are left out.
QStringList TextoFiltro::textoTeste() const
{
    return linhas + QStringList{temCriterios ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0")};
}

// Read from the table that operadorFiltro searches, so each word given out is one it accepts.
QStringList OperadoresFiltro()
{
    QStringList palavras;
    for (const OperadorFiltro &op : operadoresFiltro)
        palavras << QLatin1String(op.palavra);
    return palavras;
}

// Cuts off the old WHERE and ORDER BY sections, keeps the latter aside in linhasOrderBy, and adds
// one line per criterion. An empty criteria list therefore removes the old filter and adds none.
// Unreadable values are reported through erro, which the caller must check before running the
// text.
TextoFiltro MontaFiltro(const QStringList &linhas, const QList<Criterio> &criterios, const Dataset &dataset,
                        const Dialect &dialeto, const QStringList &parametrosExistentes)
{
    TextoFiltro filtro;
    filtro.linhas = linhas;
    const int orderBy = LinhaOrderBy(filtro.linhas);
    if (orderBy >= 0) {
        filtro.linhasOrderBy = filtro.linhas.mid(orderBy);
        filtro.linhas.erase(filtro.linhas.begin() + orderBy, filtro.linhas.end());
    }
    const int where = LinhaWhere(filtro.linhas);
    if (where >= 0)
        filtro.linhas.erase(filtro.linhas.begin() + where, filtro.linhas.end());

    // Parameters of the text that stays (the old criteria go with their lines).
    zorva::data::Query restante;
    // A query object that is never opened, used to find the parameter names in the remaining text.
    // Since the old criteria are gone, CRITERIO1 is normally free again on each run.
    restante.setSql(filtro.texto());
    QStringList usados = parametrosExistentes + restante.params().names();
    auto parametro = [&](const QVariant &valor) {
        const QString nome = NomeParametroLivre(QStringLiteral("CRITERIO%1").arg(filtro.valores.size() + 1), usados);
        usados << nome;
        filtro.valores.append({nome, valor});
        return u':' + nome;
    };

    for (const Criterio &criterio : criterios) {
        const OperadorFiltro &op = operadorFiltro(criterio.operador);
        // Only the words that read no value by the field's kind may name a
        // field the query no longer has; they fail like a text that does not run.
        const Field *achado = dataset.findField(criterio.campo.trimmed());
        if (!achado && (op.forma == FormaValor::Lista || op.forma == FormaValor::Nenhum)) {
            filtro.erro = TextoFiltro::CriterioInvalido;
            return filtro;
        }
        const Field &campo = achado ? *achado : dataset.fieldByName(criterio.campo.trimmed());
        QString conector;
        // Empty for the first criterion, because temCriterios is set further down. "OU" gives OR
        // and any other word gives AND. No parentheses are added, so SQL binds AND before OR.
        if (filtro.temCriterios)
            conector = criterio.conector.trimmed() == QLatin1String("OU") ? QStringLiteral("OR") : QStringLiteral("AND");

        QString parteValor;
        // Returns false just for a bad date outside a list, which ends the whole build. Any other
        // unreadable value sets CriterioInvalido, binds an empty value and lets the build go on,
        // so a bad date in a later criterion can still replace that error.
        auto umValor = [&](const QString &texto) {
            QVariant valor;
            switch (leValor(campo, texto, &valor)) {
            case Leitura::Lido:
                break;
            case Leitura::DataInvalida:
                if (op.forma != FormaValor::Lista) {
                    filtro.erro = TextoFiltro::DataInvalida;
                    return false;
                }
                [[fallthrough]];
            case Leitura::Invalido:
                filtro.erro = TextoFiltro::CriterioInvalido;
                break;
            }
            parteValor += parametro(valor);
            return true;
        };
        const QString valor1 = QLatin1String(op.antes) + criterio.valor1.trimmed() + QLatin1String(op.depois);
        switch (op.forma) {
        case FormaValor::Um:
            if (!umValor(valor1))
                return filtro;
            break;
        case FormaValor::Dois:
            if (!umValor(valor1))
                return filtro;
            parteValor += QStringLiteral(" AND ");
            if (!umValor(criterio.valor2.trimmed()))
                return filtro;
            break;
        case FormaValor::Lista: {
            parteValor += u'(';
            // The split comes before quotes are removed, so a comma separates items even between
            // quotes. "1, 2" gives two items and the text "(:CRITERIO1,:CRITERIO2)" when no name
            // is taken; an empty value gives one empty item.
            const QStringList itens = criterio.valor1.trimmed().split(u',');
            for (int i = 0; i < itens.size(); ++i) {
                if (i > 0)
                    parteValor += u',';
                umValor(itemDaLista(itens.at(i)));
            }
            parteValor += u')';
            break;
        }
        case FormaValor::Nenhum:
            break;
        }

        // Marker and WHERE go in once, on separate lines from the criteria. With the marker there,
        // the next run finds this section and cuts it.
        if (!filtro.temCriterios) {
            filtro.linhas << MarcadorWhere << QStringLiteral("WHERE ");
            filtro.temCriterios = true;
        }
        filtro.linhas << conector + QStringLiteral("  ") + dialeto.quoteIdentifier(campo.fieldName()) + u' '
                + QLatin1String(op.sql) + u' ' + parteValor
                + (ehPadrao(op.sql) ? dialeto.likeEscapeClause() : QString());
    }
    return filtro;
}

// The statement becomes a derived table T, so searches and sorts act on its result columns. The
// outer markers come after it, and a search from the end meets them before any inside `sql`.
QStringList TextoPesquisa(const QString &sql, const QString &campoOrdemQuotado)
{
    QStringList texto{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") T"), MarcadorWhere, MarcadorOrderBy};
    if (!campoOrdemQuotado.isEmpty())
        texto << QStringLiteral("ORDER BY ") + campoOrdemQuotado;
    return texto;
}

QStringList TextoPesquisaReport(const QString &sql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), MarcadorWhere, MarcadorOrderBy};
}

// "ana" becomes "ANA%", "%ANA" or "%ANA%" according to the mode.
QString ValorPalavra(ModoPalavra modo, const QString &palavra)
{
    const QString p = ValorDePesquisa(palavra).toUpper();
    switch (modo) {
    case ModoPalavra::IniciadoPor:
        return p + u'%';
    case ModoPalavra::FinalizadoPor:
        return u'%' + p;
    case ModoPalavra::Conteudo:
        break;
    }
    return u'%' + p + u'%';
}

QString OrdenaTextoPorColuna(const QString &texto, const QString &campoQuotado)
{
    static const QString where = QStringLiteral("where");
    static const QString orderBy = QStringLiteral("order by");
    const qsizetype w = texto.indexOf(where, 0, Qt::CaseInsensitive);
    const qsizetype o = texto.indexOf(orderBy, 0, Qt::CaseInsensitive);
    // From the second character after a word to `fim`, without the text's
    // final line break.
    auto depois = [&](qsizetype inicio, qsizetype fim) {
        // A start at or past the end gives an empty part, as when nothing follows the word.
        QString parte = inicio < fim ? texto.mid(inicio, fim - inicio) : QString();
        if (fim == texto.size() && parte.endsWith(u'\n'))
            parte.chop(1);
        return parte;
    };
    QString cabeca = texto;
    QString parteWhere;
    QString parteOrder;
    if (w >= 0) {
        cabeca = texto.left(w);
        parteWhere = depois(w + where.size() + 1, o >= 0 ? o : texto.size());
    }
    if (o >= 0) {
        if (w < 0)
            cabeca = texto.left(o);
        parteOrder = depois(o + orderBy.size() + 1, texto.size());
    }
    // The direction is kept in the text itself: the exact ascending ending written here, comment
    // included, makes the next call write the descending one, and any other ending gives
    // ascending. Changing either literal alone would stop the toggle.
    const QString direcao = texto.contains(QStringLiteral(" order by ") + campoQuotado + QStringLiteral(" ASC /* ORDER ASC */"))
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : QStringLiteral(" ASC /* ORDER ASC */");
    QString novo = cabeca;
    if (!parteWhere.isEmpty())
        novo += QStringLiteral(" where ") + parteWhere.trimmed();
    if (parteOrder != campoQuotado)
        novo += QStringLiteral(" order by ") + campoQuotado + direcao;
    return novo;
}

namespace {

// The dialect needed for quoting comes from the database, so a query without one is refused before
// its text is touched.
zorva::data::Database &bancoDaQuery(const zorva::data::Query &query)
{
    zorva::data::Database *db = query.database();
    if (!db)
        throw DataError(QStringLiteral("Consulta sem banco de dados"));
    return *db;
}

} // namespace

void OrdenaQuery(zorva::data::Query &query, const QString &campo, const QString &direcao, RegraWhere regra)
{
    zorva::ui::WaitCursor ampulheta;
    const QString quotado = CampoQuotado(query, campo, bancoDaQuery(query).dialect());
    query.setSql(OrdenaPor(query.sql(), quotado, direcao, regra));
    query.open();
}

// The condition is built before setSql, so a value that does not convert raises its error while
// the query still has its old text. The parameter is set afterwards, since it exists just in the
// new text.
void PesquisaQuery(zorva::data::Query &query, const QString &campo, const QString &operador, const QString &valor,
                   Caixa caixa, const QStringList &linhasFinais)
{
    zorva::ui::WaitCursor ampulheta;
    const Field &field = query.fieldByName(campo.trimmed());
    zorva::data::Query resto;
    // The WHERE line is emptied to see which parameters survive. The PESQUISA of an earlier search
    // goes with its line, so the name can be used again.
    resto.setSql(TrocaWhere(query.sql(), QString()));
    const QString parametro = NomeParametroLivre(QStringLiteral("PESQUISA"), resto.params().names());
    const Predicado linha = LinhaPesquisa(field, operador, valor, caixa, bancoDaQuery(query).dialect(), parametro);
    query.setSql(TrocaWhere(query.sql(), linha.texto) + linhasFinais);
    query.paramByName(parametro).setValue(linha.valor);
    query.open();
}

// Puts Z in front until the name is unused, ignoring case: with PESQUISA and zpesquisa taken, the
// result is ZZPESQUISA.
QString NomeParametroLivre(const QString &base, const QStringList &existentes)
{
    QString nome = base;
    while (existentes.contains(nome, Qt::CaseInsensitive))
        nome.prepend(u'Z');
    return nome;
}

} // namespace MarcadoresSQL
