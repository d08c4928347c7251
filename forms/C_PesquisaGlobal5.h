#pragma once

#include "C_PesquisaGlobal.h"

#include <ui/Form.h>

#include <QString>
#include <QVariant>

namespace MarcadoresSQL {
struct Predicado;
}

// The pick-list for one row of any SELECT: the rows in a grid, narrowed by
// one column with an operator and a typed text, sorted by a column title;
// Open returns one field of the chosen row (Null when cancelled). The typed
// text is always a bound parameter; a search that leaves one row accepts it.
class TF_PesquisaGlobal5 : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_PesquisaGlobal5)
public:
    explicit TF_PesquisaGlobal5(QWidget *owner = nullptr);
    ~TF_PesquisaGlobal5() override;

    zorva::ui::SpeedButton *B_OK = nullptr;
    zorva::ui::SpeedButton *B_Cancela = nullptr;
    zorva::ui::SpeedButton *B_Localiza = nullptr;
    zorva::ui::SpeedButton *B_Tabela = nullptr;
    zorva::ui::Panel *Panel1 = nullptr;
    zorva::ui::ComboBox *ComboBox1 = nullptr;
    zorva::ui::ComboBox *ComboBox2 = nullptr;
    zorva::ui::Edit *Word_Search = nullptr;
    zorva::ui::RadioButton *RadioMaiuscula = nullptr;
    zorva::ui::RadioButton *RadioMinuscula = nullptr;
    zorva::ui::RadioButton *RadioIdentico = nullptr;
    zorva::grid::DBGrid *DBGrid1 = nullptr;
    zorva::grid::DataSource *DataSource1 = nullptr;
    zorva::data::Query *Query = nullptr;
    zorva::ui::MenuItem *Pesquisar1 = nullptr;
    zorva::ui::MenuItem *OK1 = nullptr;
    zorva::ui::MenuItem *Cancela1 = nullptr;
    zorva::ui::MenuItem *Localizar1 = nullptr;

    // Fields count from 1 over all fields of the SELECT (a ROWID included);
    // operators from 1 in the order of the operator box.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);
    // The predicate of an operator word with the trimmed value as a bound parameter.
    MarcadoresSQL::Predicado Predicado(const QString &operador, const QString &valor);

    void FormShow(QObject *Sender);
    void QueryAfterOpen(zorva::data::Dataset &DataSet);
    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);
    void B_LocalizaClick(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid1TitleClick(QObject *Sender, zorva::grid::GridColumn &Column);
    void Pesquisar1Click(QObject *Sender);
    void OK1Click(QObject *Sender);
    void Cancela1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);
};
