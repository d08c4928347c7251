/*
 * Runs the list of imports and hands each edit to a detail window that works on this list's
 * current row. A search rebuilds the list's SQL from the text saved at creation, with the filters
 * read from the screen. After the detail window returns, the affected imports are read from the
 * database again and swapped into the list, without repeating the search. The table's events
 * complete the work: an insert fills the defaults, a post takes the layout from the detail window,
 * and a delete checks the stored status and removes the dependent rows first.
 */
#include "U_ImportacaoProduto.h"

#include "CabecalhoImportacao.h"
#include "CancelamentoImportacao.h"
#include "ComandoBanco.h"
#include "DialogoJanela.h"
#include "LinhasImportacao.h"
#include "SituacaoImportacao.h"
#include "U_ImportacaoProdutoDetalhe.h"

#include <core/U_ZORVA.h>

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>
#include <grid/CustomDrawCell.h>
#include <grid/DBEdit.h>
#include <grid/DBLookupComboBox.h>
#include <grid/DataSource.h>
#include <grid/Grid.h>
#include <grid/GridColumn.h>
#include <grid/TableView.h>
#include <ui/CheckBox.h>
#include <ui/ComboBox.h>
#include <ui/Dialogs.h>
#include <ui/Edit.h>
#include <ui/Guard.h>
#include <ui/Keys.h>
#include <ui/Panel.h>
#include <ui/SpeedButton.h>

using namespace zorva;
using namespace zorva::productimport;

// Set by FormCreate and cleared by FormDestroy; null while no list window has created a detail
// window.
TF_ImportacaoProdutoDetalhe *F_ImportacaoProdutoDetalhe = nullptr;

namespace {

// Serves as field name, locate key and SQL parameter name alike, so the statements below must keep
// :ID_IMPORTACAO_PRODUTO spelled the same way.
const QString kChave = QStringLiteral("ID_IMPORTACAO_PRODUTO");

} // namespace

const ui::OwnerClass &TF_ImportacaoProduto::staticClass()
{
    // Built once, on the first call, on top of the parent's definition, and shared by every
    // instance.
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<TF_ImportacaoProduto>("TF_ImportacaoProduto", &TF_EntryGrid5::staticClass())
            .handler("FormCreate", &TF_ImportacaoProduto::FormCreate)
            .handler("FormShow", &TF_ImportacaoProduto::FormShow)
            .handler("FormDestroy", &TF_ImportacaoProduto::FormDestroy)
            .handler("B_LocalizaClick", &TF_ImportacaoProduto::B_LocalizaClick)
            .handler("B_NovoClick", &TF_ImportacaoProduto::B_NovoClick)
            .handler("B_AlteraClick", &TF_ImportacaoProduto::B_AlteraClick)
            .handler("B_ExcluiClick", &TF_ImportacaoProduto::B_ExcluiClick)
            .handler("B_FiltroClick", &TF_ImportacaoProduto::B_FiltroClick)
            .handler("cxGridPrincipalDBTableViewCellDblClick",
                     &TF_ImportacaoProduto::cxGridPrincipalDBTableViewCellDblClick)
            .handler("cxGridPrincipalDBTableViewCustomDrawCell",
                     &TF_ImportacaoProduto::cxGridPrincipalDBTableViewCustomDrawCell)
            .handler("MainTableAfterInsert", &TF_ImportacaoProduto::MainTableAfterInsert)
            .handler("MainTableBeforePost", &TF_ImportacaoProduto::MainTableBeforePost)
            .handler("MainTableBeforeDelete", &TF_ImportacaoProduto::MainTableBeforeDelete)
            .handler("edtConteudoKeyDown", &TF_ImportacaoProduto::edtConteudoKeyDown)
            .field("pnlFiltro", &TF_ImportacaoProduto::pnlFiltro)
            .field("cmbEmpresa", &TF_ImportacaoProduto::cmbEmpresa)
            .field("ckbPendentes", &TF_ImportacaoProduto::ckbPendentes)
            .field("ckbImportado", &TF_ImportacaoProduto::ckbImportado)
            .field("ckbDivergente", &TF_ImportacaoProduto::ckbDivergente)
            .field("ckbCancelados", &TF_ImportacaoProduto::ckbCancelados)
            .field("cmbCampo", &TF_ImportacaoProduto::cmbCampo)
            .field("cmbOperador", &TF_ImportacaoProduto::cmbOperador)
            .field("edtConteudo", &TF_ImportacaoProduto::edtConteudo)
            .field("cxGridPrincipal", &TF_ImportacaoProduto::cxGridPrincipal)
            .field("cxGridPrincipalDBTableView", &TF_ImportacaoProduto::cxGridPrincipalDBTableView)
            .field("Q_Empresa", &TF_ImportacaoProduto::Q_Empresa)
            .field("DsQ_Empresa", &TF_ImportacaoProduto::DsQ_Empresa);
    return cls;
}

TF_ImportacaoProduto::TF_ImportacaoProduto(QWidget *owner) : TF_EntryGrid5(owner) {}

void TF_ImportacaoProduto::FormCreate(QObject *Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    cxGridPrincipalDBTableView->setStyleSheetName(QStringLiteral("Default"));
    // The stored text, kept before any search changes it.
    sqlAntiga = MainTable->sql();
    // Created with the list and not on first use, because the insert event calls it without a null
    // test. vinculaLista then points its data-bound edits and texts at this list's data source.
    m_detalhe = ui::Form::create<TF_ImportacaoProdutoDetalhe>(this);
    m_detalhe->vinculaLista(*this);
    F_ImportacaoProdutoDetalhe = m_detalhe;
}

void TF_ImportacaoProduto::FormShow(QObject *Sender)
{
    TF_EntryGrid5::FormShow(Sender);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The criterion's entries are the columns' captions, in column order.
    cmbCampo->clear();
    for (const grid::GridColumn *coluna : cxGridPrincipalDBTableView->columns())
        cmbCampo->addItem(coluna->caption.isEmpty() ? coluna->fieldName : coluna->caption);
    // Starts on the second column's caption and the first operator.
    cmbCampo->setItemIndex(1);
    cmbOperador->setItemIndex(0);
    // Emptied first, so that showing the window again does not list the fields twice.
    camposLista.clear();
    for (int i = 0; i < MainTable->fieldCount(); ++i)
        camposLista.append({MainTable->field(i).fieldName(), MainTable->field(i).dataType()});
    // Reopened to read the companies afresh before the current one is selected.
    Q_Empresa->close();
    Q_Empresa->open();
    cmbEmpresa->setKeyValue(EmpresaAtual());
}

void TF_ImportacaoProduto::FormDestroy(QObject *Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    // A later list window may have put its own detail window here: with lists A and B created in
    // that order, destroying A must leave B's pointer alone.
    if (F_ImportacaoProdutoDetalhe == m_detalhe)
        F_ImportacaoProdutoDetalhe = nullptr;
    if (m_detalhe) {
        m_detalhe->Free();
        m_detalhe = nullptr;
    }
}

FiltroImportacao TF_ImportacaoProduto::filtro() const
{
    FiltroImportacao f;
    // With no company chosen the conversion gives 0.
    f.empresa = cmbEmpresa->keyValue().toLongLong();
    f.pendentes = ckbPendentes->isChecked();
    f.importados = ckbImportado->isChecked();
    f.divergentes = ckbDivergente->isChecked();
    f.cancelados = ckbCancelados->isChecked();
    // By the chosen entry's column, so that the two "Descrição" entries
    // search the company and the supplier name each.
    const QList<grid::GridColumn *> colunas = cxGridPrincipalDBTableView->columns();
    const int indice = cmbCampo->itemIndex();
    // The box position doubles as the column position, which holds because FormShow fills the box
    // in column order. With nothing chosen (-1) the field keeps its default.
    if (indice >= 0 && indice < colunas.size())
        f.campo = colunas.at(indice)->fieldName;
    f.operador = cmbOperador->text();
    f.conteudo = edtConteudo->text();
    return f;
}

QVariant TF_ImportacaoProduto::chaveDaLinha() const
{
    // The null result lets callers skip locate when the list is closed or has no rows.
    return MainTable->isActive() && !MainTable->isEmpty() ? MainTable->fieldByName(kChave).value() : QVariant();
}

void TF_ImportacaoProduto::B_LocalizaClick(QObject *Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // The cursor stays on the import it was on while that is listed.
    const QVariant atual = chaveDaLinha();
    // Starting from sqlAntiga, and not from the table's present text, keeps the criteria of
    // successive searches from piling up.
    MontaPesquisa(*MainTable, sqlAntiga, camposLista, filtro());
    MainTable->open();
    if (!atual.isNull())
        MainTable->locate(kChave, atual);
}

void TF_ImportacaoProduto::B_NovoClick(QObject *)
{
    // Taken before the detail window opens, since inserting moves the cursor off this row.
    const QVariant antes = chaveDaLinha();
    m_detalhe->NovoRegistro(MainTable);
    mostraArmazenado(antes);
}

void TF_ImportacaoProduto::B_AlteraClick(QObject *Sender)
{
    TF_EntryGrid5::B_AlteraClick(Sender);
    const QVariant antes = chaveDaLinha();
    m_detalhe->AlteraRegistro(MainTable);
    mostraArmazenado(antes);
}

// Example: the cursor was on 10 and the window saved 12 and 13, ending on 13; then 12 and 13 are
// read again and the cursor stays on 13. If it saved nothing, 10 alone is read again and the
// cursor returns to it.
void TF_ImportacaoProduto::mostraArmazenado(const QVariant &antes)
{
    // The imports the window saved (its "Novo" saves one before the next),
    // and the one it left on: their stored header, and their document and
    // series as their items hold them. Commands of the detail window commit
    // on their own, so the one it left on is read even when it saved
    // nothing; a new one left unsaved is gone, and the cursor goes back.
    const QList<qlonglong> gravadas = m_detalhe->tiraImportacoesGravadas();
    // Rows are swapped only while the list is browsing with no cached changes, so that the swap
    // does not meet edits still waiting to be stored.
    if (!MainTable->isActive() || MainTable->state() != data::DatasetState::Browse || MainTable->updatesPending())
        return;
    const QVariant atual = chaveDaLinha();
    // The current row counts as the one left on only if it was saved; otherwise the earlier row is
    // used, which may be null when the list was empty.
    const QVariant deixada = !atual.isNull() && gravadas.contains(atual.toLongLong()) ? atual : antes;
    QList<qlonglong> reler = gravadas;
    // Skips an import already among the saved ones, which would be read twice.
    if (!deixada.isNull() && !reler.contains(deixada.toLongLong()))
        reler.append(deixada.toLongLong());
    for (const qlonglong id : std::as_const(reler)) {
        data::Query lidas(*MainTable->database());
        // Built from the saved text and the key, not from the last search's text.
        MontaReleitura(lidas, sqlAntiga, id);
        lidas.open();
        TrocaLinhasDaImportacao(*MainTable, id, lidas);
    }
    // Comes after the swaps, which replace the rows the cursor may stand on.
    if (!deixada.isNull())
        MainTable->locate(kChave, deixada);
}

void TF_ImportacaoProduto::edtConteudoKeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    // The arrows walk the list while the criterion is typed.
    if (Shift != Qt::NoModifier || !MainTable->isActive() || (Key != ui::VK_UP && Key != ui::VK_DOWN))
        return;
    if (Key == ui::VK_UP)
        MainTable->prior();
    else
        MainTable->next();
    // Marks the key as handled, so that the edit does not act on the arrow too.
    Key = 0;
}

void TF_ImportacaoProduto::cxGridPrincipalDBTableViewCellDblClick(QObject *Sender)
{
    B_AlteraClick(Sender);
}

void TF_ImportacaoProduto::B_ExcluiClick(QObject *Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    if (MainTable->isEmpty())
        return;
    // Key and row count are read beforehand, because after the delete the current row is another
    // one.
    const qlonglong id = MainTable->fieldByName(kChave).asInteger();
    const int linhas = MainTable->recordCount();
    m_detalhe->ExcluiRegistro(MainTable, true, 0);
    // A smaller count is the sign that the delete went through; one the user declined leaves it
    // equal. The import's other rows, if it was listed more than once, then leave the list as
    // well.
    if (MainTable->recordCount() < linhas)
        RemoveLinhasDaImportacao(*MainTable, id);
}

void TF_ImportacaoProduto::B_FiltroClick(QObject *Sender)
{
    // Re-captioned "&Cancelar": the cancel of the selected import.
    if (!B_Filtro->isEnabled() || !MainTable->isActive() || MainTable->isEmpty())
        return;
    DialogoJanela dialogo;
    const ResultadoOperacao resultado =
        CancelamentoImportacao(dialogo).executar(MainTable->fieldByName(kChave).asInteger());
    // The search is repeated only after a concluded cancel; any other outcome leaves the list and
    // its cursor as they are.
    if (resultado.concluida())
        B_LocalizaClick(Sender);
}

void TF_ImportacaoProduto::MainTableAfterInsert(data::Dataset &DataSet)
{
    // The key is assigned at insert and not at save, so the detail window can already identify the
    // record while it is being filled in.
    DataSet.fieldByName(kChave).setValue(ProximoSequencial(QStringLiteral("ZORVA_VEN.SQ_IMPORTACAO_PRODUTO")));
    const qlonglong empresa = cmbEmpresa->keyValue().toLongLong();
    // 0 means that the filter has no company, and the session's current one is used instead.
    DataSet.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa != 0 ? QVariant(empresa) : EmpresaAtual());
    DataSet.fieldByName(QStringLiteral("DATA_CRIACAO")).setValue(DataServidor());
    DataSet.fieldByName(QStringLiteral("USUARIO_CRIACAO")).setValue(UsuarioBanco());
    DataSet.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("P"));
    // Passed explicitly as pending, matching the STATUS just set.
    m_detalhe->habilitaControles(situacao::Pendente);
    // The company's name. A default company that names nothing is reported
    // there, and the new record opens all the same, its field refused.
    try {
        // Called directly, since a code assigned here does not make the user leave the field. The
        // check fills in the name, or aborts on an unknown code; catching that abort lets the
        // insert go on.
        m_detalhe->edtEmpresaExit(m_detalhe->edtEmpresa);
    } catch (const data::SilentAbort &) {
    }
}

void TF_ImportacaoProduto::MainTableBeforePost(data::Dataset &DataSet)
{
    // Only the detail window's own saves carry its layout box; a post from
    // anywhere else keeps the stored layout.
    if (m_detalhe && m_detalhe->isVisible()) {
        // Entry 1, for example, stores "CSV"; an index outside the list gives an empty text and
        // LAYOUT is not touched.
        const QString layout = LayoutDoItem(m_detalhe->indiceLayout());
        if (!layout.isEmpty())
            DataSet.fieldByName(QStringLiteral("LAYOUT")).setValue(layout);
    }
}

void TF_ImportacaoProduto::MainTableBeforeDelete(data::Dataset &DataSet)
{
    // The stored status decides (locked until the delete ends), not a list
    // row that another row of the same import may have outdated.
    const qlonglong id = DataSet.fieldByName(kChave).asInteger();
    data::Database &db = *MainTable->database();
    // The last argument asks for the row to be locked, so its status cannot change between this
    // check and the deletes below.
    const CabecalhoImportacao armazenado = CabecalhoImportacao::ler(db, id, true);
    // The list row's own status is used only when the header is no longer stored.
    const QChar status = armazenado.encontrado ? SituacaoDe(armazenado.status)
                                               : SituacaoDe(DataSet.fieldByName(QStringLiteral("STATUS")).value());
    if (!PendenteOuDivergente(status)) {
        ui::MessageDlg(MensagemSituacaoNaoPermitida(OperacaoCabecalho::Exclusao), ui::MsgType::Warning,
                       ui::Buttons::Ok);
        // Leaves by exception, so neither the dependent rows nor the header are deleted.
        ui::Abort();
    }
    // The import's items and files go with it, in the same transaction.
    const ValoresComando chave{{kChave, id}};
    // Items must go before files: the subselect finds them through the file rows, and with those
    // already deleted it would match nothing and leave the items behind.
    executarComando(db,
                    {QStringLiteral("DELETE FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM"),
                     QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO"),
                     QStringLiteral("   FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"),
                     QStringLiteral("  WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO)")},
                    chave);
    // The header itself is not deleted here; that is the delete this event precedes.
    executarComando(db,
                    {QStringLiteral("DELETE FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"),
                     QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO")},
                    chave);
}

void TF_ImportacaoProduto::cxGridPrincipalDBTableViewCustomDrawCell(QObject *, grid::CustomDrawCell &Cell)
{
    // The selected row returns early, so its white text on dark blue is not replaced by a status
    // colour.
    if (Cell.selected) {
        Cell.textColor = Qt::white;
        Cell.brushColor = QColor(10, 36, 106);
        return;
    }
    // Letters without a colour of their own give an invalid QColor, and the cell keeps the style's
    // text colour.
    const QColor cor = CorSituacao(SituacaoDe(Cell.displayText(QStringLiteral("STATUS"))));
    if (cor.isValid())
        Cell.textColor = cor;
}
