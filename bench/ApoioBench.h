#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

class QTemporaryDir;

// What the benchmarks share: their supplier file, the backends they run on,
// and plain statements for their set-up.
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

} // namespace zorva::bench
