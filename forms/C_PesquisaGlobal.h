#pragma once

#include "C_MarcadoresSQL.h"

#include <ui/Form.h>

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace zorva::data {
class Dataset;
class Query;
} // namespace zorva::data
namespace zorva::grid {
class DataSource;
class DBGrid;
class GridColumn;
} // namespace zorva::grid
namespace zorva::ui {
class ComboBox;
class Edit;
class MenuItem;
class Panel;
class RadioButton;
class SpeedButton;
} // namespace zorva::ui

// How the search dialogs show: the list only, or the list with the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// The case style the three case buttons of a search panel choose.
MarcadoresSQL::Caixa CaixaDosBotoes(const zorva::ui::RadioButton *maiusculas, const zorva::ui::RadioButton *minusculas);

// The oldest search dialog: the caller writes the whole query text, with a
// parameter WordSearch that the dialog fills from the typed word by one of
// three matching modes, sets ResultField and WordSearch and calls Open.
// After OK every field of the chosen row stays readable through GetResults.
class TF_PesquisaGlobal : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_PesquisaGlobal)
public:
    explicit TF_PesquisaGlobal(QWidget *owner = nullptr);
    ~TF_PesquisaGlobal() override;

    zorva::ui::SpeedButton *B_OK = nullptr;
    zorva::ui::SpeedButton *B_Cancela = nullptr;
    zorva::ui::SpeedButton *B_Tabela = nullptr;
    zorva::ui::Panel *Panel1 = nullptr;
    zorva::ui::RadioButton *RadioButton1 = nullptr;
    zorva::ui::RadioButton *RadioButton2 = nullptr;
    zorva::ui::RadioButton *RadioButton3 = nullptr;
    zorva::ui::Edit *Word_Search = nullptr;
    zorva::ui::SpeedButton *B_Pesquisa = nullptr;
    zorva::grid::DBGrid *DBGrid1 = nullptr;
    zorva::grid::DataSource *DataSource1 = nullptr;
    zorva::data::Query *Query = nullptr;
    zorva::ui::MenuItem *Pesquisar1 = nullptr;
    zorva::ui::MenuItem *OK1 = nullptr;
    zorva::ui::MenuItem *Cancela1 = nullptr;
    zorva::ui::MenuItem *Pesquisar2 = nullptr;

    int ResultField = 1;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    // The value of field ResultField (from 1) of the accepted row, or Null.
    QVariant Open();
    // Field `index` (from 1) of the row of the last accepted Open; Null
    // before any, or outside 1 … the number of fields.
    QVariant GetResults(int index) const;

    void FormShow(QObject *Sender);
    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);
    void B_PesquisaClick(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid3D1DblClick(QObject *Sender);
    void DBGrid1TitleClick(QObject *Sender, zorva::grid::GridColumn &Column);
    void OK1Click(QObject *Sender);
    void Cancela1Click(QObject *Sender);
    void Pesquisar1Click(QObject *Sender);
    void Pesquisar2Click(QObject *Sender);

private:
    void PreenchePalavra();

    QVariantList Results;
};

// Sorts the query behind a data grid by a column, ascending on the first
// click and flipping on each further click on the same column (the text is
// rebuilt at its first "where" and "order by"). A text that then fails
// gets "Erro no filtro!", its old text back and a silent abort.
void OrdenaGridPorColuna(zorva::grid::DBGrid *Grid, zorva::grid::GridColumn &Column);
