/*
 * Supports benchmarks that compare a run with a floor, the time the same rows take through the
 * database's own C interface. Sample files are generated, porBackend runs the measurement for each
 * database, and MedidaMemoria takes the memory peak. For the floor, pisoMs picks a class by
 * driver, and medirPiso reads the rows, clears the tables and times the writing. The CPU chosen by
 * fixarCpu is shared state: call it before sessions are opened or pinned, or they stay unpinned.
 */
#include "ApoioBench.h"

#include "GeradorAmostras.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <malloc.h>
#include <sched.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace zorva::bench {

QString gravarArquivoCaixas(const QTemporaryDir &pasta, int linhas, qint64 *tamanho)
{
    samplegen::GeradorAmostras::Opcoes opcoes;
    opcoes.layout = 0;
    opcoes.linhas = linhas;
    opcoes.abate = true;
    opcoes.pallet = true;
    const QByteArray bytes = samplegen::GeradorAmostras::arquivo(samplegen::GeradorAmostras::linhas(opcoes), {});
    const QString caminho = pasta.filePath(QStringLiteral("caixas-447-%1.txt").arg(linhas));
    QFile f(caminho);
    // A write that falls short counts as a failure and gives an empty path, with tamanho left
    // untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    if (tamanho)
        *tamanho = bytes.size();
    return caminho;
}

int porBackend(const QString &qual, const std::function<bool(const char *)> &medir)
{
    bool ok = true;
    try {
        // Any name other than the two known ones runs both databases. medir stands to the left of
        // && so that it runs even after an earlier failure, which ok still remembers.
        if (qual != QLatin1String("postgres"))
            ok = medir("sqlite") && ok;
        if (qual != QLatin1String("sqlite")) {
            // Skipping leaves ok as it was, so a run without a PostgreSQL host can still return 0.
            if (qEnvironmentVariableIsEmpty("ZORVA_PG_HOST"))
                std::printf("postgres skipped: ZORVA_PG_HOST is not set (source scripts/pg-cluster.sh)\n");
            else
                ok = medir("postgres") && ok;
        }
    } catch (const std::exception &e) {
        // An exception ends the whole run: when SQLite throws, PostgreSQL is not measured.
        std::printf("failed: %s\n", e.what());
        return 1;
    }
    return ok ? 0 : 1;
}

void executar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // Thrown so that a failed statement ends the measurement; porBackend reports it when it
    // happens inside medir.
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

QList<QPair<QString, qint64>> arquivosCaixas(const QTemporaryDir &pasta, int linhas)
{
    // Zero or a negative count selects the three standard sizes.
    const QList<int> tamanhos = linhas > 0 ? QList<int>{linhas} : QList<int>{500, 5000, 50000};
    QList<QPair<QString, qint64>> arquivos;
    for (const int n : tamanhos) {
        qint64 tamanho = 0;
        const QString caminho = gravarArquivoCaixas(pasta, n, &tamanho);
        // One file that cannot be written empties the whole result, so callers get all sizes or
        // none.
        if (caminho.isEmpty())
            return {};
        arquivos.append({caminho, tamanho});
    }
    return arquivos;
}

namespace {

// Stays -1 until fixarCpu runs, and fixarProcesso does nothing while it is negative.
int cpuFixada = -1;

void fixarProcesso(pid_t pid)
{
    if (cpuFixada < 0)
        return;
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    CPU_SET(cpuFixada, &cpus);
    // A refusal is only printed, and the measurement goes on unpinned.
    if (sched_setaffinity(pid, sizeof cpus, &cpus) != 0)
        std::printf("could not pin process %d to CPU %d\n", int(pid), cpuFixada);
}

// A field of /proc/self/status, in kilobytes.
long campoStatusKb(const char *campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : status.readAll().split('\n')) {
        // The name is passed with its colon. For "VmRSS:   1234 kB" the rest is trimmed, the first
        // word taken and 1234 returned; a field that is not found gives 0.
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace

void fixarCpu()
{
    // Takes the CPU this thread is running on at the moment. Process 0 below means the calling
    // thread, and threads it starts later inherit the setting.
    cpuFixada = sched_getcpu();
    fixarProcesso(0);
    std::printf("pinned to CPU %d (client and server sessions)\n", cpuFixada);
}

void fixarSessao(const QSqlDatabase &db)
{
    // SQLite works inside this process and has no session of its own to pin. A PostgreSQL session
    // is a process, whose number means something here only if the server runs on this machine.
    if (cpuFixada < 0 || db.driverName() != QLatin1String("QPSQL"))
        return;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next())
        fixarProcesso(pid_t(q.value(0).toLongLong()));
}

MedidaMemoria::MedidaMemoria()
{
    // Heap memory freed earlier goes back to the system first, or the run could reuse it and its
    // use would not show above the starting figure.
    malloc_trim(0);
    // Writing 5 resets the peak to what is resident now.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Without the reset VmHWM may still hold an earlier, higher peak, hence the message.
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        std::printf("peak memory cannot be reset: figures are the process's\n");
    // Read last, so that the trimmed state is the baseline.
    m_antesKb = campoStatusKb("VmRSS:");
}

long MedidaMemoria::acimaKb() const
{
    // With 50000 KB resident at the start and a peak of 62000 KB the result is 12000.
    return campoStatusKb("VmHWM:") - m_antesKb;
}

namespace {

[[noreturn]] void falhar(const QString &contexto, const QString &erro)
{
    throw std::runtime_error((contexto + QStringLiteral(": ") + erro).toStdString());
}

// SQLite: the rows as the C API reads them, bound back by index.
class PisoSqlite
{
public:
    // Borrows the handle of the Qt connection and never closes it, so that connection must stay
    // open as long as this object is used.
    explicit PisoSqlite(const QSqlDatabase &db)
    {
        const QVariant handle = db.driver()->handle();
        // The type name is compared first because the line below reads the variant's bytes as a
        // pointer of exactly this type.
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            throw std::runtime_error("no SQLite handle");
        m_db = *static_cast<sqlite3 *const *>(handle.data());
    }

    // Gives back the pages the connection keeps cached (all clean outside a
    // transaction): the writing then starts with an empty page cache, as the
    // run it is compared with starts on a connection of its own.
    void esvaziarCache() { sqlite3_db_release_memory(m_db); }

    void ler(const CargaPiso &carga)
    {
        // The values lie in one flat list, row after row: with three columns, column 1 of row 2,
        // both from 0, is at 2x3 + 1 = 7.
        Tabela tabela{carga.tabela, {}, {}};
        sqlite3_stmt *stmt = preparar(carga.consulta);
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            tabela.colunas << QString::fromUtf8(sqlite3_column_name(stmt, c));
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < tabela.colunas.size(); ++c) {
                // Asked for each value, since SQLite lets one column hold different types from row
                // to row.
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    tabela.valores.emplace_back(qint64(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_FLOAT:
                    tabela.valores.emplace_back(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_NULL:
                    tabela.valores.emplace_back(std::monostate());
                    break;
                default:
                    // The bytes are copied because SQLite's pointer is valid only until the
                    // statement moves on.
                    tabela.valores.emplace_back(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, c)),
                                                           sqlite3_column_bytes(stmt, c)));
                }
            }
        }
        sqlite3_finalize(stmt);
        m_tabelas.push_back(std::move(tabela));
    }

    void executar(const QString &sql)
    {
        const QByteArray texto = sql.toUtf8();
        char *erro = nullptr;
        if (sqlite3_exec(m_db, texto.constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
            // The message is copied and its buffer freed before falhar, which throws and does not
            // come back.
            const QString mensagem = QString::fromUtf8(erro);
            sqlite3_free(erro);
            falhar(sql, mensagem);
        }
    }

    void gravar()
    {
        for (const Tabela &tabela : m_tabelas) {
            QStringList lugares;
            // SQLite numbers parameters from 1. For columns a and b the statement ends in (a,b)
            // VALUES (?1,?2).
            for (qsizetype c = 1; c <= tabela.colunas.size(); ++c)
                lugares << u'?' + QString::number(c);
            // Prepared once per table and run again for each row, so parsing the SQL is not paid
            // per row.
            sqlite3_stmt *stmt = preparar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(tabela.tabela, tabela.colunas.join(u','), lugares.join(u',')));
            const int colunas = int(tabela.colunas.size());
            for (size_t i = 0; i < tabela.valores.size(); i += size_t(colunas)) {
                for (int c = 0; c < colunas; ++c) {
                    // Text is bound with SQLITE_STATIC, without a copy: its bytes must stay in
                    // place until the step is done. They do, as m_tabelas does not change while it
                    // is written.
                    const Valor &v = tabela.valores[i + size_t(c)];
                    if (const auto *inteiro = std::get_if<qint64>(&v))
                        sqlite3_bind_int64(stmt, c + 1, *inteiro);
                    else if (const auto *numero = std::get_if<double>(&v))
                        sqlite3_bind_double(stmt, c + 1, *numero);
                    else if (const auto *texto = std::get_if<QByteArray>(&v))
                        sqlite3_bind_text64(stmt, c + 1, texto->constData(), sqlite3_uint64(texto->size()),
                                            SQLITE_STATIC, SQLITE_UTF8);
                    else
                        sqlite3_bind_null(stmt, c + 1);
                }
                if (sqlite3_step(stmt) != SQLITE_DONE) {
                    // The message is taken before the statement is finalized, while it still
                    // belongs to the failed step.
                    const QString erro = QString::fromUtf8(sqlite3_errmsg(m_db));
                    sqlite3_finalize(stmt);
                    falhar(tabela.tabela, erro);
                }
                // Needed before the statement can be bound and run again. The old bindings survive
                // it, but the next row binds every parameter anew.
                sqlite3_reset(stmt);
            }
            sqlite3_finalize(stmt);
        }
    }

private:
    using Valor = std::variant<std::monostate, qint64, double, QByteArray>;
    struct Tabela
    {
        QString tabela;
        QStringList colunas;
        std::vector<Valor> valores; // row after row
    };

    // The caller must finalize the statement it gets.
    sqlite3_stmt *preparar(const QString &sql)
    {
        const QByteArray texto = sql.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, texto.constData(), int(texto.size()), &stmt, nullptr) != SQLITE_OK) {
            // After a failed prepare the pointer is null and finalizing it does nothing, so the
            // message read next is still that of the prepare.
            sqlite3_finalize(stmt);
            falhar(sql, QString::fromUtf8(sqlite3_errmsg(m_db)));
        }
        return stmt;
    }

    sqlite3 *m_db = nullptr;
    std::vector<Tabela> m_tabelas;
};

// PostgreSQL: the rows as COPY TO STDOUT gives them, copied back in on a
// connection of libpq's own.
class PisoPostgres
{
public:
    explicit PisoPostgres(const QSqlDatabase &db)
    {
        // Kept in named variables because the array below holds only pointers into them, and they
        // must last until the connection is made. No password is passed, so libpq looks for one in
        // its own places, such as PGPASSWORD.
        const QByteArray host = db.hostName().toUtf8(), porta = QByteArray::number(db.port()),
                         usuario = db.userName().toUtf8(), banco = db.databaseName().toUtf8();
        const char *chaves[] = {"host", "port", "user", "dbname", nullptr};
        const char *valores[] = {host.constData(), porta.constData(), usuario.constData(), banco.constData(), nullptr};
        m_conn.reset(PQconnectdbParams(chaves, valores, 0));
        // libpq gives back a connection object even when connecting fails, and the error text
        // comes from it. m_conn already owns it, so it is closed when the constructor throws.
        if (PQstatus(m_conn.get()) != CONNECTION_OK)
            falhar(QStringLiteral("connection"), QString::fromUtf8(PQerrorMessage(m_conn.get())));
        // This is a second session, apart from the one fixarSessao pins, so it is pinned on its
        // own.
        fixarProcesso(pid_t(PQbackendPID(m_conn.get())));
    }

    void ler(const CargaPiso &carga)
    {
        Tabela tabela{carga.tabela, {}, {}};
        // Fetches the column names without any rows. The query gets a LIMIT appended and is later
        // put in parentheses, so it must not end in a LIMIT of its own or a semicolon.
        const Resultado colunas = comando(carga.consulta + QStringLiteral(" LIMIT 0"), PGRES_TUPLES_OK);
        for (int c = 0; c < PQnfields(colunas.get()); ++c)
            tabela.colunas << QString::fromUtf8(PQfname(colunas.get(), c));
        comando(QStringLiteral("COPY (%1) TO STDOUT").arg(carga.consulta), PGRES_COPY_OUT);
        char *pedaco = nullptr;
        int n = 0;
        // Waits for each piece and stops at zero or below, which covers both the end and an error;
        // fimComando then tells which it was. Each piece is libpq's memory and has to be given
        // back with PQfreemem.
        while ((n = PQgetCopyData(m_conn.get(), &pedaco, 0)) > 0) {
            tabela.texto.append(pedaco, n);
            PQfreemem(pedaco);
        }
        fimComando();
        m_tabelas.push_back(std::move(tabela));
    }

    void executar(const QString &sql) { comando(sql, PGRES_COMMAND_OK); }

    // The server keeps its own cache.
    void esvaziarCache() {}

    void gravar()
    {
        for (const Tabela &tabela : m_tabelas) {
            comando(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(tabela.tabela, tabela.colunas.join(u',')),
                    PGRES_COPY_IN);
            constexpr qsizetype kPedaco = 256 * 1024;
            // Pieces may end in the middle of a row, as the server joins the stream again: 600 KiB
            // goes out as 256, 256 and 88.
            for (qsizetype i = 0; i < tabela.texto.size(); i += kPedaco) {
                const qsizetype n = std::min(kPedaco, tabela.texto.size() - i);
                if (PQputCopyData(m_conn.get(), tabela.texto.constData() + i, int(n)) != 1)
                    falhar(tabela.tabela, QString::fromUtf8(PQerrorMessage(m_conn.get())));
            }
            // A null message ends the copy normally, where a text would make the server abandon
            // it. Whether the rows were accepted is known only from the result fimComando reads.
            if (PQputCopyEnd(m_conn.get(), nullptr) != 1)
                falhar(tabela.tabela, QString::fromUtf8(PQerrorMessage(m_conn.get())));
            fimComando();
        }
    }

private:
    // One deleter serves both kinds of handle, chosen by the pointer type.
    struct Fechar
    {
        void operator()(PGconn *c) const { PQfinish(c); }
        void operator()(PGresult *r) const { PQclear(r); }
    };
    using Resultado = std::unique_ptr<PGresult, Fechar>;
    struct Tabela
    {
        QString tabela;
        QStringList colunas;
        QByteArray texto; // COPY's text, row after row
    };

    Resultado comando(const QString &sql, ExecStatusType esperado)
    {
        // The temporary UTF-8 text lives to the end of this statement, long enough for PQexec. If
        // PQexec returns null, PQresultStatus reports a fatal error, so that case fails below too.
        Resultado r(PQexec(m_conn.get(), sql.toUtf8().constData()));
        if (PQresultStatus(r.get()) != esperado)
            falhar(sql, QString::fromUtf8(PQresultErrorMessage(r.get())));
        return r;
    }

    void fimComando()
    {
        // Results must be read until null comes back, or the connection refuses the next command.
        while (PGresult *r = PQgetResult(m_conn.get())) {
            // Owns the result before it is checked, so it is freed even when falhar throws.
            const Resultado resultado(r);
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                falhar(QStringLiteral("COPY"), QString::fromUtf8(PQresultErrorMessage(r)));
        }
    }

    std::unique_ptr<PGconn, Fechar> m_conn;
    std::vector<Tabela> m_tabelas;
};

// Piso is PisoSqlite or PisoPostgres; both offer ler, executar, esvaziarCache and gravar. Reading
// and cleanup stay outside the timed part, which runs from BEGIN to COMMIT.
template<typename Piso>
double medirPiso(Piso &piso, const QList<CargaPiso> &cargas, const QStringList &limpeza, const QStringList &depois)
{
    // Everything is read into memory before limpeza runs, so those statements may delete the very
    // rows that are written back. Tables are written in the order of cargas.
    for (const CargaPiso &carga : cargas)
        piso.ler(carga);
    for (const QString &sql : limpeza)
        piso.executar(sql);
    // The writing starts as cold as the run: no cached pages, and freed
    // memory given back to the system as before the run's (MedidaMemoria).
    piso.esvaziarCache();
    malloc_trim(0);
    QElapsedTimer relogio;
    relogio.start();
    piso.executar(QStringLiteral("BEGIN"));
    piso.gravar();
    // Timed as well, inside the same transaction as the rows.
    for (const QString &sql : depois)
        piso.executar(sql);
    piso.executar(QStringLiteral("COMMIT"));
    // Nanoseconds to milliseconds: 2500000 gives 2.5.
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

double pisoMs(const QSqlDatabase &db, const QList<CargaPiso> &cargas, const QStringList &limpeza,
              const QStringList &depois)
{
    if (db.driverName() == QLatin1String("QPSQL")) {
        PisoPostgres piso(db);
        return medirPiso(piso, cargas, limpeza, depois);
    }
    // Every other driver ends up here, and the constructor throws if its handle is not SQLite's.
    PisoSqlite piso(db);
    return medirPiso(piso, cargas, limpeza, depois);
}

void imprimir(const char *backend, const char *operacao, int linhas, double ms, double msPiso, long picoKb,
              qint64 bytesArquivo, const QString &extra)
{
    // Both quotients divide by what the caller passes, so the floor and the file size must not be
    // zero. A run of 300 ms over a floor of 150 ms prints a ratio of 2.00, and a peak of 2048 KB
    // for a file of 1024 KB prints 2.00 as well.
    const double arquivoKb = bytesArquivo / 1024.0;
    std::printf("%-8s %-9s %6d lines  %9.1f ms  floor %8.1f ms  ratio %5.2f  peak +%7ld KB / file %7.0f KB = %4.2f%s%s\n",
                backend, operacao, linhas, ms, msPiso, ms / msPiso, picoKb, arquivoKb, picoKb / arquivoKb,
                extra.isEmpty() ? "" : "  ", qPrintable(extra));
    // Output sent to a file or a pipe is held in a buffer; flushing makes each line appear as soon
    // as it is measured.
    std::fflush(stdout);
}

} // namespace zorva::bench
