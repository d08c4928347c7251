#pragma once

#include <data/Field.h>
#include <ui/Form.h>

#include <QList>
#include <QPair>
#include <QVariant>

namespace zorva::data {
class Dataset;
class MemDataset;
class Query;
} // namespace zorva::data
namespace zorva::grid {
class DataSource;
class DBEdit;
class DBGrid;
} // namespace zorva::grid
namespace zorva::ui {
class ComboBox;
class Panel;
class SpeedButton;
} // namespace zorva::ui
namespace MarcadoresSQL {
struct TextoFiltro;
}

// The criteria filter: the user lists criteria (a field of the browse
// query, an operator word, one or two values, joined by "E" / "OU"); on OK
// the WHERE section of the browse query's text is replaced by them, checked
// with a test run that returns no row, and the browse query reopens. Values
// are bound parameters; field names come from the query's own field list.
class TF_FiltroGlobal2 : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_FiltroGlobal2)
public:
    explicit TF_FiltroGlobal2(QWidget *owner = nullptr);
    ~TF_FiltroGlobal2() override;

    // The columns of a criteria row set: CONECTOR, CAMPO (room for a whole
    // PostgreSQL identifier), OPERADOR, VALOR1, VALOR2.
    static QList<zorva::data::FieldDef> camposCriterio();

    zorva::ui::SpeedButton *B_OK = nullptr;
    zorva::ui::SpeedButton *B_Cancela = nullptr;
    zorva::ui::Panel *Panel2 = nullptr;
    zorva::ui::SpeedButton *DBNavigator1Insert = nullptr;
    zorva::ui::SpeedButton *DBNavigator1Delete = nullptr;
    zorva::grid::DBGrid *DBCtrlGrid1 = nullptr;
    zorva::ui::ComboBox *DBComboBox3 = nullptr;
    zorva::ui::ComboBox *DBComboBox1 = nullptr;
    zorva::ui::ComboBox *DBComboBox2 = nullptr;
    zorva::grid::DBEdit *DBEdit1 = nullptr;
    zorva::grid::DBEdit *DBEdit2 = nullptr;
    zorva::grid::DataSource *DS_Criterio = nullptr;
    zorva::data::Query *QryTeste = nullptr;
    // The criteria rows (in memory only, never written to the database).
    zorva::data::MemDataset *Q_Criterio = nullptr;

    // True once Filtro applied new criteria and reopened the browse query.
    bool OK = false;

    // Shows the dialog for the browse query `MTable` and, on OK, rewrites
    // and reopens it in place.
    void Filtro(zorva::data::Query *MTable);

    void B_OK1Click(QObject *Sender);
    void B_Cancela1Click(QObject *Sender);
    void Q_CriterioAfterInsert(zorva::data::Dataset &DataSet);
    void DBComboBox1Change(QObject *Sender);
    void DBComboBox2Change(QObject *Sender);
    void DBComboBox3Change(QObject *Sender);
    void DBEdit1Click(QObject *Sender);
    void DBEdit2Click(QObject *Sender);
    void DBNavigator1InsertClick(QObject *Sender);
    void DBNavigator1DeleteClick(QObject *Sender);

private:
    bool TestarConsulta(zorva::data::Query &Query, const MarcadoresSQL::TextoFiltro &Criterios);
    void DaValores(zorva::data::Query &Query, const MarcadoresSQL::TextoFiltro &Criterios) const;
    void MostraLinha();
    void GravaCampo(const QString &Campo, const QString &Valor);

    // The browse query's parameter values, by name, while Filtro runs.
    QList<QPair<QString, QVariant>> ParametersValues;
    QString CampoDefault;
};
