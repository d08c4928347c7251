#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace zorva::data {
class Database;
class Dataset;
} // namespace zorva::data

namespace zorva::productimport {

// The columns of an import header (ZORVA_VEN.IMPORTACAO_PRODUTO) that the
// load-list operations read and change, as stored in the database. The
// operations always read them from the database, not from a window's row, so
// that their status guards see what another session may have stored.
struct CabecalhoImportacao
{
    qint64 idImportacaoProduto = 0;
    bool encontrado = false;               // the row exists
    std::optional<qint64> codigoEmpresa;
    std::optional<qint64> codigoFornecedor;
    QString layout;
    QString status;                        // P, D, I or C
    std::optional<qint64> sequencialRomaneio;
    QDateTime dataImportacao;              // invalid when empty
    QString usuarioProcessamento;

    // Pending or divergent: the statuses from which an import may be
    // generated, cancelled, or lose a file.
    bool pendenteOuDivergente() const;

    // Reads the header by its key; with `bloquear`, inside the caller's
    // transaction, the row stays locked until it ends (where the database
    // locks rows).
    static CabecalhoImportacao ler(zorva::data::Database &db, qint64 idImportacaoProduto, bool bloquear = false);

    // Puts these stored values into a window's row of the header (its main
    // query): STATUS, SEQUENCIAL_ROMANEIO, DATA_IMPORTACAO and
    // USUARIO_PROCESSAMENTO. When the row held no other pending change, it
    // then counts as unchanged (as stored); otherwise it stays changed, so
    // that its next save keeps the user's changes. A row being edited or
    // inserted is left in that state.
    void aplicarNaLinha(zorva::data::Dataset &linha) const;

    // After a save of the window's row found the stored row changed by
    // another session: drops the row's unsaved changes and puts in every
    // column the header save writes and the operations change (company,
    // supplier, layout and the four above), so that the row is as stored
    // and a later save is conditional on what is stored now. Left in
    // browse state.
    void recarregarNaLinha(zorva::data::Dataset &linha) const;
};

} // namespace zorva::productimport
