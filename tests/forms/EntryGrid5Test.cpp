// The browse window and the record editor over a small fixture table, on
// both backends: rights and buttons, listing, sorting, filtering, inserting,
// editing and deleting, the save transaction and the read-only view.
#include "JanelasTeste.h"

#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "C_FiltroGlobal2.h"
#include "C_MarcadoresSQL.h"

#include <data/DataError.h>
#include <data/Dialect.h>
#include <data/MemDataset.h>
#include <data/Query.h>
#include <grid/DBEdit.h>
#include <grid/DBGrid.h>
#include <grid/DataSource.h>
#include <grid/GridColumn.h>
#include <lang/LangTexts.h>
#include <ui/ComboBox.h>
#include <ui/Guard.h>
#include <ui/MenuItem.h>
#include <ui/SpeedButton.h>
#include <grid/TableView.h>
#include <report/PreviewDialog.h>

#include <QApplication>
#include <QProcess>
#include <QTest>

using namespace zorva;
using ui::FormPtr;

// Declared ahead because the list holds a pointer to the editor; the handlers that call it are
// defined further down, where the class is complete.
class TF_TesteDetalhe;

// A list window as a derived window writes one: its query, update
// statements, grid and record handlers.
class TF_TesteLista : public TF_EntryGrid5 {
    ZORVA_OWNER_CLASS(TF_TesteLista)
public:
    using TF_EntryGrid5::TF_EntryGrid5;
    grid::DBGrid *DBGrid1 = nullptr;
    // Not in the field table: the fixture sets it after creating the list, and the three button
    // handlers below need it set.
    TF_TesteDetalhe *Detalhe = nullptr;

    void FormCreate(QObject *Sender);
    void B_NovoClick(QObject *Sender);
    void B_AlteraClick(QObject *Sender);
    void B_ExcluiClick(QObject *Sender);
};

class TF_TesteDetalhe : public TF_DetailGrid5 {
    ZORVA_OWNER_CLASS(TF_TesteDetalhe)
public:
    using TF_DetailGrid5::TF_DetailGrid5;
    grid::DBEdit *EditCodigo = nullptr;
    grid::DBEdit *EditNome = nullptr;
    // The base's SavedObjects holds entries while a read-only view is in force and is empty again
    // when the next record opens for editing.
    bool readOnlyView() const { return !SavedObjects.isEmpty(); }
};

const ui::OwnerClass &TF_TesteLista::staticClass()
{
    // The "OnClick" and "OnTitleClick" texts of a definition are handler names. B_NovoClick must
    // be listed here because the list's own definition names it; the other handlers take the place
    // of base handlers of the same name.
    static const ui::OwnerClass cls = ui::OwnerClass::define<TF_TesteLista>("TF_TesteLista", &TF_EntryGrid5::staticClass())
                                          .handler("FormCreate", &TF_TesteLista::FormCreate)
                                          .handler("B_NovoClick", &TF_TesteLista::B_NovoClick)
                                          .handler("B_AlteraClick", &TF_TesteLista::B_AlteraClick)
                                          .handler("B_ExcluiClick", &TF_TesteLista::B_ExcluiClick)
                                          .field("DBGrid1", &TF_TesteLista::DBGrid1);
    return cls;
}

const ui::OwnerClass &TF_TesteDetalhe::staticClass()
{
    static const ui::OwnerClass cls = ui::OwnerClass::define<TF_TesteDetalhe>("TF_TesteDetalhe", &TF_DetailGrid5::staticClass())
                                          .field("EditCodigo", &TF_TesteDetalhe::EditCodigo)
                                          .field("EditNome", &TF_TesteDetalhe::EditNome);
    return cls;
}

void TF_TesteLista::FormCreate(QObject *Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    // Grid belongs to the base window, while the grid itself exists in this derived one. It is set
    // after the base call, so the base's create work cannot overwrite it.
    Grid = DBGrid1;
}

void TF_TesteLista::B_NovoClick(QObject *)
{
    // The table is already in insert state when the editor appears, and the call returns once the
    // editor is closed.
    Detalhe->NovoRegistro(MainTable);
}

void TF_TesteLista::B_AlteraClick(QObject *Sender)
{
    // The base step comes first, so an exception thrown there keeps the editor from opening.
    TF_EntryGrid5::B_AlteraClick(Sender);
    Detalhe->AlteraRegistro(MainTable);
}

void TF_TesteLista::B_ExcluiClick(QObject *Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    // The delete goes through the editor class, which asks the user before removing the current
    // row of MainTable.
    Detalhe->ExcluiRegistro(MainTable, true, 0);
}

namespace {

// The query is wrapped as X so that a WHERE or ORDER BY placed at the marker lines works on its
// output columns. The ORDER BY after its marker is the default order, replaced when the user
// sorts. The statements find their row by :OLD_CODIGO, the key as it was before the edit. The raw
// string needs the js delimiter because the INSERT text contains a closing parenthesis followed by
// a quote, which would end a plain one.
const char *const definicaoLista = R"js({
  "class": "TF_TesteLista", "inherits": "TF_EntryGrid5", "name": "F_TesteLista", "Caption": "Produtos",
  "components": [
    { "name": "B_Novo", "OnClick": "B_NovoClick" },
    { "name": "MainTable", "SQL": ["SELECT * FROM (SELECT codigo, nome, valor FROM zorva_ven.teste_produto) X",
                                   "/* Clausula WHERE */", "/* Clausula ORDER BY */ ORDER BY codigo"] },
    { "name": "UPD_MainTable",
      "InsertSQL": ["INSERT INTO zorva_ven.teste_produto (codigo, nome, valor) VALUES (:CODIGO, :NOME, :VALOR)"],
      "ModifySQL": ["UPDATE zorva_ven.teste_produto SET nome = :NOME, valor = :VALOR WHERE codigo = :OLD_CODIGO"],
      "DeleteSQL": ["DELETE FROM zorva_ven.teste_produto WHERE codigo = :OLD_CODIGO"] },
    { "name": "DBGrid1", "class": "TDBGrid", "Align": "alClient", "DataSource": "DS_MainTable",
      "Options": ["dgTitles", "dgRowSelect"], "OnTitleClick": "CliqueTitulo" }
  ]
})js";

// The controls reach the list's data source through the window name F_TesteLista, so the list must
// exist before the editor is created. DBGrid2 allows editing, which gives the read-only view
// something to lock; it has no member and is looked up by name.
const char *const definicaoDetalhe = R"js({
  "class": "TF_TesteDetalhe", "inherits": "TF_DetailGrid5", "name": "F_TesteDetalhe", "Caption": "Produto",
  "ActiveControl": "EditNome",
  "components": [
    { "name": "EditCodigo", "class": "TDBEdit", "Left": 8, "Top": 48, "Width": 80, "TabOrder": 0,
      "DataSource": "F_TesteLista.DS_MainTable", "DataField": "CODIGO" },
    { "name": "EditNome", "class": "TDBEdit", "Left": 8, "Top": 80, "Width": 200, "TabOrder": 1,
      "DataSource": "F_TesteLista.DS_MainTable", "DataField": "NOME" },
    { "name": "DBGrid2", "class": "TDBGrid", "Left": 8, "Top": 120, "Width": 200, "Height": 100,
      "DataSource": "F_TesteLista.DS_MainTable", "Options": ["dgTitles", "dgEditing"] }
  ]
})js";

class EntryGrid5 : public AmbienteJanelas {
protected:
    // Written in the constructor so that both definitions are there before a test calls abre or
    // creates a window.
    EntryGrid5()
    {
        escreveDefinicao(QStringLiteral("TF_TesteLista"), definicaoLista);
        escreveDefinicao(QStringLiteral("TF_TesteDetalhe"), definicaoDetalhe);
    }

    // Opens the list (FormShow reads the rights and opens the query).
    void abre()
    {
        // The order matters: the list first, since the editor's definition refers to it, then the
        // editor, then Show. Rights or rows a test wants in force at opening must be set before
        // this call.
        lista.reset(ui::Form::create<TF_TesteLista>());
        lista->Detalhe = ui::Form::create<TF_TesteDetalhe>(lista.get());
        lista->Show();
    }
    // The names as the window holds them, in listing order, for example "Picanha|Alcatra
    // 50%|Costela O'Neil" after opening. Comparing this with nomes() tells a change in the window
    // from one that was stored. Rows are read by number, so the helper makes no call that moves
    // the cursor.
    QString listados()
    {
        QStringList n;
        for (int row = 0; row < lista->MainTable->recordCount(); ++row)
            n << lista->MainTable->valueAt(row, lista->MainTable->fieldByName(QStringLiteral("NOME")).index()).toString();
        return n.join(u'|');
    }

    // A member of the derived fixture, so the window is destroyed before the base fixture's
    // members are.
    FormPtr<TF_TesteLista> lista;
};

TEST_F(EntryGrid5, RightsAndRowsDecideTheButtons)
{
    // What the rows spell out: new depends on the insert right alone, change on there being a row,
    // delete on both its right and a row, and print on a row.
    const struct {
        int noInsert, noUpdate, noDelete;
        bool vazia;
        bool novo, altera, exclui, imprime;
    } casos[] = {
        {0, 0, 0, false, true, true, true, true},
        {0, 1, 0, false, true, true, true, true},   // the editor opens read-only
        {0, 0, 1, false, true, true, false, true},
        {1, 0, 0, false, false, true, true, true},
        {2, 0, 0, false, true, true, true, true},   // only 1 denies
        {0, 0, 0, true, true, false, false, false},
        {1, 1, 1, true, false, false, false, false},
    };
    for (const auto &c : casos) {
        // The rights go in before the window opens because they are read when it is shown.
        direitos(c.noInsert, c.noUpdate, c.noDelete);
        // The deleted rows do not come back within this test, so the cases on an empty table stand
        // last; a case with rows placed after them would find none.
        if (c.vazia)
            exec(QStringLiteral("DELETE FROM zorva_ven.teste_produto"));
        abre();
        const std::string caso = std::to_string(c.noInsert) + std::to_string(c.noUpdate) + std::to_string(c.noDelete);
        EXPECT_EQ(lista->B_Novo->isEnabled(), c.novo) << caso;
        EXPECT_EQ(lista->B_Altera->isEnabled(), c.altera) << caso;
        EXPECT_EQ(lista->B_Exclui->isEnabled(), c.exclui) << caso;
        EXPECT_EQ(lista->B_Print->isEnabled(), c.imprime) << caso;
        // The menu items must follow their buttons, or the menu would offer what the button
        // denies.
        EXPECT_EQ(lista->Novo1->isEnabled(), c.novo);
        EXPECT_EQ(lista->Altera1->isEnabled(), c.altera);
        EXPECT_EQ(lista->Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(lista->Imprime1->isEnabled(), c.imprime);
        lista.reset();
    }
}

TEST_F(EntryGrid5, ListsSortsAndFiltersWithBoundValues)
{
    abre();
    EXPECT_EQ(lista->caption(), QStringLiteral("Produtos"));
    EXPECT_EQ(listados(), QStringLiteral("Picanha|Alcatra 50%|Costela O'Neil"));

    // Title click: the default ORDER BY on the marker line is replaced.
    grid::GridColumn nome;
    // The handler needs nothing of the column but its field name, so a bare one is enough.
    nome.fieldName = QStringLiteral("NOME");
    lista->DBGrid1->OnTitleClick(lista->DBGrid1, nome);
    EXPECT_EQ(listados(), QStringLiteral("Alcatra 50%|Costela O'Neil|Picanha"));
    // The new clause stands on a line of its own at the end, with the name quoted as the backend
    // in use requires.
    EXPECT_EQ(lista->MainTable->sql().last(), QStringLiteral("ORDER BY ") + db->dialect().quoteIdentifier("NOME"));

    // A name that is not a field of the query never reaches the text.
    grid::GridColumn falso;
    falso.fieldName = QStringLiteral("NOME\"; DROP TABLE x; --");
    EXPECT_THROW(lista->CliqueTitulo(lista->DBGrid1, falso), data::DataError);

    // A table view sorts by the clicked column, flipping its direction.
    grid::DataSource fonte;
    fonte.setDataSet(lista->MainTable);
    grid::TableView visao;
    visao.setDataSource(&fonte);
    grid::GridColumn valor;
    valor.fieldName = QStringLiteral("VALOR");
    // The direction is kept in the column passed in, so the same object must be used for both
    // clicks: sortOrder goes from 0 to 1, lowest value first, then to 2, highest first.
    lista->CliqueTituloCxGrid(&visao, valor);
    EXPECT_EQ(listados(), QStringLiteral("Costela O'Neil|Alcatra 50%|Picanha"));
    EXPECT_EQ(valor.sortOrder, 1);
    lista->CliqueTituloCxGrid(&visao, valor);
    EXPECT_EQ(listados(), QStringLiteral("Picanha|Alcatra 50%|Costela O'Neil"));
    EXPECT_EQ(valor.sortOrder, 2);
    // Back to the order by name, so that the filters below can show that they leave the sort
    // alone.
    lista->CliqueTitulo(lista->DBGrid1, nome);

    // Filter: a value with a quote and a % is bound, so it finds itself only.
    auto filtra = [&](const QList<QStringList> &criterios) {
        // The block runs once the filter window is open. It must be queued before the click,
        // because the click does not return until that window closes.
        quandoModal([&, criterios] {
            TF_FiltroGlobal2 *f = lista->F_FiltroGlobal2;
            ASSERT_NE(f, nullptr);
            data::MemDataset &q = *f->Q_Criterio;
            // Remembered criteria are put back when the filter opens, so they are removed before
            // the new ones are added.
            while (!q.isEmpty())
                q.remove();
            // Values go in by position: connector, field, operator, then the value or values. Here
            // four are given and the second value stays unset.
            for (const QStringList &c : criterios) {
                q.append();
                for (int i = 0; i < c.size(); ++i)
                    q.field(i).setValue(c.at(i));
                q.post();
            }
            f->B_OK->click();
        });
        lista->B_Filtro->click();
    };
    filtra({{"E", "NOME", "CONTENDO", "O'N"}});
    EXPECT_EQ(listados(), QStringLiteral("Costela O'Neil"));
    // "50%" at the end of the name finds product 2 and the second criterion adds product 1;
    // Costela O'Neil, product 3, meets neither.
    filtra({{"E", "NOME", "FINALIZADO", "50%"}, {"OU", "CODIGO", "IGUAL", "1"}});
    EXPECT_EQ(listados(), QStringLiteral("Alcatra 50%|Picanha")); // still sorted by name
    // The remembered criteria come back into the next filter.
    EXPECT_EQ(lista->Q_Criterio_Filtro2->recordCount(), 2);

    // A bad number: the error box, nothing changes.
    filtra({{"E", "CODIGO", "IGUAL", "1 OR 1=1"}});
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Erro no Critério de Seleção!"));
    EXPECT_EQ(listados(), QStringLiteral("Alcatra 50%|Picanha"));
    // The refused filter leaves the two criteria of the last accepted one remembered, along with
    // its rows.
    EXPECT_EQ(lista->Q_Criterio_Filtro2->recordCount(), 2);

    // Every criterion removed: the list is whole again.
    filtra({});
    EXPECT_EQ(listados(), QStringLiteral("Alcatra 50%|Costela O'Neil|Picanha"));
    // With no criteria left the WHERE line is taken out of the text, and LinhaWhere answers -1 for
    // a text without one.
    EXPECT_EQ(MarcadoresSQL::LinhaWhere(lista->MainTable->sql()), -1);
}

TEST_F(EntryGrid5, TheEditorSortsByItsOwnWhereMarkerRule)
{
    abre();
    const QStringList semWhere{lista->MainTable->sql().first(), MarcadoresSQL::MarcadorOrderBy + " ORDER BY codigo"};
    grid::GridColumn nome;
    nome.fieldName = QStringLiteral("NOME");
    const auto ordena = [&](auto &janela) {
        // Sorting rewrites the text, so each window starts again from the same one. The lambda
        // takes the window as auto because the two classes have separate CliqueTitulo methods.
        lista->MainTable->setSql(semWhere);
        lista->MainTable->open();
        janela.CliqueTitulo(lista->DBGrid1, nome);
        return lista->MainTable->sql();
    };
    // The text held an ORDER BY marker: the editor adds no WHERE marker, the
    // browse window does.
    EXPECT_EQ(ordena(*lista->Detalhe), (QStringList{semWhere.first(), MarcadoresSQL::MarcadorOrderBy,
                                                    "ORDER BY " + db->dialect().quoteIdentifier("NOME")}));
    EXPECT_EQ(listados(), QStringLiteral("Alcatra 50%|Costela O'Neil|Picanha"));
    EXPECT_TRUE(ordena(*lista).contains(MarcadoresSQL::MarcadorWhere));
}

TEST_F(EntryGrid5, InsertsEditsAndDeletesThroughTheEditor)
{
    abre();
    TF_TesteDetalhe *d = lista->Detalhe;
    int commits = 0;
    bool dentroDaTransacao = false;
    // Runs inside the save's transaction, before the commit, so what it stores would be kept or
    // undone together with the record.
    d->OnCommit = [&](int) {
        ++commits;
        dentroDaTransacao = db->inTransaction();
    };

    // Insert, saved with "&Grava".
    quandoModal([&] {
        EXPECT_EQ(lista->MainTable->state(), data::DatasetState::Insert);
        lista->MainTable->fieldByName(QStringLiteral("CODIGO")).setValue(4);
        lista->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Fraldinha"));
        d->B_Grava->click();
    });
    // Returns after the editor has closed, so the checks below see the finished save: the row
    // stored, the transaction ended and no cached change left over.
    lista->B_Novo->click();
    EXPECT_EQ(nomes(), QStringLiteral("Picanha|Alcatra 50%|Costela O'Neil|Fraldinha"));
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(dentroDaTransacao);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_FALSE(lista->MainTable->updatesPending());

    // Edit, then close: IDS_1 asks; Cancel keeps the window, Yes saves.
    lista->MainTable->first();
    quandoModal([&] {
        lista->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Picanha Nobre"));
        // Answers are queued before the click that raises the question, since the box is opened
        // inside that click.
        dialogos.answer(ui::IDCANCEL);
        d->B_Sair->click();
        // Cancel leaves the same editor open, so this inner block runs in its loop; the record
        // must still hold the typed name before the second close is answered with Yes.
        quandoModal([&] {
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Picanha Nobre"));
            dialogos.answer(ui::IDYES);
            d->B_Sair->click();
        });
    });
    lista->B_Altera->click();
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(dialogos.requests().last().buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(nomes(), QStringLiteral("Picanha Nobre|Alcatra 50%|Costela O'Neil|Fraldinha"));

    // No drops the change.
    quandoModal([&] {
        lista->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Outro"));
        dialogos.answer(ui::IDNO);
        d->B_Sair->click();
    });
    lista->B_Altera->click();
    EXPECT_EQ(nomes(), QStringLiteral("Picanha Nobre|Alcatra 50%|Costela O'Neil|Fraldinha"));
    // The dropped name must be gone from the window's record too, not just absent from the
    // database.
    EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Picanha Nobre"));

    // Delete: IDS_0, answered No then Yes.
    dialogos.answer(ui::IDNO);
    // Both clicks act on the current row, product 1: No leaves it in place, and Yes removes it
    // from the table and from the list.
    lista->B_Exclui->click();
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Deseja excluir registro?"));
    dialogos.answer(ui::IDYES);
    lista->B_Exclui->click();
    EXPECT_EQ(nomes(), QStringLiteral("Alcatra 50%|Costela O'Neil|Fraldinha"));
    EXPECT_EQ(lista->MainTable->recordCount(), 3);
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(EntryGrid5, SavingStoresTheTypedTextAndRunsItsExitHandlerOnce)
{
    abre();
    TF_TesteDetalhe *d = lista->Detalhe;
    int saidas = 0;
    // Counts how often the field is left, whether by the save or by the window closing afterwards.
    d->EditNome->OnExit = ui::NotifyEvent([&](QObject *) { ++saidas; });
    lista->MainTable->first();
    quandoModal([&] {
        // A control gets the keyboard focus when its window is active, so the window is activated
        // before setFocus; selectAll then makes the typed text replace the old name.
        QApplication::setActiveWindow(d);
        d->EditNome->setFocus();
        d->EditNome->selectAll();
        QTest::keyClicks(d->EditNome, QStringLiteral("Picanha Suina"));
        // A menu click does not move the focus, so the text is still in the control when the save
        // begins. The save has to bring it into the record itself, and closing must not run the
        // exit handler a second time.
        d->Grava1->click();
    });
    lista->B_Altera->click();
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(nomes(), QStringLiteral("Picanha Suina|Alcatra 50%|Costela O'Neil"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(EntryGrid5, AFailedSaveRollsBackAndKeepsTheRecordInEdit)
{
    abre();
    TF_TesteDetalhe *d = lista->Detalhe;
    // The first case fails in the handler, after the record was written; the second replaces the
    // handler with one that does nothing, so the missing row is the sole reason for the failure.
    const struct {
        const char *caso;
        std::function<void()> prepara;
    } casos[] = {
        {"OnCommit fails", [&] { d->OnCommit = [](int) { throw data::DataError(QStringLiteral("falhou")); }; }},
        // The row went away: the update touches no row, which is a failure.
        {"no row updated", [&] { d->OnCommit = [](int) {}; exec(QStringLiteral("DELETE FROM zorva_ven.teste_produto WHERE codigo = 1")); }},
    };
    for (const auto &c : casos) {
        lista->MainTable->first();
        // Altera and Grava are called directly here, so the table that AlteraRegistro would be
        // given has to be set by hand.
        d->MainTable = lista->MainTable;
        d->Altera();
        lista->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Mudou"));
        c.prepara();
        // Read after prepara, because the second case deletes a row itself; the failed save must
        // leave the names exactly as they are at this point.
        const QString antes = nomes();
        EXPECT_THROW(d->Grava(), data::DataError) << c.caso;
        EXPECT_EQ(lista->MainTable->state(), data::DatasetState::Edit) << c.caso;
        EXPECT_FALSE(db->inTransaction()) << c.caso;
        EXPECT_EQ(nomes(), antes) << c.caso;
        // Ends the edit that the failure kept open, so the next round starts from a browsing
        // table.
        d->Cancela();
    }
    // A caller's open transaction is used and committed by the save.
    d->OnCommit = [](int) {};
    // With the transaction already open, the save joins it instead of starting another. last()
    // stands on product 3, hence "Alcatra 50%|Na transação", product 1 having been deleted above.
    db->startTransaction();
    lista->MainTable->last();
    d->Altera();
    lista->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Na transação"));
    d->Grava();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(nomes(), QStringLiteral("Alcatra 50%|Na transação"));
}

TEST_F(EntryGrid5, ClosingWithYesWhenTheSaveFailsKeepsTheEditorAndTheEdit)
{
    abre();
    TF_TesteDetalhe *d = lista->Detalhe;
    d->OnCommit = [](int) { throw data::DataError(QStringLiteral("falhou")); };
    lista->MainTable->first();
    // Read while the editor is open and checked after it closes. The starting values differ from
    // the expected ones, so the test fails if the inner block does not run.
    bool visivel = false;
    data::DatasetState estado = data::DatasetState::Inactive;
    QString nome;
    quandoModal([&] {
        lista->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Não gravou"));
        dialogos.answer(ui::IDYES);
        d->B_Sair->click();
        // Once the close was refused, the editor is looked at and left.
        quandoModal([&] {
            visivel = d->isVisible();
            estado = lista->MainTable->state();
            nome = lista->MainTable->fieldByName(QStringLiteral("NOME")).asString();
            // The record is still in edit, so the second close asks again; No drops the edit and
            // lets the window go.
            dialogos.answer(ui::IDNO);
            d->B_Sair->click();
        });
    });
    lista->B_Altera->click();
    EXPECT_TRUE(visivel);
    EXPECT_EQ(estado, data::DatasetState::Edit);
    EXPECT_EQ(nome, QStringLiteral("Não gravou"));
    // The failure arrives once, as a reported message, and not as an exception out of the button's
    // click.
    EXPECT_EQ(erros, QStringList{QStringLiteral("falhou")});
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(nomes(), QStringLiteral("Picanha|Alcatra 50%|Costela O'Neil"));
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(EntryGrid5, ConsultaRegistroShowsTheRecordWithSavingOffAndGivesTheButtonsBack)
{
    abre();
    TF_TesteDetalhe *d = lista->Detalhe;
    lista->MainTable->first();
    d->B_Novo->setEnabled(false); // a state of the caller's, given back as it was
    // They start as true, and the state as Inactive, so the checks fail if the block inside the
    // window does not run.
    bool gravaDentro = true, novoDentro = true, grava1Dentro = true, novo1Dentro = true;
    data::DatasetState estado = data::DatasetState::Inactive;
    quandoModal([&] {
        gravaDentro = d->B_Grava->isEnabled();
        novoDentro = d->B_Novo->isEnabled();
        grava1Dentro = d->Grava1->isEnabled();
        novo1Dentro = d->Novo1->isEnabled();
        estado = lista->MainTable->state();
        d->B_Sair->click();
    });
    d->ConsultaRegistro(lista->MainTable);
    EXPECT_FALSE(gravaDentro || novoDentro || grava1Dentro || novo1Dentro);
    EXPECT_EQ(estado, data::DatasetState::Browse); // not put into edit
    EXPECT_TRUE(d->B_Grava->isEnabled());
    // The button comes back disabled because that was its state before the call: the view restores
    // what it found and does not simply enable everything.
    EXPECT_FALSE(d->B_Novo->isEnabled());
    EXPECT_TRUE(d->Grava1->isEnabled());
    EXPECT_TRUE(d->Novo1->isEnabled());
    EXPECT_EQ(dialogos.requests().size(), 0);
}

TEST_F(EntryGrid5, ReadOnlyViewLocksAndTheNextRecordRestores)
{
    // Changing is denied and the other two rights stay. The list's change button still works, and
    // the editor it opens is locked.
    direitos(0, 1, 0);
    abre();
    TF_TesteDetalhe *d = lista->Detalhe;
    // Two read-only views in a row, then a new record.
    for (int vez = 0; vez < 2; ++vez) {
        quandoModal([&] {
            // The window's activation, as the platform delivers it.
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            // The lock is looked at after the activation events have been handled, as a user would
            // find the window.
            QApplication::processEvents();
            EXPECT_TRUE(d->readOnlyView());
            EXPECT_FALSE(d->B_Grava->isEnabled());
            EXPECT_FALSE(d->B_Novo->isEnabled());
            EXPECT_FALSE(d->Grava1->isEnabled());
            // The ways out stay enabled, or a locked editor could not be left.
            EXPECT_TRUE(d->B_Sair->isEnabled());
            EXPECT_TRUE(d->Sair1->isEnabled());
            EXPECT_TRUE(d->component<grid::DBGrid>(QStringLiteral("DBGrid2"))->readOnly());
            // Typed changes are thrown away without a question.
            lista->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Não grava"));
            d->B_Sair->click();
        });
        lista->B_Altera->click();
    }
    EXPECT_EQ(dialogos.requests().size(), 0);
    EXPECT_EQ(nomes(), QStringLiteral("Picanha|Alcatra 50%|Costela O'Neil"));

    // A user who may insert but not change is still asked about a new record.
    quandoModal([&] {
        // Had the second view remembered the controls as the first one locked them, they would
        // still be off here.
        EXPECT_FALSE(d->readOnlyView());
        EXPECT_TRUE(d->B_Grava->isEnabled());
        EXPECT_TRUE(d->B_Novo->isEnabled());
        EXPECT_FALSE(d->component<grid::DBGrid>(QStringLiteral("DBGrid2"))->readOnly());
        lista->MainTable->fieldByName(QStringLiteral("CODIGO")).setValue(9);
        lista->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Maminha"));
        dialogos.answer(ui::IDYES);
        d->B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_EQ(nomes(), QStringLiteral("Picanha|Alcatra 50%|Costela O'Neil|Maminha"));

    // Without the insert right the editor's "&Novo" is off and refused.
    direitos(1, 0, 0);
    lista->MainTable->first();
    quandoModal([&] {
        EXPECT_FALSE(d->B_Novo->isEnabled());
        EXPECT_FALSE(d->Novo1->isEnabled());
        // The rights were changed while the list was open, and the editor follows them without the
        // list being reopened. A click on a disabled button does nothing, so the table stays in
        // edit instead of moving to an insert.
        d->B_Novo->click();
        EXPECT_EQ(lista->MainTable->state(), data::DatasetState::Edit);
        d->B_Sair->click();
    });
    lista->B_Altera->click();
    // The three products of the start plus Maminha: the refused new record left no row behind.
    EXPECT_EQ(lista->MainTable->recordCount(), 4);
}

TEST_F(EntryGrid5, FilterRefusesAnInvalidDateAndKeepsTheQueryParameters)
{
    // The column type differs by backend, while the inserted texts and the filter's dates are the
    // same for both.
    exec(zorva::testsupport::isPostgres()
             ? QStringLiteral("CREATE TABLE zorva_ven.teste_lote (codigo NUMERIC(10), validade TIMESTAMP(0))")
             : QStringLiteral("CREATE TABLE zorva_ven.teste_lote (codigo NUMERIC(10), validade DATE)"));
    exec(QStringLiteral("INSERT INTO zorva_ven.teste_lote (codigo, validade) VALUES "
                        "(1, '2024-02-01 00:00:00'), (2, '2024-03-10 00:00:00'), (3, '2024-04-20 00:00:00')"));
    // The query has a parameter of its own inside the wrapped part. With minimo at 2 it lists lots
    // 2 and 3, and a filter has to keep both the parameter and its value when it rewrites the
    // text.
    data::Query lotes(*db);
    lotes.setSql(QStringList{"SELECT * FROM (SELECT codigo, validade FROM zorva_ven.teste_lote WHERE codigo >= :minimo) X",
                             "/* Clausula WHERE */", "/* Clausula ORDER BY */ ORDER BY codigo"});
    lotes.paramByName(QStringLiteral("minimo")).setAsInteger(2);
    lotes.open();
    auto filtra = [&](const QStringList &criterio) {
        FormPtr<TF_FiltroGlobal2> f(ui::Form::create<TF_FiltroGlobal2>());
        quandoModal([&] {
            data::MemDataset &q = *f->Q_Criterio;
            q.append();
            for (int i = 0; i < criterio.size(); ++i)
                q.field(i).setValue(criterio.at(i));
            q.post();
            f->B_OK->click();
        });
        // runGuarded handles an exception that ends the filter, so the helper can still return OK,
        // which tells whether the criteria were accepted.
        ui::runGuarded(nullptr, [&] { f->Filtro(&lotes); });
        return f->OK;
    };
    const QStringList antes = lotes.sql();
    // "31/02" is no date: the box, a silent end, nothing touched.
    EXPECT_FALSE(filtra({"E", "VALIDADE", "ENTRE", "01/02/2024", "31/02/2024"}));
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
    // The check comes before the query is touched: the text is the same and the query is still
    // open.
    EXPECT_EQ(lotes.sql(), antes);
    EXPECT_TRUE(lotes.isActive());
    EXPECT_TRUE(erros.isEmpty());

    // Read as day and month, this is 1 April: lot 2 of 10 March stays and lot 3 of 20 April goes.
    // Lot 1 of 1 February would pass the date but is held back by minimo. Read as 4 January it
    // would leave no lot at all.
    EXPECT_TRUE(filtra({"E", "VALIDADE", "MENOR", "01/04/2024", ""}));
    EXPECT_EQ(lotes.recordCount(), 1); // only lot 2: the company-like parameter still holds
    EXPECT_EQ(lotes.paramByName(QStringLiteral("minimo")).value().toInt(), 2);
    // "dois" is no number for CODIGO, so the filter accepted just before stays in force, with its
    // one row.
    EXPECT_FALSE(filtra({"E", "CODIGO", "IGUAL", "dois", ""}));
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Erro no Critério de Seleção!"));
    EXPECT_EQ(lotes.recordCount(), 1);
    EXPECT_EQ(lotes.paramByName(QStringLiteral("minimo")).value().toInt(), 2);
}

TEST_F(EntryGrid5, CriteriaRowsTakeTheirDefaultsAndNuloClearsTheValues)
{
    abre();
    FormPtr<TF_FiltroGlobal2> f(ui::Form::create<TF_FiltroGlobal2>());
    quandoModal([&] {
        data::MemDataset &q = *f->Q_Criterio;
        // A new criterion is ready to use: connector E, operator IGUAL and the first field of the
        // table being filtered. NOME, the second field, is therefore at index 1 of the combo.
        f->DBNavigator1Insert->click();
        EXPECT_EQ(q.fieldByName(QStringLiteral("CONECTOR")).asString(), QStringLiteral("E"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("OPERADOR")).asString(), QStringLiteral("IGUAL"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("CAMPO")).asString(), QStringLiteral("CODIGO"));
        EXPECT_EQ(f->DBComboBox1->findText(QStringLiteral("NOME")), 1);
        q.fieldByName(QStringLiteral("VALOR1")).setValue(QStringLiteral("1"));
        q.fieldByName(QStringLiteral("VALOR2")).setValue(QStringLiteral("2"));
        f->DBComboBox2->setCurrentIndex(f->DBComboBox2->findText(QStringLiteral("NULO")));
        // NULO compares with nothing, so values typed earlier are cleared and the value box is
        // locked; otherwise they would stay in the row without having a part in the condition.
        f->DBComboBox2Change(f->DBComboBox2);
        EXPECT_TRUE(q.fieldByName(QStringLiteral("VALOR1")).isNull());
        EXPECT_TRUE(q.fieldByName(QStringLiteral("VALOR2")).isNull());
        EXPECT_TRUE(f->DBEdit1->isReadOnly());
        f->DBComboBox1->setCurrentIndex(1);
        f->DBComboBox1Change(f->DBComboBox1);
        f->B_OK->click();
    });
    f->Filtro(lista->MainTable);
    EXPECT_TRUE(f->OK);
    EXPECT_EQ(lista->MainTable->recordCount(), 0); // no product without a name
    // contains compares a whole line of the text, so the two leading spaces and the one at the end
    // count.
    EXPECT_TRUE(lista->MainTable->sql().contains(QStringLiteral("  ") + db->dialect().quoteIdentifier("NOME") + QStringLiteral(" IS NULL ")));
}

TEST_F(EntryGrid5, PrintsTheGridAsAListing)
{
    abre();
    const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
    bool salvo = false;
    quandoModal([&] {
        auto *preview = dynamic_cast<report::PreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        // If the ASSERT above fails it leaves just this block, and salvo stays false for the check
        // after the click.
        salvo = preview->savePdf(pdf);
        // Closing the preview is what lets the menu click below return.
        preview->reject();
    });
    lista->Imprime1->click();
    ASSERT_TRUE(salvo);
    QProcess texto;
    // "-layout" keeps the printed columns side by side and "-" sends the text to standard output.
    // The expected title joins the stored text "Listagem " with the window's caption "Produtos".
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString impresso = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char *esperado : {"Listagem Produtos", "CODIGO", "NOME", "Picanha", "Costela O'Neil"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(esperado))) << esperado << "\n" << impresso.toStdString();
}

TEST_F(EntryGrid5, SpanishAndEnglishTexts)
{
    abre();
    EXPECT_EQ(lista->siLang_F_EntryGrid5->string(QStringLiteral("IDS_0")), QStringLiteral("Listagem "));
    // Both windows already exist, and their texts must change in place. The editor has not been
    // shown and has to follow as well.
    dispatcher->setActiveLanguage(zorva::lang::LangDispatcher::Spanish);
    EXPECT_EQ(lista->B_Localiza->caption(), QStringLiteral("En&contra"));
    EXPECT_EQ(lista->siLang_F_EntryGrid5->string(QStringLiteral("IDS_0")), QStringLiteral("Listado"));
    EXPECT_EQ(lista->Detalhe->siLang_F_DetailGrid5->string(QStringLiteral("IDS_1")), QStringLiteral("Desea gravar el registro?"));
    dispatcher->setActiveLanguage(zorva::lang::LangDispatcher::English);
    EXPECT_EQ(lista->Sair1->caption(), QStringLiteral("E&xit"));
    EXPECT_EQ(lista->siLang_F_EntryGrid5->string(QStringLiteral("IDS_0")), QStringLiteral("Report"));
    EXPECT_EQ(lista->Detalhe->siLang_F_DetailGrid5->string(QStringLiteral("IDS_0")), QStringLiteral("Do you delete record?"));
    // Puts back the language that the first check found in force.
    dispatcher->setActiveLanguage(zorva::lang::LangDispatcher::Portuguese);
}

TEST_F(EntryGrid5, TheBaseWindowsOpenFromTheirDefinitions)
{
    const std::pair<const char *, const ui::OwnerClass *> classes[] = {{"TF_EntryGrid5", &TF_EntryGrid5::staticClass()},
                                                                      {"TF_DetailGrid5", &TF_DetailGrid5::staticClass()},
                                                                      {"TF_FiltroGlobal2", &TF_FiltroGlobal2::staticClass()}};
    // An empty list means that no name in the definition was left unresolved. The language
    // dispatcher is passed in because it belongs to no window here.
    for (const auto &[classe, tabela] : classes)
        EXPECT_EQ(zorva::ui::checkDefinition(QLatin1String(classe), tabela, {QStringLiteral("DataModule_Library.siLangDispatcher_Main")}),
                  QStringList()) << classe;
    FormPtr<TF_EntryGrid5> base(ui::Form::create<TF_EntryGrid5>());
    base->Show();
    EXPECT_EQ(base->caption(), QStringLiteral("EntryGrid5"));
    // The base window has no rows of its own, so it offers a new record but no change.
    EXPECT_TRUE(base->B_Novo->isEnabled());
    EXPECT_FALSE(base->B_Altera->isEnabled());
    FormPtr<TF_DetailGrid5> editor(ui::Form::create<TF_DetailGrid5>());
    EXPECT_EQ(editor->caption(), QStringLiteral("F_DetailGrid5"));
}

} // namespace
