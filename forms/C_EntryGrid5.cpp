/*
 * Runs a browse window over MainTable: it opens the query, keeps buttons and menu items in step
 * with its rows and the user's rights, and offers filtering, printing and sorting by column title.
 * Showing the window reads the rights first and then opens the query; opening, posting and
 * deleting lead back to Ativa_Desativa_Botoes. Filter criteria live in an in-memory dataset that
 * is copied into the dialog and, after an OK, back again. The free functions for rights and title
 * clicks serve the record editor too.
 */
#include "C_EntryGrid5.h"

#include "C_FiltroGlobal2.h"
#include "C_MarcadoresSQL.h"
#include "U_Listagem5.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/MemDataset.h>
#include <data/Query.h>
#include <data/UpdateSql.h>
#include <grid/EnterRule.h>
#include <grid/DBGrid.h>
#include <grid/DataSource.h>
#include <grid/GridColumn.h>
#include <grid/TableView.h>
#include <lang/LangTexts.h>
#include <report/Label.h>
#include <report/PreviewDialog.h>
#include <ui/Bevel.h>
#include <ui/Control.h>
#include <ui/MenuItem.h>
#include <ui/Panel.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>
#include <ui/ToolBar.h>

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

using namespace zorva;


// Asks the database for the three denials in one row. Each is true only for exactly 1: a function
// that returns NULL becomes 0 through COALESCE, which leaves the action allowed.
DireitosUsuario LeDireitos()
{
    data::Query q(data::Database::byAlias(QStringLiteral("Data_Base")));
    q.setSql(QStringList{QStringLiteral("SELECT COALESCE(pkg_zorva_get_no_insert(),0) NO_INSERT,"),
                         QStringLiteral("       COALESCE(pkg_zorva_get_no_update(),0) NO_UPDATE,"),
                         QStringLiteral("       COALESCE(pkg_zorva_get_no_delete(),0) NO_DELETE"),
                         QStringLiteral("  FROM DUAL")});
    q.open();
    DireitosUsuario d;
    d.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT")).asFloat() == 1;
    d.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE")).asFloat() == 1;
    d.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE")).asFloat() == 1;
    return d;
}

// Replaces the criteria in destino with those of origem. Closing and opening comes first, so an
// inactive source ends the copy there with no row added.
void CopiaCriterios(data::Dataset &origem, data::Dataset &destino)
{
    destino.close();
    destino.open();
    if (!origem.isActive())
        return;
    origem.checkBrowseMode();
    for (int row = 0; row < origem.recordCount(); ++row) {
        destino.append();
        // Fields are matched by position, not by name, and the shorter list sets the limit: with 5
        // fields in the source and 3 in the destination, the first 3 are copied. Both datasets
        // must therefore keep the same field order.
        for (int i = 0; i < origem.fieldCount() && i < destino.fieldCount(); ++i)
            destino.field(i).setValue(origem.valueAt(row, i));
        destino.post();
    }
}

TF_EntryGrid5::TF_EntryGrid5(QWidget *owner) : Form(owner)
{
    // The remembered criteria: the filter's row shape, in memory only.
    Q_Criterio_Filtro2 = new data::MemDataset(TF_FiltroGlobal2::camposCriterio(), this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->setCachedUpdates(true);
}

TF_EntryGrid5::~TF_EntryGrid5() = default;

const ui::OwnerClass &TF_EntryGrid5::staticClass()
{
    // Built once, on the first call. The names are plain strings, so renaming a member does not
    // change the name it is registered under.
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<TF_EntryGrid5>("TF_EntryGrid5")
            .handler("FormCreate", &TF_EntryGrid5::FormCreate)
            .handler("FormShow", &TF_EntryGrid5::FormShow)
            .handler("FormClose", &TF_EntryGrid5::FormClose)
            .handler("FormDestroy", &TF_EntryGrid5::FormDestroy)
            .handler("FormKeyPress", &TF_EntryGrid5::FormKeyPress)
            .handler("B_AlteraClick", &TF_EntryGrid5::B_AlteraClick)
            .handler("B_ExcluiClick", &TF_EntryGrid5::B_ExcluiClick)
            .handler("B_LocalizaClick", &TF_EntryGrid5::B_LocalizaClick)
            .handler("B_FiltroClick", &TF_EntryGrid5::B_FiltroClick)
            .handler("B_PrintClick", &TF_EntryGrid5::B_PrintClick)
            .handler("B_SairClick", &TF_EntryGrid5::B_SairClick)
            .handler("Novo1Click", &TF_EntryGrid5::Novo1Click)
            .handler("Altera1Click", &TF_EntryGrid5::Altera1Click)
            .handler("Exclui1Click", &TF_EntryGrid5::Exclui1Click)
            .handler("Filtro1Click", &TF_EntryGrid5::Filtro1Click)
            .handler("Imprime1Click", &TF_EntryGrid5::Imprime1Click)
            .handler("Sair1Click", &TF_EntryGrid5::Sair1Click)
            .handler("MainTableAfterOpen", &TF_EntryGrid5::MainTableAfterOpen)
            .handler("MainTableAfterPost", &TF_EntryGrid5::MainTableAfterPost)
            .handler("MainTableAfterDelete", &TF_EntryGrid5::MainTableAfterDelete)
            .handler("CliqueTitulo", &TF_EntryGrid5::CliqueTitulo)
            .field("Template_Panel1", &TF_EntryGrid5::Template_Panel1)
            .field("Panel_ToolBar", &TF_EntryGrid5::Panel_ToolBar)
            .field("Bevel_Panel", &TF_EntryGrid5::Bevel_Panel)
            .field("Panel_TopToolBar", &TF_EntryGrid5::Panel_TopToolBar)
            .field("ToolBar1", &TF_EntryGrid5::ToolBar1)
            .field("B_Novo", &TF_EntryGrid5::B_Novo)
            .field("B_Altera", &TF_EntryGrid5::B_Altera)
            .field("B_Exclui", &TF_EntryGrid5::B_Exclui)
            .field("B_Localiza", &TF_EntryGrid5::B_Localiza)
            .field("B_Pesquisa_Principal", &TF_EntryGrid5::B_Pesquisa_Principal)
            .field("B_Filtro", &TF_EntryGrid5::B_Filtro)
            .field("B_Print", &TF_EntryGrid5::B_Print)
            .field("B_Sair", &TF_EntryGrid5::B_Sair)
            .field("MainTable", &TF_EntryGrid5::MainTable)
            .field("DS_MainTable", &TF_EntryGrid5::DS_MainTable)
            .field("UPD_MainTable", &TF_EntryGrid5::UPD_MainTable)
            .field("siLang_F_EntryGrid5", &TF_EntryGrid5::siLang_F_EntryGrid5)
            .field("PopupMenu1", &TF_EntryGrid5::PopupMenu1)
            .field("Novo1", &TF_EntryGrid5::Novo1)
            .field("Altera1", &TF_EntryGrid5::Altera1)
            .field("Exclui1", &TF_EntryGrid5::Exclui1)
            .field("Filtro1", &TF_EntryGrid5::Filtro1)
            .field("Imprime1", &TF_EntryGrid5::Imprime1)
            .field("Sair1", &TF_EntryGrid5::Sair1);
    return cls;
}

void TF_EntryGrid5::FormCreate(QObject *)
{
}

void TF_EntryGrid5::FormShow(QObject *)
{
    // Reopened on each showing; together with the close in FormClose this limits the remembered
    // criteria to the time the window is open.
    Q_Criterio_Filtro2->close();
    Q_Criterio_Filtro2->open();
    ui::processMessages();
    // Must precede the opening of MainTable, whose after-open handler sets the buttons from these
    // three flags.
    const DireitosUsuario direitos = LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    // A derived window leaves its text (and parameter values) in the query;
    // the base alone has none to open.
    if (!MainTable->sql().join(QString()).trimmed().isEmpty())
        MainTable->open();
    // Needed even though MainTableAfterOpen does the same: without a query text nothing is opened
    // and that handler does not run.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject *, ui::CloseAction &)
{
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::FormDestroy(QObject *)
{
    // The query stays open when the window merely closes and is closed only here, at its
    // destruction.
    MainTable->close();
}

void TF_EntryGrid5::FormKeyPress(QObject *, QChar &Key)
{
    grid::applyEnterRule(*this, Key, false);
}

void TF_EntryGrid5::B_AlteraClick(QObject *)
{
}

void TF_EntryGrid5::B_ExcluiClick(QObject *)
{
}

void TF_EntryGrid5::B_LocalizaClick(QObject *)
{
    // Leaving the focused control stores its pending edit; the focus then
    // goes back to it, so that the next Tab goes on from there.
    const QPointer<QWidget> anterior = focusWidget();
    defocusControl();
    if (anterior && anterior != this && ui::Control::canFocus(anterior))
        anterior->setFocus();
}

void TF_EntryGrid5::B_FiltroClick(QObject *)
{
    ui::FormPtr<TF_FiltroGlobal2> dialogo(ui::Form::create<TF_FiltroGlobal2>(this));
    F_FiltroGlobal2 = dialogo.get();
    // Declared after the dialog and so destroyed before it: F_FiltroGlobal2 is null again before
    // the dialog it points to is freed, also when the filter throws.
    struct Esquece {
        TF_EntryGrid5 *janela;
        ~Esquece() { janela->F_FiltroGlobal2 = nullptr; }
    } esquece{this};
    // CopiaCriterios takes no rows from an inactive dataset.
    if (!Q_Criterio_Filtro2->isActive())
        Q_Criterio_Filtro2->open();
    CopiaCriterios(*Q_Criterio_Filtro2, *dialogo->Q_Criterio);
    dialogo->Filtro(MainTable);
    // Without an OK the criteria changed in the dialog are dropped, and the next filter starts
    // from the earlier ones.
    if (dialogo->OK)
        CopiaCriterios(*dialogo->Q_Criterio, *Q_Criterio_Filtro2);
}

// Prints the first grid that is set, in the order Grid, cxGridTV, cxGridBandTV; a window with none
// of them does nothing.
void TF_EntryGrid5::B_PrintClick(QObject *)
{
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    // Freed on the way out, also on failure.
    TF_Listagem5 listagem;
    if (Grid)
        listagem.CriaRelatorio(Grid);
    else if (cxGridTV)
        listagem.CriaRelatorio(cxGridTV);
    else
        listagem.CriaRelatorio(cxGridBandTV);
    // The title is the translated prefix followed by this window's caption, with the prefix
    // supplying the space between them.
    listagem.QRLabel1->setCaption(siLang_F_EntryGrid5->string(QStringLiteral("IDS_0"), QStringLiteral("Listagem ")) + caption());
    report::PreviewDialog::preview(listagem, this);
}

void TF_EntryGrid5::B_SairClick(QObject *)
{
    Close();
}

void TF_EntryGrid5::Novo1Click(QObject *)
{
    // The menu items press the buttons, so a window that changes what a button does need not
    // change the menu as well.
    B_Novo->click();
}

void TF_EntryGrid5::Altera1Click(QObject *)
{
    B_Altera->click();
}

void TF_EntryGrid5::Exclui1Click(QObject *)
{
    B_Exclui->click();
}

void TF_EntryGrid5::Filtro1Click(QObject *)
{
    B_Filtro->click();
}

void TF_EntryGrid5::Imprime1Click(QObject *)
{
    B_Print->click();
}

void TF_EntryGrid5::Sair1Click(QObject *)
{
    B_Sair->click();
}

// This and the two handlers below cover the moments when the table may gain its first row or lose
// its last one.
void TF_EntryGrid5::MainTableAfterOpen(data::Dataset &)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(data::Dataset &)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(data::Dataset &)
{
    Ativa_Desativa_Botoes();
}

// Sets each button from the rights and from whether there is a row to act on. With an open but
// empty table and no denials, B_Novo is on while the visible edit, delete and print buttons are
// off.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinha = MainTable->isActive() && !MainTable->isEmpty();
    // A hidden button keeps its state.
    if (B_Altera->isVisibleTo(this))
        B_Altera->setEnabled(temLinha); // with NO_Update the editor opens read-only
    if (B_Exclui->isVisibleTo(this))
        B_Exclui->setEnabled(temLinha && !NO_Delete);
    if (B_Print->isVisibleTo(this))
        B_Print->setEnabled(temLinha);
    // The menu copies the buttons and must come after them. The item of a hidden button follows
    // the state that button was left in.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(QObject *Sender, grid::GridColumn &Column)
{
    CliqueTituloGrade(Sender, Column);
}

// Sorts the query behind the clicked grid by the column's field; the caller's regra is passed on
// to OrdenaQuery.
void CliqueTituloGrade(QObject *Sender, grid::GridColumn &Column, MarcadoresSQL::RegraWhere regra)
{
    auto *grade = dynamic_cast<grid::DBGrid *>(Sender);
    // When the sender is not a grid, the grid is looked for as the column's parent.
    if (!grade)
        grade = dynamic_cast<grid::DBGrid *>(Column.parent());
    // Each missing link, be it grid, data source or a dataset of another type, gives null and ends
    // in the one error below.
    auto *query = grade && grade->dataSource() ? qobject_cast<data::Query *>(grade->dataSource()->dataSet()) : nullptr;
    if (!query)
        throw data::DataError(QStringLiteral("A grade não está ligada a uma consulta"));
    MarcadoresSQL::OrdenaQuery(*query, Column.fieldName, QString(), regra);
}

void TF_EntryGrid5::CliqueTituloCxGrid(grid::TableView *pGrid, grid::GridColumn &Column)
{
    auto *query = pGrid && pGrid->dataSource() ? qobject_cast<data::Query *>(pGrid->dataSource()->dataSet()) : nullptr;
    if (!query)
        throw data::DataError(QStringLiteral("A grade não está ligada a uma consulta"));
    // The clicked column decides, and shows the order it now has.
    const bool descendente = Column.sortOrder == 1;
    MarcadoresSQL::OrdenaQuery(*query, Column.fieldName, descendente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    // The marks change only once OrdenaQuery has returned, so if it throws they still show the
    // previous order. Clearing them all leaves one sorted column at a time.
    for (grid::GridColumn *c : pGrid->columns())
        c->sortOrder = 0;
    Column.sortOrder = descendente ? 2 : 1;
}
