/*
 * Runs a modal pick-list over a caller's SELECT and hands back one field of the accepted row. Open
 * loads the statement into Query, sets up the search controls and waits in ShowModal. During that
 * wait the handlers search or sort the same Query through MarcadoresSQL, and OK or Cancel ends it
 * by setting the modal result. Menu items, double clicks and Enter press the matching button, so
 * an action has one path however it is started.
 */
#include "C_PesquisaGlobal2.h"

#include <data/Query.h>
#include <grid/DBGrid.h>
#include <grid/DataSource.h>
#include <grid/GridColumn.h>
#include <ui/ComboBox.h>
#include <ui/Edit.h>
#include <ui/Keys.h>
#include <ui/MenuItem.h>
#include <ui/Panel.h>
#include <ui/RadioButton.h>
#include <ui/SpeedButton.h>

using namespace zorva;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner) : Form(owner)
{
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

const ui::OwnerClass &TF_PesquisaGlobal2::staticClass()
{
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<TF_PesquisaGlobal2>("TF_PesquisaGlobal2")
            .handler("FormShow", &TF_PesquisaGlobal2::FormShow)
            .handler("B_OKClick", &TF_PesquisaGlobal2::B_OKClick)
            .handler("B_CancelaClick", &TF_PesquisaGlobal2::B_CancelaClick)
            .handler("B_PesquisaClick", &TF_PesquisaGlobal2::B_PesquisaClick)
            .handler("DBGrid1DblClick", &TF_PesquisaGlobal2::DBGrid1DblClick)
            .handler("DBGrid3D1DblClick", &TF_PesquisaGlobal2::DBGrid3D1DblClick)
            .handler("DBGrid1KeyDown", &TF_PesquisaGlobal2::DBGrid1KeyDown)
            .handler("DBGrid1TitleClick", &TF_PesquisaGlobal2::DBGrid1TitleClick)
            .handler("Word_SearchKeyDown", &TF_PesquisaGlobal2::Word_SearchKeyDown)
            .handler("Word_SearchChange", &TF_PesquisaGlobal2::Word_SearchChange)
            .handler("OK1Click", &TF_PesquisaGlobal2::OK1Click)
            .handler("Cancela1Click", &TF_PesquisaGlobal2::Cancela1Click)
            .handler("Pesquisar1Click", &TF_PesquisaGlobal2::Pesquisar1Click)
            .handler("Localizar1Click", &TF_PesquisaGlobal2::Localizar1Click)
            .field("B_OK", &TF_PesquisaGlobal2::B_OK)
            .field("B_Cancela", &TF_PesquisaGlobal2::B_Cancela)
            .field("B_Tabela", &TF_PesquisaGlobal2::B_Tabela)
            .field("Panel1", &TF_PesquisaGlobal2::Panel1)
            .field("ComboBox1", &TF_PesquisaGlobal2::ComboBox1)
            .field("ComboBox2", &TF_PesquisaGlobal2::ComboBox2)
            .field("Word_Search", &TF_PesquisaGlobal2::Word_Search)
            .field("RadioMaiuscula", &TF_PesquisaGlobal2::RadioMaiuscula)
            .field("RadioMinuscula", &TF_PesquisaGlobal2::RadioMinuscula)
            .field("RadioIdentico", &TF_PesquisaGlobal2::RadioIdentico)
            .field("B_Pesquisa", &TF_PesquisaGlobal2::B_Pesquisa)
            .field("DBGrid1", &TF_PesquisaGlobal2::DBGrid1)
            .field("DataSource1", &TF_PesquisaGlobal2::DataSource1)
            .field("Query", &TF_PesquisaGlobal2::Query)
            .field("Pesquisar1", &TF_PesquisaGlobal2::Pesquisar1)
            .field("OK1", &TF_PesquisaGlobal2::OK1)
            .field("Cancela1", &TF_PesquisaGlobal2::Cancela1)
            .field("Localizar1", &TF_PesquisaGlobal2::Localizar1);
    return cls;
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    // The destructor closes Query on every way out, early returns and exceptions included. A value
    // in a return statement is built before locals are destroyed, so the final field read still
    // sees the open query.
    struct Fecha {
        data::Query *query;
        ~Fecha() { query->close(); }
    } fecha{Query};
    Query->close();
    Query->setSql(MarcadoresSQL::TextoPesquisa(SQL));
    Query->open();

    // Without pgWordSearch the dialog is a plain list, and the two combo boxes keep whatever they
    // held.
    const bool comPesquisa = Style == pgWordSearch;
    B_Pesquisa->setVisible(comPesquisa);
    Panel1->setVisible(comPesquisa);
    Pesquisar1->setEnabled(comPesquisa);
    if (comPesquisa) {
        ComboBox1->clear();
        // The names come from the open query, so this has to follow open(). Box positions match
        // field positions, ROWID included.
        ComboBox1->addItems(Query->fieldNames());
        // DefaultField counts from 1 and the box from 0: 3 selects index 2.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    // Tested after the dialog because a search can leave the result empty; OK on an empty list
    // counts as no choice.
    if (ShowModal() != ui::mrOk || !Query->isActive() || Query->isEmpty())
        return QVariant();
    // With four fields, 0 and 5 give the same null result as a cancel, while 4 reads index 3.
    if (ResultField < 1 || ResultField > Query->fieldCount())
        return QVariant();
    return Query->field(ResultField - 1).value();
}

MarcadoresSQL::Predicado TF_PesquisaGlobal2::Predicado(const QString &operador, const QString &valor)
{
    // Only builds the condition, with PESQUISA as the parameter name; neither Query nor the
    // controls are touched.
    return MarcadoresSQL::PredicadoPesquisa(operador, valor, QStringLiteral("PESQUISA"));
}

void TF_PesquisaGlobal2::FormShow(QObject *)
{
    if (ui::Control::canFocus(Word_Search))
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_OKClick(QObject *)
{
    // This ends the wait in Open, which then reads the row Query stands on.
    setModalResult(ui::mrOk);
}

void TF_PesquisaGlobal2::B_CancelaClick(QObject *)
{
    setModalResult(ui::mrCancel);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject *)
{
    // Column and operator travel as the texts shown in the boxes, not as indexes. RadioIdentico
    // isn't passed, so its choice shows only as the other two being off.
    MarcadoresSQL::PesquisaQuery(*Query, ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(),
                                 CaixaDosBotoes(RadioMaiuscula, RadioMinuscula));
}

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject *)
{
    B_OK->click();
}

void TF_PesquisaGlobal2::DBGrid3D1DblClick(QObject *)
{
    B_OK->click();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == ui::VK_RETURN)
        B_OK->click();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(QObject *, grid::GridColumn &Column)
{
    // Sorts by the field name behind the column, not by the title the user sees.
    MarcadoresSQL::OrdenaQuery(*Query, Column.fieldName);
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == ui::VK_RETURN)
        B_Pesquisa->click();
}

void TF_PesquisaGlobal2::Word_SearchChange(QObject *)
{
    // The raw text is tested, so a single space already enables the button.
    B_Pesquisa->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal2::OK1Click(QObject *)
{
    B_OK->click();
}

void TF_PesquisaGlobal2::Cancela1Click(QObject *)
{
    B_Cancela->click();
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject *)
{
    B_Pesquisa->click();
}

void TF_PesquisaGlobal2::Localizar1Click(QObject *)
{
    // The search comes first, so the focus lands on a grid that already holds the new rows.
    B_Pesquisa->click();
    if (ui::Control::canFocus(DBGrid1))
        DBGrid1->setFocus();
}
