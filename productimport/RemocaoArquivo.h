#pragma once

#include <QString>

#include <functional>

namespace zorva::productimport {

class DialogoOperacao;

// "-" of the import detail window: removes one stored file of a pending or
// divergent import with its items, on "Data_Base".
class RemocaoArquivo
{
public:
    // JaRemovido: another session removed the file first (the user is told
    // so, and the window's items are stale).
    enum class Desfecho { Removido, NaoConfirmado, Recusado, JaRemovido, Falhou };

    explicit RemocaoArquivo(DialogoOperacao &dialogo);

    // The search dialog's text over the import's files, in the order they
    // were stored: "Código", "Arquivo" and "Incluído em" (one file may be
    // stored twice, and is told apart by its key and time).
    static QString textoEscolhaArquivo(qint64 idImportacaoProduto);

    // The question names the chosen file with its key and time; after the
    // user's confirmation `aoConfirmar` gets the file's name (the window
    // shows it in its path box), then the import's status is read from the
    // database (and locked); a pending or divergent import loses the file's
    // items and the file row together, in one transaction. Any other status
    // is refused with a warning, and a file that another session removed
    // meanwhile is reported as such (nothing was removed here); a failure is
    // rolled back and shown in a message box "Erro". Nothing changes unless
    // the file is removed. The window then reopens its items (on Removido
    // and JaRemovido) and sets its controls, whatever the outcome.
    Desfecho executar(qint64 idImportacaoProduto, qint64 idImportacaoProdutoArquivo,
                      const std::function<void(const QString &nomeArquivo)> &aoConfirmar = {});

private:
    DialogoOperacao &m_dialogo;
};

} // namespace zorva::productimport
