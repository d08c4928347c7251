#pragma once

#include "Inconsistencia.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace zorva::data {
class Database;
} // namespace zorva::data

namespace zorva::productimport {

class AcompanhamentoImportacao;

// The import header a file is added to: its key and the company and
// supplier as the header row holds them (null or 0 when not chosen).
struct DestinoArquivo
{
    qint64 idImportacaoProduto = 0;
    QVariant codigoEmpresa;
    QVariant codigoFornecedor;
};

// How a run ended.
struct ResultadoImportacao
{
    enum class Desfecho {
        SemLayout, // layout index outside 0 to 3: nothing ran, nothing changed
        Concluida, // the file row and one item per line are committed
        Falhou,    // rolled back; nothing of the file remains
        Recusada,  // the stored import is no longer pending or divergent
                   // (another session changed it): nothing stored, the
                   // status stays as that session left it
    };
    Desfecho desfecho = Desfecho::SemLayout;
    // The failure's message, as the "Erro" message box showed it.
    QString mensagem;
    // The file was refused for its findings (or for a product mapping lost
    // before the store pass): the inconsistency button is enabled and its
    // report shown after the message. After a conversion error the findings
    // listed until then stay in inconsistencias() without this flag; the
    // report shows them only when its button was enabled already.
    bool inconsistenciasListadas = false;
    // Refused for findings or a failed insert: the status text was cleared
    // and the path box's text is selected, ready to be typed over.
    bool selecionarCaminho = false;
    qint64 idArquivo = 0; // the stored file row
    int itens = 0;        // items stored
    // The stored status the store pass found under the header's lock, for
    // the conditional status D of a failure (gravarStatusDivergente);
    // nothing when the run failed before.
    std::optional<QString> statusLido;

    bool concluida() const { return desfecho == Desfecho::Concluida; }
    // A failed run leaves the import divergent: the header's STATUS becomes
    // "D" (gravarStatusDivergente, while the stored status is still the one
    // the run started from).
    bool statusDivergente() const { return desfecho == Desfecho::Falhou; }
};

// One file-import run into an import header, whatever the file's layout:
// the preconditions, the count, structure and content passes, the refusal
// of a file with any finding, and storing the file row and its items in one
// transaction. A file is all or nothing: either the file row and one item
// per line are committed together, or nothing of it remains.
//
// Nothing is written before the store pass, so its transaction starts
// there: a writing one, which first locks the header and checks that the
// stored import is still pending or divergent (another session may have
// generated or cancelled it meanwhile). The checking passes read committed data inside a transaction of
// their own that writes nothing (the embedded database then locks its files
// once per pass, not once per lookup); the store pass asks the database
// again. Both transactions are all or nothing: no statement in them needs a
// savepoint of its own (data::Database::AllOrNothingScope).
class ImportacaoArquivo
{
public:
    // db is the library's shared connection "Data_Base", on which the keys
    // are drawn too.
    explicit ImportacaoArquivo(data::Database &db, AcompanhamentoImportacao *acompanhamento = nullptr);

    // Runs the import of the file at caminho with the layout of the layout
    // box's index. serie and documento are the window's "Série" and
    // "Documento" texts (the 218-position layout stores them).
    //
    // A missing company, supplier or file raises ErroImportacao before
    // anything starts (the status stays as it was). Every later failure is
    // handled here: rolled back, shown through the progress interface's
    // erro(), and answered with Desfecho::Falhou.
    ResultadoImportacao importarArquivo(const DestinoArquivo &destino, const QString &caminho, int layout,
                                        const QString &serie = {}, const QString &documento = {});

    // The findings of the last run, in the order they were found: all
    // structure findings, then the content findings (then, rarely, a store
    // pass finding). Emptied when a run starts; texts are kept whole.
    const QList<Inconsistencia> &inconsistencias() const { return m_inconsistencias; }
    void limparInconsistencias() { m_inconsistencias.clear(); }

private:
    void status(const QString &texto);
    void progresso(int valor, int maximo);

    data::Database &m_db;
    AcompanhamentoImportacao *m_acompanhamento;
    QList<Inconsistencia> m_inconsistencias;
};

} // namespace zorva::productimport
