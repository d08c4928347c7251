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
    enum class Desfecho { Removido, NaoConfirmado, Recusado, Falhou };

    explicit RemocaoArquivo(DialogoOperacao &dialogo);

    // The search dialog's text over the import's files ("Código", "Arquivo").
    static QString textoEscolhaArquivo(qint64 idImportacaoProduto);

    // After the user's confirmation: `aoConfirmar` gets the file's name (the
    // window shows it in its path box), then the import's status is read
    // from the database (and locked); a pending or divergent import loses
    // the file's items and the file row together, in one transaction. Any
    // other status is refused with a warning; a failure is rolled back and
    // shown in a message box "Erro". Nothing changes unless the file is
    // removed. The window then reopens its items (on Removido) and sets its
    // controls, whatever the outcome.
    Desfecho executar(qint64 idImportacaoProduto, qint64 idImportacaoProdutoArquivo,
                      const std::function<void(const QString &nomeArquivo)> &aoConfirmar = {});

private:
    DialogoOperacao &m_dialogo;
};

} // namespace zorva::productimport
