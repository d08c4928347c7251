#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class QTemporaryDir;

// What the benchmarks share: their supplier file, the backends they run on,
// plain statements for their set-up, the peak memory of a run and the
// driver floor a run is compared with.
namespace zorva::bench {

// Writes a standard-layout file of the given number of 447-character lines
// (slaughter and pallet data, the demo supplier's products) into the folder;
// returns its path and, when asked, its size in bytes. Empty on failure.
QString gravarArquivoCaixas(const QTemporaryDir &pasta, int linhas, qint64 *tamanho = nullptr);

// Runs medir once per backend named by qual ("sqlite", "postgres" or "both";
// PostgreSQL only when ZORVA_PG_HOST is set, otherwise said and skipped).
// Returns the process exit code: 0 when every run answered true.
int porBackend(const QString &qual, const std::function<bool(const char *backend)> &medir);

// Runs a set-up statement; throws std::runtime_error with the database's text.
void executar(const QSqlDatabase &db, const QString &sql);

// The files a benchmark runs, as gravarArquivoCaixas writes them, with
// their sizes in bytes: of the number of lines given (above 0), otherwise
// of 500, 5,000 and 50,000 lines, so that linearity shows. Empty on failure.
QList<QPair<QString, qint64>> arquivosCaixas(const QTemporaryDir &pasta, int linhas);

// Pins this process to the CPU it runs on, and from then on each PostgreSQL
// session passed to fixarSessao() (and the floor's own) to the same CPU:
// figures of a shared machine then swing less with CPU wake-ups.
void fixarCpu();
void fixarSessao(const QSqlDatabase &db);

// The memory a run needs beyond what was resident when it began: freed
// memory is given back to the system first, so that earlier rounds do not
// hide the run's own.
class MedidaMemoria
{
public:
    MedidaMemoria();
    // Peak resident memory since construction, minus the resident memory then.
    long acimaKb() const;

private:
    long m_antesKb = 0;
};

// Rows that a SELECT returns, to be written into a table (its columns named
// as the result's).
struct CargaPiso
{
    QString tabela;
    QString consulta;
};

// The driver floor of a run: reads the rows of every load (not timed), runs
// the clean-up statements (not timed), then in one timed transaction writes
// the rows again straight through the driver, runs the statements of depois
// and commits. SQLite: the C API on the connection's own handle, one
// prepared insert per table bound by index; PostgreSQL: COPY FROM STDIN
// through libpq on a connection of its own to the same database. The
// writing starts as cold as a run on a fresh connection: SQLite's page cache
// emptied, and freed memory given back to the system as MedidaMemoria does
// before a run. Returns the milliseconds of the transaction; throws
// std::runtime_error on a failure.
double pisoMs(const QSqlDatabase &db, const QList<CargaPiso> &cargas, const QStringList &limpeza,
              const QStringList &depois = {});

// One printed line of figures: time, floor, ratio, and peak memory over the
// file's size.
void imprimir(const char *backend, const char *operacao, int linhas, double ms, double msPiso, long picoKb,
              qint64 bytesArquivo, const QString &extra = {});

} // namespace zorva::bench
