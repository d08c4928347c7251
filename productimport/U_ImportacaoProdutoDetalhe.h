#pragma once

#include "AcompanhamentoImportacao.h"
#include "Inconsistencia.h"

#include <C_DetailGrid5.h>

#include <QList>

#include <functional>
#include <utility>

namespace zorva::data {
class Dataset;
}
namespace zorva::report {
struct PreparedReport;
}
namespace zorva::grid {
class DBEdit;
class DBText;
class DataSource;
class Grid;
class TableView;
} // namespace zorva::grid
namespace zorva::ui {
class ComboBox;
class Edit;
class Label;
class OpenDialog;
class Panel;
class ProgressBar;
} // namespace zorva::ui

class TF_ImportacaoProduto;

// "Detalhe Importação de Produtos": the editor of one import, on the list
// window's current row. The user chooses company, supplier and file layout,
// adds and removes supplier files, sees the stored boxes with their totals
// and generates or undoes the load list. What the controls allow follows
// the import's status (habilitaControles).
class TF_ImportacaoProdutoDetalhe : public TF_DetailGrid5, private zorva::productimport::AcompanhamentoImportacao {
    ZORVA_OWNER_CLASS(TF_ImportacaoProdutoDetalhe)
public:
    explicit TF_ImportacaoProdutoDetalhe(QWidget *owner = nullptr);

    zorva::ui::SpeedButton *B_Layout = nullptr;
    zorva::ui::SpeedButton *B_Inconsistencia = nullptr;
    zorva::ui::SpeedButton *B_Importar = nullptr;
    zorva::ui::SpeedButton *btnImprimir = nullptr;
    zorva::ui::Panel *pnlDados = nullptr;
    zorva::grid::DBEdit *edtEmpresa = nullptr;
    zorva::ui::SpeedButton *btnEmpresa = nullptr;
    zorva::grid::DBText *txtEmpresa = nullptr;
    zorva::ui::ComboBox *cmbPadraoLayout = nullptr;
    zorva::grid::DBEdit *edtFornecedor = nullptr;
    zorva::ui::SpeedButton *btnFornecedor = nullptr;
    zorva::grid::DBText *txtFornecedor = nullptr;
    zorva::ui::Edit *edtCaminhoArquivo = nullptr;
    zorva::ui::SpeedButton *btnAdicionaArquivo = nullptr;
    zorva::ui::SpeedButton *btnRemoveArquivo = nullptr;
    zorva::grid::DBEdit *edtDocumento = nullptr;
    zorva::grid::DBEdit *edtSerie = nullptr;
    zorva::ui::Panel *pnlProcessoImportacao = nullptr;
    zorva::ui::Label *lblStatusImportacao = nullptr;
    zorva::ui::ProgressBar *ProgressBar = nullptr;
    zorva::grid::Grid *cxGridItens = nullptr;
    zorva::grid::TableView *cxGridItensDBTableView = nullptr;
    zorva::data::Query *Q_ItensImportados = nullptr;
    zorva::grid::DataSource *DS_ItensImportados = nullptr;
    zorva::ui::OpenDialog *opdCaminhoDocumento = nullptr;

    // Binds the header fields to this list's row (a second list window keeps
    // its own detail window on its own row).
    void vinculaLista(TF_ImportacaoProduto &lista);

    // Sets the controls for a status letter and whether the import has items.
    void habilitaControles(QChar status);
    // The layout box's entry (-1 when none).
    int indiceLayout() const;
    // The findings of the last file run, for the inconsistency report.
    const QList<zorva::productimport::Inconsistencia> &inconsistencias() const { return m_inconsistencias; }
    // The keys of the imports whose header this window saved since the
    // last call, in order.
    QList<qlonglong> tiraImportacoesGravadas() { return std::exchange(m_importacoesGravadas, {}); }

    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void B_NovoClick(QObject *Sender);
    void B_GravaClick(QObject *Sender);
    void FormClose(QObject *Sender, zorva::ui::CloseAction &Action);
    void btnEmpresaClick(QObject *Sender);
    void edtEmpresaExit(QObject *Sender);
    void edtEmpresaKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnFornecedorClick(QObject *Sender);
    void edtFornecedorExit(QObject *Sender);
    void edtFornecedorKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void cmbPadraoLayoutExit(QObject *Sender);
    void cmbPadraoLayoutPropertiesChange(QObject *Sender);
    void B_ImportarClick(QObject *Sender);
    void btnAdicionaArquivoClick(QObject *Sender);
    void btnRemoveArquivoClick(QObject *Sender);
    void edtCaminhoArquivoKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void B_InconsistenciaClick(QObject *Sender);
    void B_LayoutClick(QObject *Sender);
    void btnImprimirClick(QObject *Sender);
    void Q_ItensImportadosAfterOpen(zorva::data::Dataset &DataSet);

private:
    void HabilitaDocumentoSerie(bool editavel);
    // What a save tells the user when "Documento" and "Série" are typed for
    // a layout whose items take them from this window and the import has no
    // file yet (null otherwise): the header does not keep them.
    const char *avisoDocumentoSerie() const;
    bool documentoSerieDigitados() const;
    bool temItens() const;
    // How the record is left: by a save that leaves it ("Grava" closes the
    // window, "Novo" starts another record) or by closing the window.
    enum class SaidaRegistro { Gravando, Fechando };
    // Whether leaving the record so would drop the typed "Documento" and
    // "Série" of a layout whose items take them from this window, with no
    // other word about them (their pending text stored into the fields
    // first).
    bool documentoSerieSePerdem(SaidaRegistro saida);
    // Before leaving the record so: when that would drop them, asks whether
    // to leave all the same; Yes gives them up (the fields show what is
    // stored), No keeps them. Answers whether to go on.
    bool deixaDocumentoSerie(SaidaRegistro saida);
    // Runs a command that may save the header (it answers false when it
    // ended without doing what was asked) and, when it saved such an import,
    // tells the user what the header does not keep.
    void avisaDocumentoSerieApos(const std::function<bool()> &comando);
    void reabreItens();
    // Empties the file run's status line and progress bar.
    void limpaProgresso();
    QChar statusAtual() const;
    qlonglong chaveAtual() const;
    // After a save found the stored header changed by another session:
    // the row, the layout box, the items and the controls as stored.
    void recarregaCabecalho();
    // The record editor's save of the header row; a save that finds the
    // stored row changed re-reads it before its failure goes on.
    void gravaCabecalho();
    void importaArquivo(const QString &caminho);
    // Pages built elsewhere (layout descriptions, the item grid print) in
    // the library's preview window.
    void mostraPaginas(zorva::report::PreparedReport paginas, const QString &titulo);

    // The file run's progress.
    void status(const QString &texto) override;
    void progresso(int valor, int maximo) override;
    void erro(const QString &mensagem) override;

    QList<zorva::productimport::Inconsistencia> m_inconsistencias;
    // Counted by the header's save (before its commit), so that a command
    // can tell whether it saved.
    int m_gravacoes = 0;
    QList<qlonglong> m_importacoesGravadas;
};
