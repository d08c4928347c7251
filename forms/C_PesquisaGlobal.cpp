/*
 * Runs a modal search dialog over a query whose text the caller writes, and sorts the query behind
 * a grid by a clicked column. FormShow opens the query, first filling its parameter when the word
 * search is on; the search button fills it again and reopens. Menu items and grid double-clicks go
 * through the buttons, so accepting, cancelling and searching each have one handler. Open turns
 * the modal result into the chosen row's values and closes the query.
 */
#include "C_PesquisaGlobal.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>
#include <grid/DBGrid.h>
#include <grid/DataSource.h>
#include <grid/GridColumn.h>
#include <ui/Dialogs.h>
#include <ui/Edit.h>
#include <ui/Guard.h>
#include <ui/MenuItem.h>
#include <ui/Panel.h>
#include <ui/RadioButton.h>
#include <ui/SpeedButton.h>
#include <ui/WaitCursor.h>

using namespace zorva;

// The upper-case button is tested first. With neither button checked the answer is Identico, so
// the third case button is not needed here.
MarcadoresSQL::Caixa CaixaDosBotoes(const ui::RadioButton *maiusculas, const ui::RadioButton *minusculas)
{
    if (maiusculas->isChecked())
        return MarcadoresSQL::Caixa::Maiusculas;
    if (minusculas->isChecked())
        return MarcadoresSQL::Caixa::Minusculas;
    return MarcadoresSQL::Caixa::Identico;
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner) : Form(owner)
{
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

const ui::OwnerClass &TF_PesquisaGlobal::staticClass()
{
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<TF_PesquisaGlobal>("TF_PesquisaGlobal")
            .handler("FormShow", &TF_PesquisaGlobal::FormShow)
            .handler("B_OKClick", &TF_PesquisaGlobal::B_OKClick)
            .handler("B_CancelaClick", &TF_PesquisaGlobal::B_CancelaClick)
            .handler("B_PesquisaClick", &TF_PesquisaGlobal::B_PesquisaClick)
            .handler("DBGrid1DblClick", &TF_PesquisaGlobal::DBGrid1DblClick)
            .handler("DBGrid3D1DblClick", &TF_PesquisaGlobal::DBGrid3D1DblClick)
            .handler("DBGrid1TitleClick", &TF_PesquisaGlobal::DBGrid1TitleClick)
            .handler("OK1Click", &TF_PesquisaGlobal::OK1Click)
            .handler("Cancela1Click", &TF_PesquisaGlobal::Cancela1Click)
            .handler("Pesquisar1Click", &TF_PesquisaGlobal::Pesquisar1Click)
            .handler("Pesquisar2Click", &TF_PesquisaGlobal::Pesquisar2Click)
            .field("B_OK", &TF_PesquisaGlobal::B_OK)
            .field("B_Cancela", &TF_PesquisaGlobal::B_Cancela)
            .field("B_Tabela", &TF_PesquisaGlobal::B_Tabela)
            .field("Panel1", &TF_PesquisaGlobal::Panel1)
            .field("RadioButton1", &TF_PesquisaGlobal::RadioButton1)
            .field("RadioButton2", &TF_PesquisaGlobal::RadioButton2)
            .field("RadioButton3", &TF_PesquisaGlobal::RadioButton3)
            .field("Word_Search", &TF_PesquisaGlobal::Word_Search)
            .field("B_Pesquisa", &TF_PesquisaGlobal::B_Pesquisa)
            .field("DBGrid1", &TF_PesquisaGlobal::DBGrid1)
            .field("DataSource1", &TF_PesquisaGlobal::DataSource1)
            .field("Query", &TF_PesquisaGlobal::Query)
            .field("Pesquisar1", &TF_PesquisaGlobal::Pesquisar1)
            .field("OK1", &TF_PesquisaGlobal::OK1)
            .field("Cancela1", &TF_PesquisaGlobal::Cancela1)
            .field("Pesquisar2", &TF_PesquisaGlobal::Pesquisar2);
    return cls;
}

QVariant TF_PesquisaGlobal::Open()
{
    // Closes the query on every way out of Open, cancel and exceptions included. The row's values
    // are copied before this destructor runs.
    struct Fecha {
        data::Query *query;
        ~Fecha() { query->close(); }
    } fecha{Query};
    // Cancelling, a query that is not open and an empty list all give Null here, and Results keeps
    // the row of the last accepted Open.
    if (ShowModal() != ui::mrOk || !Query->isActive() || Query->isEmpty())
        return QVariant();
    QVariantList valores;
    for (int i = 0; i < Query->fieldCount(); ++i)
        valores << Query->field(i).value();
    Results = valores;
    // ResultField counts from 1: with three fields, 3 reads valores.at(2), while 0 or 4 gives Null
    // although Results is already filled.
    return ResultField >= 1 && ResultField <= valores.size() ? valores.at(ResultField - 1) : QVariant();
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

void TF_PesquisaGlobal::PreenchePalavra()
{
    // RadioButton1 is not tested: Conteudo applies whenever neither of the other two is checked.
    const MarcadoresSQL::ModoPalavra modo = RadioButton2->isChecked()   ? MarcadoresSQL::ModoPalavra::IniciadoPor
                                            : RadioButton3->isChecked() ? MarcadoresSQL::ModoPalavra::FinalizadoPor
                                                                        : MarcadoresSQL::ModoPalavra::Conteudo;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(MarcadoresSQL::ValorPalavra(modo, Word_Search->text()));
}

void TF_PesquisaGlobal::FormShow(QObject *)
{
    Pesquisar1->setEnabled(WordSearch);
    // Cleared before PreenchePalavra reads it, so each showing starts from an empty word. The mode
    // buttons are not reset here.
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        if (ui::Control::canFocus(Word_Search))
            Word_Search->setFocus();
        PreenchePalavra();
    } else {
        Panel1->hide();
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject *)
{
    ui::WaitCursor ampulheta;
    // Done before the close: a word refused for a control character raises here, and the current
    // list stays open.
    PreenchePalavra();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_OKClick(QObject *)
{
    setModalResult(ui::mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick(QObject *)
{
    setModalResult(ui::mrCancel);
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject *)
{
    B_OK->click();
}

void TF_PesquisaGlobal::DBGrid3D1DblClick(QObject *)
{
    B_OK->click();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(QObject *, grid::GridColumn &Column)
{
    OrdenaGridPorColuna(DBGrid1, Column);
}

void TF_PesquisaGlobal::OK1Click(QObject *)
{
    B_OK->click();
}

void TF_PesquisaGlobal::Cancela1Click(QObject *)
{
    B_Cancela->click();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject *)
{
    B_Pesquisa->click();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject *)
{
    // Unlike Pesquisar1Click, this goes on to move the focus to the list after the search.
    B_Pesquisa->click();
    if (ui::Control::canFocus(DBGrid1))
        DBGrid1->setFocus();
}

void OrdenaGridPorColuna(grid::DBGrid *Grid, grid::GridColumn &Column)
{
    ui::WaitCursor ampulheta;
    // A missing grid or data source, or a dataset that is not a data::Query, makes the click do
    // nothing.
    auto *query = Grid && Grid->dataSource() ? qobject_cast<data::Query *>(Grid->dataSource()->dataSet()) : nullptr;
    if (!query)
        return;
    data::Database *db = query->database();
    if (!db)
        throw data::DataError(QStringLiteral("Consulta sem banco de dados"));
    // Raises for a column that is not a field of the query, before its text has been touched.
    const QString quotado = MarcadoresSQL::CampoQuotado(*query, Column.fieldName, db->dialect());
    const QStringList antigo = query->sql();
    QString texto;
    // The line break keeps the last word of one line apart from the first of the next.
    for (const QString &linha : antigo)
        texto += linha + u'\n';
    struct Valor {
        QString nome;
        data::FieldType tipo;
        QVariant valor;
    };
    // Types and values are copied before setSql, so they survive whatever it does to the parameter
    // list.
    QList<Valor> parametros;
    for (int i = 0; i < query->paramCount(); ++i)
        parametros.append({query->params()[i].name(), query->params()[i].dataType(), query->params()[i].value()});
    auto devolveParametros = [&] {
        for (const Valor &p : std::as_const(parametros)) {
            // Matched by name, not position; a name absent from the current text's parameters is
            // skipped.
            if (data::Param *param = query->params().find(p.nome)) {
                param->setDataType(p.tipo);
                param->setValue(p.valor);
            }
        }
    };
    // The sort direction is held only in the text. A first click on NOME writes ASC with its
    // marker comment; the next click finds that and writes DESC.
    query->setSql(QStringList{MarcadoresSQL::OrdenaTextoPorColuna(texto, quotado)});
    devolveParametros();
    try {
        query->close();
        query->open();
    } catch (const std::exception &) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::MsgType::Error, ui::Buttons::Ok);
        // The old text goes back before its parameters, which are looked up in the current list.
        // Reopening then brings the rows back, and Abort comes last because it leaves the
        // function.
        query->setSql(antigo);
        devolveParametros();
        query->close();
        query->open();
        ui::Abort();
    }
}
