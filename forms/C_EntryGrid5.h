#pragma once

#include "C_MarcadoresSQL.h"

#include <ui/Form.h>

#include <QString>

namespace zorva::data {
class Dataset;
class MemDataset;
class Query;
class UpdateSql;
} // namespace zorva::data
namespace zorva::grid {
class DataSource;
class DBGrid;
class GridColumn;
class TableView;
} // namespace zorva::grid
namespace zorva::lang {
class LangTexts;
}
namespace zorva::ui {
class Bevel;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
class ToolBar;
} // namespace zorva::ui

class TF_FiltroGlobal2;

// The user's rights of the session: each is denied only when the database
// answers 1.
struct DireitosUsuario {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
// Reads the three rights in one statement on "Data_Base".
DireitosUsuario LeDireitos();

// Sorts the query behind a data grid (the Sender of its title click, or
// the column's own grid) by the clicked column, ascending; `regra` is the
// window's rule for the WHERE marker line.
void CliqueTituloGrade(QObject *Sender, zorva::grid::GridColumn &Column,
                       MarcadoresSQL::RegraWhere regra = MarcadoresSQL::RegraWhere::Navegacao);

// The base of every list window over one database table: record buttons,
// a main query with cached updates, the user's rights, a criteria filter,
// a printable listing of the grid and sorting by a column title. A derived
// window gives the query text, the update statements, the grid and the
// record handlers.
class TF_EntryGrid5 : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_EntryGrid5)
public:
    explicit TF_EntryGrid5(QWidget *owner = nullptr);
    ~TF_EntryGrid5() override;

    zorva::ui::Panel *Template_Panel1 = nullptr;
    zorva::ui::Panel *Panel_ToolBar = nullptr;
    zorva::ui::Bevel *Bevel_Panel = nullptr;
    zorva::ui::Panel *Panel_TopToolBar = nullptr;
    zorva::ui::ToolBar *ToolBar1 = nullptr;
    zorva::ui::SpeedButton *B_Novo = nullptr;
    zorva::ui::SpeedButton *B_Altera = nullptr;
    zorva::ui::SpeedButton *B_Exclui = nullptr;
    zorva::ui::SpeedButton *B_Localiza = nullptr;
    zorva::ui::SpeedButton *B_Pesquisa_Principal = nullptr;
    zorva::ui::SpeedButton *B_Filtro = nullptr;
    zorva::ui::SpeedButton *B_Print = nullptr;
    zorva::ui::SpeedButton *B_Sair = nullptr;
    zorva::data::Query *MainTable = nullptr;
    zorva::grid::DataSource *DS_MainTable = nullptr;
    zorva::data::UpdateSql *UPD_MainTable = nullptr;
    // The last applied filter criteria (an in-memory row set).
    zorva::data::MemDataset *Q_Criterio_Filtro2 = nullptr;
    zorva::lang::LangTexts *siLang_F_EntryGrid5 = nullptr;
    zorva::ui::PopupMenu *PopupMenu1 = nullptr;
    zorva::ui::MenuItem *Novo1 = nullptr;
    zorva::ui::MenuItem *Altera1 = nullptr;
    zorva::ui::MenuItem *Exclui1 = nullptr;
    zorva::ui::MenuItem *Filtro1 = nullptr;
    zorva::ui::MenuItem *Imprime1 = nullptr;
    zorva::ui::MenuItem *Sair1 = nullptr;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;
    // The list of a derived window, for printing: the first one set is used.
    zorva::grid::DBGrid *Grid = nullptr;
    zorva::grid::TableView *cxGridTV = nullptr;
    zorva::grid::TableView *cxGridBandTV = nullptr;

    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, zorva::ui::CloseAction &Action);
    void FormDestroy(QObject *Sender);
    void FormKeyPress(QObject *Sender, QChar &Key);
    void B_AlteraClick(QObject *Sender);
    void B_ExcluiClick(QObject *Sender);
    void B_LocalizaClick(QObject *Sender);
    void B_FiltroClick(QObject *Sender);
    void B_PrintClick(QObject *Sender);
    void B_SairClick(QObject *Sender);
    void Novo1Click(QObject *Sender);
    void Altera1Click(QObject *Sender);
    void Exclui1Click(QObject *Sender);
    void Filtro1Click(QObject *Sender);
    void Imprime1Click(QObject *Sender);
    void Sair1Click(QObject *Sender);
    void MainTableAfterOpen(zorva::data::Dataset &DataSet);
    void MainTableAfterPost(zorva::data::Dataset &DataSet);
    void MainTableAfterDelete(zorva::data::Dataset &DataSet);

    void Ativa_Desativa_Botoes();
    // Sorts the query behind a data grid (the Sender of its title click)
    // by the clicked column, ascending.
    void CliqueTitulo(QObject *Sender, zorva::grid::GridColumn &Column);
    // Sorts the query behind a table view by the clicked column: descending
    // when the column shows ascending, otherwise ascending.
    void CliqueTituloCxGrid(zorva::grid::TableView *pGrid, zorva::grid::GridColumn &Column);
};

// Copies every row of `origem` to the end of `destino` (reopened empty
// first), field by field in order of position.
void CopiaCriterios(zorva::data::Dataset &origem, zorva::data::Dataset &destino);
