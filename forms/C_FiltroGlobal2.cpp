/*
 * Builds a WHERE section from criteria rows the user edits in a modal dialog and applies it to a
 * browse query handed in by the caller. Filtro drives the run: it loads the query's field names
 * and parameter values, shows the dialog, turns the rows into a TextoFiltro through MontaFiltro,
 * tries that text on QryTeste, then rewrites and reopens the browse query. While the dialog is up,
 * the box handlers write through GravaCampo into the current row of Q_Criterio, and MostraLinha
 * carries that row back into the boxes. Filtro does not clear the rows, so a later call starts
 * from them.
 */
#include "C_FiltroGlobal2.h"

#include "C_MarcadoresSQL.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/MemDataset.h>
#include <data/Query.h>
#include <grid/DBEdit.h>
#include <grid/DBGrid.h>
#include <grid/DataSource.h>
#include <ui/ComboBox.h>
#include <ui/Dialogs.h>
#include <ui/Panel.h>
#include <ui/SpeedButton.h>

using namespace zorva;

namespace {

const QString Conector = QStringLiteral("CONECTOR");
const QString Campo = QStringLiteral("CAMPO");
const QString Operador = QStringLiteral("OPERADOR");
const QString Valor1 = QStringLiteral("VALOR1");
const QString Valor2 = QStringLiteral("VALOR2");

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *owner) : Form(owner)
{
    Q_Criterio = new data::MemDataset(camposCriterio(), this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Q_Criterio->setCachedUpdates(true);
    Q_Criterio->setHandler(data::DatasetEvent::AfterInsert, [this](data::Dataset &d) { Q_CriterioAfterInsert(d); });
    // The combo boxes are filled by hand from the current row, so both a move to another row and a
    // reset of the rows have to refresh them.
    connect(Q_Criterio, &data::Dataset::currentChanged, this, [this] { MostraLinha(); });
    connect(Q_Criterio, &data::Dataset::rowsReset, this, [this] { MostraLinha(); });
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

QList<data::FieldDef> TF_FiltroGlobal2::camposCriterio()
{
    // The longest operator word, "MENOR IGUAL", takes 11 of the 15 characters of OPERADOR. The
    // items of a DENTRO list share the 40 characters of VALOR1.
    return {{Conector, data::FieldType::String, 2},
            {Campo, data::FieldType::String, 63},
            {Operador, data::FieldType::String, 15},
            {Valor1, data::FieldType::String, 40},
            {Valor2, data::FieldType::String, 40}};
}

const ui::OwnerClass &TF_FiltroGlobal2::staticClass()
{
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<TF_FiltroGlobal2>("TF_FiltroGlobal2")
            .handler("B_OK1Click", &TF_FiltroGlobal2::B_OK1Click)
            .handler("B_Cancela1Click", &TF_FiltroGlobal2::B_Cancela1Click)
            .handler("DBComboBox1Change", &TF_FiltroGlobal2::DBComboBox1Change)
            .handler("DBComboBox2Change", &TF_FiltroGlobal2::DBComboBox2Change)
            .handler("DBComboBox3Change", &TF_FiltroGlobal2::DBComboBox3Change)
            .handler("DBEdit1Click", &TF_FiltroGlobal2::DBEdit1Click)
            .handler("DBEdit2Click", &TF_FiltroGlobal2::DBEdit2Click)
            .handler("DBNavigator1InsertClick", &TF_FiltroGlobal2::DBNavigator1InsertClick)
            .handler("DBNavigator1DeleteClick", &TF_FiltroGlobal2::DBNavigator1DeleteClick)
            .field("B_OK", &TF_FiltroGlobal2::B_OK)
            .field("B_Cancela", &TF_FiltroGlobal2::B_Cancela)
            .field("Panel2", &TF_FiltroGlobal2::Panel2)
            .field("DBNavigator1Insert", &TF_FiltroGlobal2::DBNavigator1Insert)
            .field("DBNavigator1Delete", &TF_FiltroGlobal2::DBNavigator1Delete)
            .field("DBCtrlGrid1", &TF_FiltroGlobal2::DBCtrlGrid1)
            .field("DBComboBox3", &TF_FiltroGlobal2::DBComboBox3)
            .field("DBComboBox1", &TF_FiltroGlobal2::DBComboBox1)
            .field("DBComboBox2", &TF_FiltroGlobal2::DBComboBox2)
            .field("DBEdit1", &TF_FiltroGlobal2::DBEdit1)
            .field("DBEdit2", &TF_FiltroGlobal2::DBEdit2)
            .field("DS_Criterio", &TF_FiltroGlobal2::DS_Criterio)
            .field("QryTeste", &TF_FiltroGlobal2::QryTeste);
    return cls;
}

void TF_FiltroGlobal2::Filtro(data::Query *MTable)
{
    if (!DS_Criterio->dataSet())
        DS_Criterio->setDataSet(Q_Criterio);
    if (!Q_Criterio->isActive())
        Q_Criterio->open();
    // A guard object instead of a call at the end: it empties ParametersValues on every way out,
    // early returns and exceptions included, so the values of one run do not pile up in the next.
    struct Limpa {
        TF_FiltroGlobal2 *dialogo;
        ~Limpa() { dialogo->ParametersValues.clear(); }
    } limpa{this};

    const QStringList campos = MTable->fieldNames();
    DBComboBox1->clear();
    DBComboBox1->addItems(campos);
    CampoDefault = campos.value(0);
    // Saved by name before the text changes, because DaValores sets them again on both the test
    // query and the rewritten one.
    for (int i = 0; i < MTable->paramCount(); ++i)
        ParametersValues.append({MTable->params()[i].name(), MTable->params()[i].value()});
    const QStringList linhas = MTable->sql();

    Q_Criterio->first();
    MostraLinha();
    OK = false;
    if (ShowModal() != ui::mrOk)
        return;
    Q_Criterio->first();

    QList<MarcadoresSQL::Criterio> criterios;
    for (int row = 0; row < Q_Criterio->recordCount(); ++row) {
        auto texto = [&](const QString &nome) { return Q_Criterio->valueAt(row, Q_Criterio->fieldByName(nome).index()).toString(); };
        criterios.append({texto(Conector), texto(Campo), texto(Operador), texto(Valor1), texto(Valor2)});
    }
    data::Database *db = MTable->database();
    if (!db)
        throw data::DataError(QStringLiteral("Consulta sem banco de dados"));
    // Up to the setSql further down, MTable is only read, so a bad date or a failed test leaves
    // the text of the browse query as it was.
    const MarcadoresSQL::TextoFiltro filtro = MarcadoresSQL::MontaFiltro(linhas, criterios, *MTable, db->dialect(), {});
    if (filtro.erro == MarcadoresSQL::TextoFiltro::DataInvalida) {
        ui::MessageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), ui::MsgType::Error, ui::Buttons::Ok);
        ui::Abort();
    }

    QryTeste->setSql(filtro.textoTeste());
    // The error is looked at first, so a text built from an unreadable value is not run.
    if (filtro.erro != MarcadoresSQL::TextoFiltro::Nenhum || !TestarConsulta(*QryTeste, filtro)) {
        ui::MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), ui::MsgType::Error, ui::Buttons::Ok);
        return;
    }
    MTable->setSql(filtro.texto());
    DaValores(*MTable, filtro);
    MTable->open();
    OK = true;
}

// Saved values go first and may find no parameter, since theirs can have gone with the old WHERE
// lines. Criteria values go last and win: on a second filter run the saved list still holds the
// old CRITERIO1, the new text uses that name again, and the second loop replaces the stale value.
void TF_FiltroGlobal2::DaValores(data::Query &Query, const MarcadoresSQL::TextoFiltro &Criterios) const
{
    for (const auto &[nome, valor] : ParametersValues) {
        if (data::Param *p = Query.params().find(nome))
            p->setValue(valor);
    }
    for (const auto &[nome, valor] : Criterios.valores)
        Query.paramByName(nome).setValue(valor);
}

// Answers by isActive after the attempt, so an exception from open counts as a failed test, and
// the query is closed again either way. An exception from DaValores, outside the try, reaches the
// caller.
bool TF_FiltroGlobal2::TestarConsulta(data::Query &Query, const MarcadoresSQL::TextoFiltro &Criterios)
{
    DaValores(Query, Criterios);
    try {
        Query.open();
    } catch (const std::exception &) {
        // The test only asks whether the text runs.
    }
    const bool aberta = Query.isActive();
    Query.close();
    return aberta;
}

void TF_FiltroGlobal2::B_OK1Click(QObject *)
{
    setModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(QObject *)
{
    setModalResult(ui::mrCancel);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(data::Dataset &DataSet)
{
    DataSet.fieldByName(Conector).setValue(QStringLiteral("E"));
    DataSet.fieldByName(Operador).setValue(QStringLiteral("IGUAL"));
    if (DBComboBox1->currentText().isEmpty())
        DataSet.fieldByName(Campo).setValue(CampoDefault);
    MostraLinha();
}

// Makes the current row editable before writing. An empty set gets a first row, whose defaults
// Q_CriterioAfterInsert sets before Valor goes in; a row being browsed goes into edit; a row
// already in insert or edit is written directly. With the set closed nothing happens.
void TF_FiltroGlobal2::GravaCampo(const QString &Nome, const QString &Valor)
{
    if (!Q_Criterio->isActive())
        return;
    if (Q_Criterio->isEmpty())
        Q_Criterio->append();
    else if (Q_Criterio->state() == data::DatasetState::Browse)
        Q_Criterio->edit();
    Q_Criterio->fieldByName(Nome).setValue(Valor);
}

void TF_FiltroGlobal2::MostraLinha()
{
    // The signals are connected in the constructor, when the box pointers are still null, so a
    // call may come before the boxes exist.
    if (!DBComboBox1)
        return;
    const bool temLinha = Q_Criterio->isActive() && !Q_Criterio->isEmpty();
    auto texto = [&](const QString &nome) { return temLinha ? Q_Criterio->fieldByName(nome).asString().trimmed() : QString(); };
    DBComboBox3->setCurrentIndex(DBComboBox3->findText(texto(Conector)));
    DBComboBox1->setCurrentIndex(DBComboBox1->findText(texto(Campo)));
    DBComboBox2->setCurrentIndex(DBComboBox2->findText(texto(Operador)));
}

void TF_FiltroGlobal2::DBComboBox1Change(QObject *)
{
    GravaCampo(Campo, DBComboBox1->currentText());
}

void TF_FiltroGlobal2::DBComboBox2Change(QObject *)
{
    // Copied before the write: an append on an empty set runs MostraLinha, which can move the box
    // to another word.
    const QString palavra = DBComboBox2->currentText();
    GravaCampo(Operador, palavra);
    // NULO keeps no value, ENTRE keeps both and the other words keep VALOR1, so a value left from
    // the former operator does not stay in the row.
    if (palavra == QLatin1String("NULO")) {
        GravaCampo(Valor1, QString());
        GravaCampo(Valor2, QString());
    } else if (palavra != QLatin1String("ENTRE")) {
        GravaCampo(Valor2, QString());
    }
    DBEdit1Click(DBEdit1);
    DBEdit2Click(DBEdit2);
}

void TF_FiltroGlobal2::DBComboBox3Change(QObject *)
{
    GravaCampo(Conector, DBComboBox3->currentText());
}

void TF_FiltroGlobal2::DBEdit1Click(QObject *)
{
    const bool bloqueado = DBComboBox2->currentText() == QLatin1String("NULO");
    DBEdit1->setReadOnly(bloqueado);
    DBEdit1->setCursor(bloqueado ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click(QObject *)
{
    const bool bloqueado = DBComboBox2->currentText() != QLatin1String("ENTRE");
    DBEdit2->setReadOnly(bloqueado);
    DBEdit2->setCursor(bloqueado ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBNavigator1InsertClick(QObject *)
{
    Q_Criterio->insert();
}

void TF_FiltroGlobal2::DBNavigator1DeleteClick(QObject *)
{
    if (Q_Criterio->isActive() && !Q_Criterio->isEmpty())
        Q_Criterio->remove();
}
