#pragma once

#include "C_PesquisaGlobal.h"

#include <ui/Form.h>

#include <QString>
#include <QVariant>

// The older pick-list over any SELECT: the search rewrites the WHERE
// section with one condition (the typed word a bound parameter); the user
// always accepts with OK, Enter or a double click. A ROWID field stays in
// the list and in the grid.
class TF_PesquisaGlobal2 : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_PesquisaGlobal2)
public:
    explicit TF_PesquisaGlobal2(QWidget *owner = nullptr);
    ~TF_PesquisaGlobal2() override;

    zorva::ui::SpeedButton *B_OK = nullptr;
    zorva::ui::SpeedButton *B_Cancela = nullptr;
    zorva::ui::SpeedButton *B_Tabela = nullptr;
    zorva::ui::Panel *Panel1 = nullptr;
    zorva::ui::ComboBox *ComboBox1 = nullptr;
    zorva::ui::ComboBox *ComboBox2 = nullptr;
    zorva::ui::Edit *Word_Search = nullptr;
    zorva::ui::RadioButton *RadioMaiuscula = nullptr;
    zorva::ui::RadioButton *RadioMinuscula = nullptr;
    zorva::ui::RadioButton *RadioIdentico = nullptr;
    zorva::ui::SpeedButton *B_Pesquisa = nullptr;
    zorva::grid::DBGrid *DBGrid1 = nullptr;
    zorva::grid::DataSource *DataSource1 = nullptr;
    zorva::data::Query *Query = nullptr;
    zorva::ui::MenuItem *Pesquisar1 = nullptr;
    zorva::ui::MenuItem *OK1 = nullptr;
    zorva::ui::MenuItem *Cancela1 = nullptr;
    zorva::ui::MenuItem *Localizar1 = nullptr;

    // Kept for callers; this dialog reads its own arguments.
    int ResultField = 1;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    // Fields and operators count from 1 ("Contendo" is operator 1 here).
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    MarcadoresSQL::Predicado Predicado(const QString &operador, const QString &valor);

    void FormShow(QObject *Sender);
    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);
    void B_PesquisaClick(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid3D1DblClick(QObject *Sender);
    void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void DBGrid1TitleClick(QObject *Sender, zorva::grid::GridColumn &Column);
    void Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void Word_SearchChange(QObject *Sender);
    void OK1Click(QObject *Sender);
    void Cancela1Click(QObject *Sender);
    void Pesquisar1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);
};
