#pragma once

#include "C_PesquisaGlobal.h"

#include <ui/Form.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace zorva::data {
class UpdateSql;
}
namespace zorva::grid {
class Grid;
class TableView;
struct CustomDrawCell;
} // namespace zorva::grid
namespace zorva::ui {
class CheckBox;
}

// What a caller fills before TF_PesquisaGlobal5Report::Open; reset after
// every call.
struct TParametrosPesquisa {
    QString Sql;
    // From 1; with multi-selection counted after the SEL field.
    QVariant ResultField = 1;
    // From 1, in the field box's final list.
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // The 0/1 column marking active rows, in upper case; empty: ATIVO when
    // the query has such a field.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    // Marks rows through the query's first field, SEL (1 marked, 0 not).
    bool utilizaMultiplasSelecao = false;
};

// The pick-list for one or many rows, typically the entities a report
// covers: the search of TF_PesquisaGlobal5, an optional check-box column,
// an optional active/inactive filter on a 0/1 column; Open returns the
// chosen values as text.
class TF_PesquisaGlobal5Report : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_PesquisaGlobal5Report)
public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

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
    zorva::ui::Panel *pnlAtivo = nullptr;
    zorva::ui::CheckBox *chkAtivos = nullptr;
    zorva::ui::CheckBox *chkInativos = nullptr;
    zorva::ui::Panel *pnlMultiplasSelecao = nullptr;
    zorva::ui::SpeedButton *b_SelecionarTodos = nullptr;
    zorva::ui::SpeedButton *b_DesmarcarTodos = nullptr;
    zorva::ui::SpeedButton *b_InverterSelecao = nullptr;
    zorva::grid::Grid *cxGrid1 = nullptr;
    zorva::grid::TableView *cxGrid1DBTableView1 = nullptr;
    zorva::grid::GridColumn *grdColunSelecionado = nullptr;
    zorva::grid::GridColumn *grdAtivo = nullptr;
    zorva::grid::DataSource *DataSource1 = nullptr;
    zorva::data::Query *Query = nullptr;
    zorva::data::UpdateSql *UPD_Query = nullptr;
    zorva::ui::MenuItem *Pesquisar1 = nullptr;
    zorva::ui::MenuItem *OK1 = nullptr;
    zorva::ui::MenuItem *Cancela1 = nullptr;
    zorva::ui::MenuItem *Localizar1 = nullptr;

    // One entry per chosen row, owned by the caller; none when the user
    // cancels or Open fails (a failure also reaches the error window).
    std::unique_ptr<QStringList> Open();
    MarcadoresSQL::Predicado Predicado(const QString &operador, const QString &valor);

    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);
    void B_LocalizaClick(QObject *Sender);
    void OK1Click(QObject *Sender);
    void Cancela1Click(QObject *Sender);
    void Pesquisar1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);
    void Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void Word_SearchChange(QObject *Sender);
    void chkAtivosClick(QObject *Sender);
    void chkInativosClick(QObject *Sender);
    void cxGrid1DBTableView1DblClick(QObject *Sender);
    void b_SelecionarTodosClick(QObject *Sender);
    void b_DesmarcarTodosClick(QObject *Sender);
    void b_InverterSelecaoClick(QObject *Sender);
    void cxGrid1DBTableView1CustomDrawCell(QObject *Sender, zorva::grid::CustomDrawCell &Cell);

private:
    void PrepararConsulta();
    void LimparParametros();
    void LigaColunas();
    void MarcaTodos(const std::function<int(int)> &marca);

    bool m_focaPalavra = false;
};
