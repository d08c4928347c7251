/*
 * Shows a SELECT in a grid and returns the result field of the chosen rows as texts, for one row
 * or for several marked ones. parametrosPesquisa must be filled before Open, which runs the query,
 * binds its fields to the grid's fixed columns and waits in ShowModal. FormShow starts a first
 * search, and each search rebuilds the query from the original SELECT plus the typed condition and
 * the active filter. Marks are values of the SEL field in Query itself, which Open reads back
 * after OK. The parameters are cleared when Open ends, so every call needs them set again.
 */
#include "C_PesquisaGlobal5Report.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Dialect.h>
#include <data/Query.h>
#include <data/UpdateSql.h>
#include <grid/CustomDrawCell.h>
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
#include <ui/MenuItem.h>
#include <ui/Panel.h>
#include <ui/RadioButton.h>
#include <ui/SpeedButton.h>

#include <QTableView>

using namespace zorva;

namespace {

// The field that holds the check marks. With multiple selection the SELECT must supply it, since
// marking rows and collecting them both look it up by this name.
const QString Sel = QStringLiteral("SEL");
// The view's columns: the check column, nine data columns, the active flag.
constexpr int ColunasDeDados = 9;

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *owner) : Form(owner)
{
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

const ui::OwnerClass &TF_PesquisaGlobal5Report::staticClass()
{
    using T = TF_PesquisaGlobal5Report;
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<T>("TF_PesquisaGlobal5Report")
            .handler("FormCreate", &T::FormCreate)
            .handler("FormShow", &T::FormShow)
            .handler("FormCloseQuery", &T::FormCloseQuery)
            .handler("B_OKClick", &T::B_OKClick)
            .handler("B_CancelaClick", &T::B_CancelaClick)
            .handler("B_LocalizaClick", &T::B_LocalizaClick)
            .handler("OK1Click", &T::OK1Click)
            .handler("Cancela1Click", &T::Cancela1Click)
            .handler("Pesquisar1Click", &T::Pesquisar1Click)
            .handler("Localizar1Click", &T::Localizar1Click)
            .handler("Word_SearchKeyDown", &T::Word_SearchKeyDown)
            .handler("Word_SearchChange", &T::Word_SearchChange)
            .handler("chkAtivosClick", &T::chkAtivosClick)
            .handler("chkInativosClick", &T::chkInativosClick)
            .handler("cxGrid1DBTableView1DblClick", &T::cxGrid1DBTableView1DblClick)
            .handler("b_SelecionarTodosClick", &T::b_SelecionarTodosClick)
            .handler("b_DesmarcarTodosClick", &T::b_DesmarcarTodosClick)
            .handler("b_InverterSelecaoClick", &T::b_InverterSelecaoClick)
            .handler("cxGrid1DBTableView1CustomDrawCell", &T::cxGrid1DBTableView1CustomDrawCell)
            .field("B_OK", &T::B_OK)
            .field("B_Cancela", &T::B_Cancela)
            .field("B_Localiza", &T::B_Localiza)
            .field("B_Tabela", &T::B_Tabela)
            .field("Panel1", &T::Panel1)
            .field("ComboBox1", &T::ComboBox1)
            .field("ComboBox2", &T::ComboBox2)
            .field("Word_Search", &T::Word_Search)
            .field("RadioMaiuscula", &T::RadioMaiuscula)
            .field("RadioMinuscula", &T::RadioMinuscula)
            .field("RadioIdentico", &T::RadioIdentico)
            .field("pnlAtivo", &T::pnlAtivo)
            .field("chkAtivos", &T::chkAtivos)
            .field("chkInativos", &T::chkInativos)
            .field("pnlMultiplasSelecao", &T::pnlMultiplasSelecao)
            .field("b_SelecionarTodos", &T::b_SelecionarTodos)
            .field("b_DesmarcarTodos", &T::b_DesmarcarTodos)
            .field("b_InverterSelecao", &T::b_InverterSelecao)
            .field("cxGrid1", &T::cxGrid1)
            .field("cxGrid1DBTableView1", &T::cxGrid1DBTableView1)
            .field("grdColunSelecionado", &T::grdColunSelecionado)
            .field("grdAtivo", &T::grdAtivo)
            .field("DataSource1", &T::DataSource1)
            .field("Query", &T::Query)
            .field("UPD_Query", &T::UPD_Query)
            .field("Pesquisar1", &T::Pesquisar1)
            .field("OK1", &T::OK1)
            .field("Cancela1", &T::Cancela1)
            .field("Localizar1", &T::Localizar1);
    return cls;
}

void TF_PesquisaGlobal5Report::LimparParametros()
{
    // Replaces the whole structure, so no setting from one call can leak into the next.
    parametrosPesquisa = TParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::PrepararConsulta()
{
    // Starts again from the caller's SELECT, which drops any condition a former search put into
    // the query's text. Both Open and every search begin here.
    Query->close();
    Query->setSql(MarcadoresSQL::TextoPesquisaReport(parametrosPesquisa.Sql));
    Query->open();
}

// Binds fields to columns in SELECT order. Column 0 is the check column, so a single choice starts
// at column 1. With multiple selection the first field lands in column 0, so SEL must come first:
// SEL, CODIGO, NOME, ATIVO fill columns 0, 1 and 2, ATIVO goes to grdAtivo, and columns 3 to 9 are
// cleared.
void TF_PesquisaGlobal5Report::LigaColunas()
{
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    const QList<grid::GridColumn *> colunas = cxGrid1DBTableView1->columns();
    const QString ativo = parametrosPesquisa.nomeCampoAtivo;
    int coluna = multipla ? 0 : 1;
    for (const QString &campo : Query->fieldNames()) {
        // The active field takes no data column, so it doesn't count towards the nine.
        if (!ativo.isEmpty() && campo.compare(ativo, Qt::CaseInsensitive) == 0) {
            grdAtivo->fieldName = campo;
            continue;
        }
        // A tenth data field would land in column 10, the place of the active flag, so it is
        // refused instead.
        if (coluna > ColunasDeDados)
            throw data::DataError(QStringLiteral("A consulta tem mais campos do que a grade tem colunas"));
        colunas.at(coluna)->fieldName = campo;
        colunas.at(coluna)->visible = true;
        ++coluna;
    }
    grdColunSelecionado->visible = multipla;
    if (multipla)
        grdColunSelecionado->caption = QStringLiteral(" ");
    // The form can be opened again with a shorter SELECT, so bindings left from the earlier one
    // are removed.
    for (; coluna <= ColunasDeDados; ++coluna) {
        colunas.at(coluna)->fieldName.clear();
        colunas.at(coluna)->visible = false;
    }
    // The column stays hidden, but its fieldName is still needed to colour the rows.
    grdAtivo->visible = false;
    // Comes last, once all names and visibility flags are set.
    cxGrid1DBTableView1->applyColumns();
}

// The caller owns the list. Null means cancelled, empty or failed; with multiple selection, OK
// with several rows and none marked gives an empty list instead.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Declared outside the try, so it runs after the catch block too: a failure is shown first,
    // then the query is closed and the parameters cleared. The list holds texts by then and
    // doesn't need the open query.
    struct Fim {
        TF_PesquisaGlobal5Report *d;
        ~Fim()
        {
            d->Query->close();
            d->LimparParametros();
        }
    } fim{this};
    try {
        const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multipla);
        PrepararConsulta();

        // The active filter exists only when the query has its field.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty())
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        // From here on an empty name means there is no active field, for the panel, the column
        // binding and the search box alike.
        if (!Query->findField(parametrosPesquisa.nomeCampoAtivo))
            parametrosPesquisa.nomeCampoAtivo.clear();
        // The panel's hidden state doubles as the switch for the active filter, in the search as
        // well as in the cell colours.
        pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());

        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        // Needs the active field's name settled above, or that field would be bound as ordinary
        // data.
        LigaColunas();
        QStringList nomes = Query->fieldNames();
        if (!parametrosPesquisa.nomeCampoAtivo.isEmpty())
            nomes.removeIf([&](const QString &n) { return n.compare(parametrosPesquisa.nomeCampoAtivo, Qt::CaseInsensitive) == 0; });
        // SEL is still in the list here, so with multiple selection it counts: SEL and three data
        // fields already trigger the resize.
        if (nomes.size() > 3)
            cxGrid1DBTableView1->table()->resizeColumnsToContents();
        if (multipla)
            nomes.removeIf([](const QString &n) { return n.compare(Sel, Qt::CaseInsensitive) == 0; });
        ComboBox1->clear();
        ComboBox1->addItems(nomes);
        // DefaultField counts over the names left in the box. For SEL, CODIGO, NOME, ATIVO with
        // multiple selection, 2 picks NOME.
        ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator.toInt() - 1);
        m_focaPalavra = true;

        // ResultField skips SEL in its count. With multiple selection 1 means index 1, the field
        // after SEL; with a single choice 1 means index 0.
        const int campo = parametrosPesquisa.ResultField.toInt() - (multipla ? 0 : 1);
        if (ShowModal() != ui::mrOk || !Query->isActive() || Query->isEmpty())
            return nullptr;
        if (campo < 0 || campo >= Query->fieldCount())
            throw data::DataError(QStringLiteral("Campo de resultado %1 inexistente").arg(parametrosPesquisa.ResultField.toInt()));
        // Reads any row without moving the cursor and lets the field turn the value into text. One
        // Null ends the whole collection with an error, so the caller gets no list at all.
        auto texto = [&](int row) {
            const QVariant v = Query->valueAt(row, campo);
            if (v.isNull())
                throw data::DataError(QStringLiteral("Valor nulo no campo %1").arg(Query->field(campo).fieldName()));
            return Query->field(campo).textOf(v);
        };
        auto lista = std::make_unique<QStringList>();
        if (!multipla) {
            lista->append(texto(Query->currentRow()));
        } else if (Query->recordCount() == 1) {
            // A lone row counts as chosen even without its mark, because a search that finds one
            // row presses OK before the user could mark it.
            lista->append(texto(0));
        } else {
            // Settles an edit still open on the current row before the marks are read.
            Query->checkBrowseMode();
            // Marked rows are collected in query order, and equal texts are not merged.
            const int sel = Query->fieldByName(Sel).index();
            for (int row = 0; row < Query->recordCount(); ++row)
                if (Query->valueAt(row, sel).toInt() == 1)
                    lista->append(texto(row));
        }
        return lista;
    } catch (...) {
        // No partial list passes for a choice; the failure is shown.
        ui::handleException(this, std::current_exception());
        return nullptr;
    }
}

MarcadoresSQL::Predicado TF_PesquisaGlobal5Report::Predicado(const QString &operador, const QString &valor)
{
    return MarcadoresSQL::PredicadoPesquisa(operador, valor, QStringLiteral("PESQUISA"));
}

void TF_PesquisaGlobal5Report::FormCreate(QObject *)
{
    // Runs at creation, so parameters have to be filled after the form exists.
    LimparParametros();
}

void TF_PesquisaGlobal5Report::FormShow(QObject *)
{
    if (m_focaPalavra) {
        if (ui::Control::canFocus(Word_Search))
            Word_Search->setFocus();
        Word_Search->selectAll();
    } else if (ui::Control::canFocus(cxGrid1DBTableView1)) {
        cxGrid1DBTableView1->setFocus();
    }
    // Each box runs the search when it changes, then the search runs once
    // more; the silent end of a search with many rows stays inside.
    ui::runGuarded(this, [this] {
        // Sets the filter to active rows only, whatever the boxes held from an earlier showing.
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        B_Localiza->click();
    });
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject *, bool &)
{
    // After OK the parameters must survive the closing, since Open still reads ResultField for its
    // error text; Open clears them itself at its end.
    if (modalResult() != ui::mrOk)
        LimparParametros();
}

void TF_PesquisaGlobal5Report::B_OKClick(QObject *)
{
    setModalResult(ui::mrOk);
}

void TF_PesquisaGlobal5Report::B_CancelaClick(QObject *)
{
    setModalResult(ui::mrCancel);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject *)
{
    // In Qt isHidden reports an explicit hide, not whether the widget is on screen, so the test
    // also holds while the form is still being shown.
    const bool filtroAtivo = !pnlAtivo->isHidden();
    // With both boxes off there is no state to filter by, so the search stops before the query is
    // touched and the rows on screen remain.
    if (filtroAtivo && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), ui::MsgType::Information,
                       ui::Buttons::Ok);
        return;
    }
    // Rebuilt on every search, so conditions replace one another instead of piling up.
    PrepararConsulta();
    QStringList finais;
    if (filtroAtivo) {
        const QString campo = MarcadoresSQL::CampoQuotado(*Query, parametrosPesquisa.nomeCampoAtivo, Query->database()->dialect());
        // Active alone adds a test for 1, inactive alone a test for 0, and both together an empty
        // piece, which lets all rows through. A Null flag matches neither test, so such rows
        // appear only with both boxes on. Without an active field the list stays empty.
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            finais << QStringLiteral(" AND ") + campo + QStringLiteral(" = 1 ");
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            finais << QStringLiteral(" AND ") + campo + QStringLiteral(" = 0 ");
        else
            finais << QString();
    }
    MarcadoresSQL::PesquisaQuery(*Query, ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(),
                                 CaixaDosBotoes(RadioMaiuscula, RadioMinuscula), finais);
    // One row is accepted at once, and none leaves the dialog open on an empty list.
    if (Query->recordCount() == 1) {
        B_OK->click();
    } else if (Query->recordCount() > 1) {
        Query->first();
        // This silent end is the reason FormShow wraps its searches in runGuarded.
        ui::Abort();
    }
}

void TF_PesquisaGlobal5Report::OK1Click(QObject *)
{
    B_OK->click();
}

void TF_PesquisaGlobal5Report::Cancela1Click(QObject *)
{
    B_Cancela->click();
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(QObject *)
{
    B_Localiza->click();
}

void TF_PesquisaGlobal5Report::Localizar1Click(QObject *)
{
    B_Localiza->click();
    if (ui::Control::canFocus(cxGrid1DBTableView1))
        cxGrid1DBTableView1->setFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == ui::VK_RETURN)
        B_Localiza->click();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject *)
{
    // Follows the typed text alone; the state of the two check boxes plays no part.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject *)
{
    // Repeats the whole search, so the rows follow the boxes. Turning off the last box that was on
    // brings up the message instead.
    B_Localiza->click();
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject *)
{
    B_Localiza->click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject *)
{
    if (!Query->isActive() || Query->isEmpty())
        return;
    // The clicked row is marked in addition to those marked before, so all of them are returned.
    // The mark is posted before OK because Open reads it from the query.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->edit();
        Query->fieldByName(Sel).setValue(1);
        Query->post();
    }
    B_OK->click();
}

// Gives each row the mark that marca computes from its present one. Only rows of the current
// search result are reached.
void TF_PesquisaGlobal5Report::MarcaTodos(const std::function<int(int)> &marca)
{
    if (!Query->isActive() || Query->isEmpty())
        return;
    const int atual = Query->recNo();
    for (int row = 0; row < Query->recordCount(); ++row) {
        // Record numbers count from 1 while row counts from 0. The cursor has to move because edit
        // and post work on the current record.
        Query->setRecNo(row + 1);
        data::Field &sel = Query->fieldByName(Sel);
        Query->edit();
        sel.setValue(marca(sel.value().toInt()));
        Query->post();
    }
    // Puts the cursor back on the row where the user was.
    Query->setRecNo(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *)
{
    MarcaTodos([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *)
{
    MarcaTodos([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *)
{
    // Whatever isn't 1 becomes 1; a Null mark reads as 0 and so gets set.
    MarcaTodos([](int atual) { return atual == 1 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(QObject *, grid::CustomDrawCell &Cell)
{
    // The selection colours win, so an inactive row loses its red while it is selected.
    if (Cell.selected) {
        Cell.brushColor = QColor(10, 36, 106);
        Cell.textColor = Qt::white;
        return;
    }
    // Without an active field every row counts as active and is drawn black. Otherwise only the
    // text "1" does, and any other, an empty one included, turns the row red.
    const bool ativo = pnlAtivo->isHidden() || grdAtivo->fieldName.isEmpty()
                       || Cell.displayText(grdAtivo->fieldName) == QLatin1String("1");
    Cell.textColor = ativo ? QColor(Qt::black) : QColor(Qt::red);
}
