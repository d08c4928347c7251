#pragma once

#include "PesquisaImportacao.h"

#include <C_EntryGrid5.h>

#include <QList>
#include <QStringList>

namespace zorva::grid {
class DBLookupComboBox;
class Grid;
struct CustomDrawCell;
} // namespace zorva::grid
namespace zorva::ui {
class CheckBox;
class ComboBox;
class Edit;
} // namespace zorva::ui

class TF_ImportacaoProdutoDetalhe;

// "Importação de Produtos": the list of product imports. The user filters
// it by company, status and one field criterion, creates and edits imports
// in the detail window (which edits this list's current row), deletes and
// cancels them. The list stays empty until the first search.
class TF_ImportacaoProduto : public TF_EntryGrid5 {
    ZORVA_OWNER_CLASS(TF_ImportacaoProduto)
public:
    explicit TF_ImportacaoProduto(QWidget *owner = nullptr);

    zorva::ui::Panel *pnlFiltro = nullptr;
    zorva::grid::DBLookupComboBox *cmbEmpresa = nullptr;
    zorva::ui::CheckBox *ckbPendentes = nullptr;
    zorva::ui::CheckBox *ckbImportado = nullptr;
    zorva::ui::CheckBox *ckbDivergente = nullptr;
    zorva::ui::CheckBox *ckbCancelados = nullptr;
    zorva::ui::ComboBox *cmbCampo = nullptr;
    zorva::ui::ComboBox *cmbOperador = nullptr;
    zorva::ui::Edit *edtConteudo = nullptr;
    zorva::grid::Grid *cxGridPrincipal = nullptr;
    zorva::grid::TableView *cxGridPrincipalDBTableView = nullptr;
    zorva::data::Query *Q_Empresa = nullptr;
    zorva::grid::DataSource *DsQ_Empresa = nullptr;

    // The detail window this list owns (also in F_ImportacaoProdutoDetalhe).
    TF_ImportacaoProdutoDetalhe *detalhe() const { return m_detalhe; }

    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void FormDestroy(QObject *Sender);
    void B_LocalizaClick(QObject *Sender);
    void B_NovoClick(QObject *Sender);
    void B_AlteraClick(QObject *Sender);
    void B_ExcluiClick(QObject *Sender);
    void B_FiltroClick(QObject *Sender);
    void cxGridPrincipalDBTableViewCellDblClick(QObject *Sender);
    void cxGridPrincipalDBTableViewCustomDrawCell(QObject *Sender, zorva::grid::CustomDrawCell &Cell);
    void MainTableAfterInsert(zorva::data::Dataset &DataSet);
    void MainTableBeforePost(zorva::data::Dataset &DataSet);
    void MainTableBeforeDelete(zorva::data::Dataset &DataSet);
    void edtConteudoKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    // The filters as the user set them (the field of the chosen column).
    zorva::productimport::FiltroImportacao filtro() const;

private:
    // The key of the current row (Null when there is none).
    QVariant chaveDaLinha() const;
    // After the detail window: the rows of the imports it stored or left
    // read again from the database, the cursor on the import it left
    // (`antes`, the one it was on, when it left none).
    void mostraArmazenado(const QVariant &antes);

    // The list text as stored; every search starts again from it.
    QStringList sqlAntiga;
    // The list's own fields: the only names a criterion may write.
    QList<zorva::productimport::CampoLista> camposLista;
    TF_ImportacaoProdutoDetalhe *m_detalhe = nullptr;
};

// The detail window of the last list window created.
extern TF_ImportacaoProdutoDetalhe *F_ImportacaoProdutoDetalhe;
