/*
 * Lets the user pick one row of a SELECT, optionally sorted from the start, and returns one field
 * of it. Open builds and opens Query, prepares the search controls and notes in the form's tag
 * whether searching is offered; FormShow reads that tag to place the focus. The search handler
 * narrows the same Query and presses OK itself when a single row is left. A ROWID field stays in
 * the query but is kept out of the column box, so field numbers passed to Open still count it.
 */
#include "C_PesquisaGlobal5.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Dialect.h>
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

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner) : Form(owner)
{
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

const ui::OwnerClass &TF_PesquisaGlobal5::staticClass()
{
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<TF_PesquisaGlobal5>("TF_PesquisaGlobal5")
            .handler("FormShow", &TF_PesquisaGlobal5::FormShow)
            .handler("QueryAfterOpen", &TF_PesquisaGlobal5::QueryAfterOpen)
            .handler("B_OKClick", &TF_PesquisaGlobal5::B_OKClick)
            .handler("B_CancelaClick", &TF_PesquisaGlobal5::B_CancelaClick)
            .handler("B_LocalizaClick", &TF_PesquisaGlobal5::B_LocalizaClick)
            .handler("Word_SearchChange", &TF_PesquisaGlobal5::Word_SearchChange)
            .handler("Word_SearchKeyDown", &TF_PesquisaGlobal5::Word_SearchKeyDown)
            .handler("DBGrid1DblClick", &TF_PesquisaGlobal5::DBGrid1DblClick)
            .handler("DBGrid1TitleClick", &TF_PesquisaGlobal5::DBGrid1TitleClick)
            .handler("Pesquisar1Click", &TF_PesquisaGlobal5::Pesquisar1Click)
            .handler("OK1Click", &TF_PesquisaGlobal5::OK1Click)
            .handler("Cancela1Click", &TF_PesquisaGlobal5::Cancela1Click)
            .handler("Localizar1Click", &TF_PesquisaGlobal5::Localizar1Click)
            .field("B_OK", &TF_PesquisaGlobal5::B_OK)
            .field("B_Cancela", &TF_PesquisaGlobal5::B_Cancela)
            .field("B_Localiza", &TF_PesquisaGlobal5::B_Localiza)
            .field("B_Tabela", &TF_PesquisaGlobal5::B_Tabela)
            .field("Panel1", &TF_PesquisaGlobal5::Panel1)
            .field("ComboBox1", &TF_PesquisaGlobal5::ComboBox1)
            .field("ComboBox2", &TF_PesquisaGlobal5::ComboBox2)
            .field("Word_Search", &TF_PesquisaGlobal5::Word_Search)
            .field("RadioMaiuscula", &TF_PesquisaGlobal5::RadioMaiuscula)
            .field("RadioMinuscula", &TF_PesquisaGlobal5::RadioMinuscula)
            .field("RadioIdentico", &TF_PesquisaGlobal5::RadioIdentico)
            .field("DBGrid1", &TF_PesquisaGlobal5::DBGrid1)
            .field("DataSource1", &TF_PesquisaGlobal5::DataSource1)
            .field("Query", &TF_PesquisaGlobal5::Query)
            .field("Pesquisar1", &TF_PesquisaGlobal5::Pesquisar1)
            .field("OK1", &TF_PesquisaGlobal5::OK1)
            .field("Cancela1", &TF_PesquisaGlobal5::Cancela1)
            .field("Localizar1", &TF_PesquisaGlobal5::Localizar1);
    return cls;
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    // Closes Query on every exit, also when the DataError below is thrown for a query without a
    // database.
    struct Fecha {
        data::Query *query;
        ~Fecha() { query->close(); }
    } fecha{Query};
    Query->close();
    QString ordem;
    // A blank OrderField leaves ordem empty, and then no database is asked for a dialect.
    if (!OrderField.trimmed().isEmpty()) {
        data::Database *db = Query->database();
        if (!db)
            throw data::DataError(QStringLiteral("Consulta sem banco de dados"));
        // The name is quoted whole as one identifier, so OrderField must be a single column name,
        // not a list and not a name followed by a direction.
        ordem = db->dialect().quoteIdentifier(OrderField.trimmed());
    }
    Query->setSql(MarcadoresSQL::TextoPesquisa(SQL, ordem));
    Query->open();

    const bool comPesquisa = Style == pgWordSearch;
    B_Localiza->setVisible(comPesquisa);
    Panel1->setVisible(comPesquisa);
    Pesquisar1->setEnabled(comPesquisa);
    if (comPesquisa) {
        ComboBox1->clear();
        ComboBox1->addItems(Query->fieldNames());
        // Stays -1 when the SELECT has no ROWID; the test ignores case.
        int rowid = -1;
        for (int i = 0; i < ComboBox1->count(); ++i)
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID"))
                rowid = i;
        // Set while ROWID is still in the box, because DefaultField counts it. With ROWID, CODIGO,
        // NOME and DefaultField 3, index 2 picks NOME; once ROWID is gone NOME sits at index 1,
        // and looking up its text finds it there.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // The field chosen by its number stays chosen when ROWID leaves the list.
        const QString escolhido = ComboBox1->currentText();
        if (rowid >= 0) {
            ComboBox1->removeItem(rowid);
            // Looked up by text because the removal shifts the later entries down by one. If ROWID
            // itself was the default, its text is no longer there to be found.
            ComboBox1->setCurrentIndex(ComboBox1->findText(escolhido));
        }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    // Must be set before ShowModal, since FormShow decides by it where the focus goes.
    setTag(comPesquisa ? 1 : 0);

    // A search may have emptied the list while the dialog was up, so the query is tested again
    // here.
    if (ShowModal() != ui::mrOk || !Query->isActive() || Query->isEmpty())
        return QVariant();
    if (ResultField < 1 || ResultField > Query->fieldCount())
        return QVariant();
    // Counts over the query's fields, not over the column box: with ROWID, CODIGO, NOME,
    // ResultField 2 returns CODIGO.
    return Query->field(ResultField - 1).value();
}

MarcadoresSQL::Predicado TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &valor)
{
    return MarcadoresSQL::PredicadoPesquisa(operador, valor, QStringLiteral("PESQUISA"));
}

void TF_PesquisaGlobal5::FormShow(QObject *)
{
    if (tag() == 1) {
        if (ui::Control::canFocus(Word_Search))
            Word_Search->setFocus();
        // Selecting the text left from an earlier search lets the next typing replace it.
        Word_Search->selectAll();
    } else if (ui::Control::canFocus(DBGrid1)) {
        // With no search offered, the focus goes to the rows instead.
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen(data::Dataset &DataSet)
{
    // Only the visible flag changes. The field stays in the dataset, so the numbering that Open
    // uses for its result doesn't shift.
    for (int i = 0; i < DataSet.fieldCount(); ++i)
        if (DataSet.field(i).fieldName().toUpper() == QLatin1String("ROWID"))
            DataSet.field(i).setVisible(false);
}

void TF_PesquisaGlobal5::B_OKClick(QObject *)
{
    setModalResult(ui::mrOk);
}

void TF_PesquisaGlobal5::B_CancelaClick(QObject *)
{
    setModalResult(ui::mrCancel);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *)
{
    // The counts below are those after the search. Zero rows matches neither branch, so the dialog
    // stays open on an empty list and the user can try another text.
    MarcadoresSQL::PesquisaQuery(*Query, ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(),
                                 CaixaDosBotoes(RadioMaiuscula, RadioMinuscula));
    // One row is the choice; with more the list starts at the first.
    if (Query->recordCount() == 1)
        B_OK->click();
    else if (Query->recordCount() > 1)
        Query->first();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject *)
{
    // Only an empty text disables the button; blanks count as text here.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == ui::VK_RETURN)
        B_Localiza->click();
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject *)
{
    B_OK->click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(QObject *Sender, grid::GridColumn &Column)
{
    (void)Sender;
    // Reorders the same Query that Open reads from, so the accepted row is still the one Query
    // stands on.
    MarcadoresSQL::OrdenaQuery(*Query, Column.fieldName);
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject *)
{
    B_Localiza->click();
}

void TF_PesquisaGlobal5::OK1Click(QObject *)
{
    B_OK->click();
}

void TF_PesquisaGlobal5::Cancela1Click(QObject *)
{
    B_Cancela->click();
}

void TF_PesquisaGlobal5::Localizar1Click(QObject *)
{
    // When this search leaves one row, B_OK has already been pressed by the time the focus is
    // moved.
    B_Localiza->click();
    if (ui::Control::canFocus(DBGrid1))
        DBGrid1->setFocus();
}
