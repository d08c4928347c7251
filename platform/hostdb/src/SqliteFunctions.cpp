#include "SqliteFunctions.h"

#include "hostdb/HostDatabase.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zorva::hostdb {

namespace {

// What the host keeps per database session: package state and the user.
struct SessionState {
    std::optional<sqlite3_int64> empresa;
    bool nlsApplied = false;
    QString frozenSysdate; // empty: the clock runs
    QString user;
};

using SharedState = std::shared_ptr<SessionState>;

SessionState &state(sqlite3_context *ctx)
{
    return **static_cast<SharedState *>(sqlite3_user_data(ctx));
}

void destroyState(void *p)
{
    delete static_cast<SharedState *>(p);
}

QString textArg(sqlite3_value *v)
{
    // The text first: sqlite3_value_bytes then counts the converted UTF-8.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// An argument of a statement that a function runs: a value the function
// received, or UTF-8 text of its own.
using Argument = std::variant<sqlite3_value *, QByteArray>;

// Runs one statement of the host's own on the function's connection, with
// the given arguments bound in order. The first column of the first row
// becomes the function's result (NULL without rows) unless `setResult` is
// false. Returns false after reporting a failure as the function's error.
bool runOnConnection(sqlite3_context *ctx, const char *sql, const std::vector<Argument> &args,
                     bool setResult, bool *hadRow = nullptr)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (const auto *text = std::get_if<QByteArray>(&args[i]))
            sqlite3_bind_text(stmt, int(i + 1), text->constData(), int(text->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_value(stmt, int(i + 1), std::get<sqlite3_value *>(args[i]));
    }
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(stmt);
        return false;
    }
    if (hadRow)
        *hadRow = rc == SQLITE_ROW;
    if (setResult) {
        if (rc == SQLITE_ROW)
            sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
        else
            sqlite3_result_null(ctx);
    }
    sqlite3_finalize(stmt);
    return true;
}

QByteArray sessionUser(sqlite3_context *ctx)
{
    return state(ctx).user.toUtf8();
}

// One right of the session's user; the statement binds the user as ?1.
void userRight(sqlite3_context *ctx, const char *sql)
{
    runOnConnection(ctx, sql, {sessionUser(ctx)}, true);
}

void getEmpresa(sqlite3_context *ctx, int, sqlite3_value **)
{
    const auto &empresa = state(ctx).empresa;
    if (empresa)
        sqlite3_result_int64(ctx, *empresa);
    else
        sqlite3_result_null(ctx);
}

void setEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        state(ctx).empresa.reset();
    else
        state(ctx).empresa = sqlite3_int64(std::trunc(sqlite3_value_double(argv[0])));
    sqlite3_result_null(ctx);
}

void noInsert(sqlite3_context *ctx, int, sqlite3_value **)
{
    userRight(ctx, "SELECT no_insert FROM zorva.usuario_direito WHERE upper(usuario) = upper(?1)");
}

void noUpdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    userRight(ctx, "SELECT no_update FROM zorva.usuario_direito WHERE upper(usuario) = upper(?1)");
}

void noDelete(sqlite3_context *ctx, int, sqlite3_value **)
{
    userRight(ctx, "SELECT no_delete FROM zorva.usuario_direito WHERE upper(usuario) = upper(?1)");
}

void permissaoEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    runOnConnection(ctx,
                    "SELECT CASE WHEN EXISTS (SELECT 1 FROM zorva.usuario_empresa u"
                    "                          WHERE upper(u.usuario) = upper(?1)"
                    "                            AND u.codigo_empresa = ?2)"
                    "            THEN 1 ELSE 0 END",
                    {sessionUser(ctx), argv[0]}, true);
}

void mensagemErro(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    bool found = false;
    if (!runOnConnection(ctx,
                         "SELECT m.mensagem FROM zorva.mensagem_erro m"
                         " WHERE instr(upper(?1), upper(m.fragmento)) > 0"
                         " ORDER BY length(m.fragmento) DESC, m.fragmento LIMIT 1",
                         {argv[0]}, true, &found))
        return;
    if (!found)
        sqlite3_result_value(ctx, argv[0]);
}

void inconsistenciaGrava(sqlite3_context *ctx, int, sqlite3_value **)
{
    if (runOnConnection(ctx, "DELETE FROM zorva_fis.inconsistencia_contabilizacao", {}, false)
        && runOnConnection(ctx,
                           "INSERT INTO zorva_fis.inconsistencia_contabilizacao"
                           " (codigo_empresa, data, chave, especie, documento, descricao_erro)"
                           " SELECT codigo_empresa, data, chave, especie, documento, descricao_erro"
                           "   FROM zorva_fis.inconsistencia_contabil_pendente",
                           {}, false))
        sqlite3_result_null(ctx);
}

void inconsistenciaZera(sqlite3_context *ctx, int, sqlite3_value **)
{
    if (runOnConnection(ctx, "DELETE FROM zorva_fis.inconsistencia_contabilizacao", {}, false)
        && runOnConnection(ctx, "DELETE FROM zorva_fis.inconsistencia_contabil_pendente", {}, false))
        sqlite3_result_null(ctx);
}

void setNlsParameters(sqlite3_context *ctx, int, sqlite3_value **)
{
    state(ctx).nlsApplied = true;
    sqlite3_result_null(ctx);
}

void nlsParametersApplied(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int(ctx, state(ctx).nlsApplied ? 1 : 0);
}

// False, with checkUserName's refusal as the function's error, for a user
// longer than the tables keep.
bool userNameFits(sqlite3_context *ctx, const QString &user)
{
    try {
        checkUserName(user);
        return true;
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
        return false;
    }
}

void usuarioBanco(sqlite3_context *ctx, int, sqlite3_value **)
{
    if (userNameFits(ctx, state(ctx).user))
        resultText(ctx, state(ctx).user);
}

void setUsuarioBanco(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString user = sqlite3_value_type(argv[0]) == SQLITE_NULL ? QString() : textArg(argv[0]).trimmed();
    if (user.isEmpty()) {
        sqlite3_result_error(ctx, "set_usuario_banco: a database user needs a name", -1);
        return;
    }
    if (!userNameFits(ctx, user))
        return;
    state(ctx).user = user;
    sqlite3_result_null(ctx);
}

const QString &sysdateFormat()
{
    static const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return format;
}

void sysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    const SessionState &s = state(ctx);
    resultText(ctx, s.frozenSysdate.isEmpty() ? QDateTime::currentDateTime().toString(sysdateFormat())
                                              : s.frozenSysdate);
}

void setTestSysdate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        state(ctx).frozenSysdate.clear();
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textArg(argv[0]).trimmed();
    QDateTime at = QDateTime::fromString(text, sysdateFormat());
    if (!at.isValid())
        at = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!at.isValid()) {
        sqlite3_result_error(ctx, "set_test_sysdate: expected 'yyyy-MM-dd HH:mm:ss' or 'yyyy-MM-dd'", -1);
        return;
    }
    state(ctx).frozenSysdate = at.toString(sysdateFormat());
    sqlite3_result_null(ctx);
}

// SQLite's own upper() and lower() only map ASCII letters. These map every
// letter one to one, as PostgreSQL and Oracle do ('ß' stays 'ß', where
// QString::toUpper would write "SS").
template <char32_t (*Map)(char32_t)>
void mapLetters(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QList<uint> codes = textArg(argv[0]).toUcs4();
    std::u32string mapped;
    mapped.reserve(size_t(codes.size()));
    for (const uint c : codes)
        mapped.push_back(Map(char32_t(c)));
    resultText(ctx, QString::fromUcs4(mapped.data(), qsizetype(mapped.size())));
}

char32_t upperCase(char32_t c)
{
    return QChar::toUpper(c);
}

char32_t lowerCase(char32_t c)
{
    return QChar::toLower(c);
}

// lpad(text, length [, fill]) and rpad(...) as PostgreSQL has them: the text
// cut or filled to `length` characters (fill a blank unless given).
template <bool Left>
void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const QString text = textArg(argv[0]);
    const qsizetype length = qMax<qsizetype>(0, sqlite3_value_int64(argv[1]));
    const QString fill = argc > 2 ? textArg(argv[2]) : QStringLiteral(" ");
    if (text.size() >= length || fill.isEmpty()) {
        resultText(ctx, text.left(length));
        return;
    }
    QString padding;
    while (padding.size() < length - text.size())
        padding += fill;
    padding.truncate(length - text.size());
    resultText(ctx, Left ? padding + text : text + padding);
}

struct FunctionEntry {
    const char *name;
    int argumentCount;
    bool deterministic;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
};

constexpr FunctionEntry functions[] = {
    {"pkg_zorva_get_empresa", 0, false, getEmpresa},
    {"pkg_zorva_set_empresa", 1, false, setEmpresa},
    {"pkg_zorva_get_no_insert", 0, false, noInsert},
    {"pkg_zorva_get_no_update", 0, false, noUpdate},
    {"pkg_zorva_get_no_delete", 0, false, noDelete},
    {"pkg_erro_mensagem_erro", 1, false, mensagemErro},
    {"pkg_inconsistencia_contabil_grava", 0, false, inconsistenciaGrava},
    {"pkg_inconsistencia_contabil_zera", 0, false, inconsistenciaZera},
    {"set_nls_parameters", 0, false, setNlsParameters},
    {"nls_parameters_applied", 0, false, nlsParametersApplied},
    {"permissao_empresa", 1, false, permissaoEmpresa},
    {"usuario_banco", 0, false, usuarioBanco},
    {"set_usuario_banco", 1, false, setUsuarioBanco},
    {"sysdate", 0, false, sysdate},
    {"set_test_sysdate", 1, false, setTestSysdate},
    {"upper", 1, true, mapLetters<upperCase>},
    {"lower", 1, true, mapLetters<lowerCase>},
    {"lpad", 2, true, pad<true>},
    {"lpad", 3, true, pad<true>},
    {"rpad", 2, true, pad<false>},
    {"rpad", 3, true, pad<false>},
};

} // namespace

bool sqliteFunctionsRegistered(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    const bool found = sqlite3_prepare_v2(db, "SELECT usuario_banco()", -1, &stmt, nullptr) == SQLITE_OK;
    sqlite3_finalize(stmt);
    return found;
}

void registerSqliteFunctions(sqlite3 *db, const QString &user)
{
    const auto shared = std::make_shared<SessionState>();
    shared->user = user;
    for (const FunctionEntry &f : functions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // Each registration owns a reference to the one state; SQLite frees
        // it when the function is replaced or the connection closes (also
        // when the registration itself fails).
        const int rc = sqlite3_create_function_v2(db, f.name, f.argumentCount, flags, new SharedState(shared),
                                                  f.function, nullptr, nullptr, destroyState);
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("cannot register ") + f.name + ": " + sqlite3_errmsg(db));
    }
}

} // namespace zorva::hostdb
