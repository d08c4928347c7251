// The search dialogs over the fixture table, on both backends: bound
// search values, auto-accept, cancel, sorting, the older dialogs and the
// multi-select dialog.
#include "JanelasTeste.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"

#include <data/Query.h>
#include <grid/DBGrid.h>
#include <grid/GridColumn.h>
#include <grid/TableView.h>
#include <ui/CheckBox.h>
#include <ui/ComboBox.h>
#include <ui/Edit.h>
#include <ui/Panel.h>
#include <ui/RadioButton.h>
#include <ui/SpeedButton.h>

#include <QApplication>
#include <QTest>

#include <algorithm>

using namespace zorva;
using ui::FormPtr;

namespace {

// The quoted aliases give field names with an accent and a space. Calls to Open name the columns
// by number: 1 is the key, 2 the name.
const QString Produtos = QStringLiteral("SELECT codigo \"Código\", nome \"Razão Social\" FROM zorva_ven.teste_produto");

// The expected values rest on three products: 1 Picanha, 2 Alcatra 50% and 3 Costela O'Neil.
class Pesquisa : public AmbienteJanelas {
protected:
    // A search that lists many rows ends silently, as from a click.
    static void guardado(const std::function<void()> &f) { ui::runGuarded(nullptr, f); }

    // The names the dialog's query lists now, in order.
    static QString listados(data::Query &q, const QString &campo)
    {
        // Rows are read by index, not by stepping through the query, so that the later check of
        // recNo() still sees the position the dialog chose.
        QStringList n;
        for (int row = 0; row < q.recordCount(); ++row)
            n << q.valueAt(row, q.fieldByName(campo).index()).toString();
        return n.join(u'|');
    }
};

TEST_F(Pesquisa, SearchBindsTheTypedValueAndAcceptsASingleHit)
{
    // One dialog serves all cases, so each Open has to bring the field and operator lists back to
    // their defaults; the callback checks this before it changes them.
    FormPtr<TF_PesquisaGlobal5> p(ui::Form::create<TF_PesquisaGlobal5>());
    const struct {
        const char *campo;
        const char *operador;
        const char *valor;
        MarcadoresSQL::Caixa caixa;
        QVariant resultado; // Null: the dialog stays open with these rows
        // Names expected while the dialog stays open, joined by '|'; empty when no row matches.
        const char *linhas;
    } casos[] = {
        {"Razão Social", "Contendo", " o'n ", MarcadoresSQL::Caixa::Maiusculas, QVariant(3), ""},
        {"Razão Social", "Contendo", "50%", MarcadoresSQL::Caixa::Maiusculas, QVariant(2), ""},
        {"Razão Social", "=", "picanha", MarcadoresSQL::Caixa::Identico, QVariant(), ""}, // as typed: no row
        {"Razão Social", "=", "picanha", MarcadoresSQL::Caixa::Maiusculas, QVariant(1), ""},
        {"Razão Social", "Iniciado", "PI", MarcadoresSQL::Caixa::Minusculas, QVariant(1), ""},
        {"Razão Social", "Contendo", "a", MarcadoresSQL::Caixa::Maiusculas, QVariant(), "Picanha|Alcatra 50%|Costela O'Neil"},
        {"Razão Social", "<>", "x'); DROP TABLE zorva_ven.teste_produto; --", MarcadoresSQL::Caixa::Maiusculas, QVariant(),
         "Picanha|Alcatra 50%|Costela O'Neil"},
        // A number column is searched through its text on every backend.
        {"Código", "Contendo", "2", MarcadoresSQL::Caixa::Maiusculas, QVariant(2), ""},
    };
    for (const auto &c : casos) {
        // Set inside the callback and read after Open. It stays false when the search accepted a
        // single hit and closed the dialog.
        bool aberto = false;
        // The callback must be in place before Open, which returns only once the dialog has
        // closed. It acts as the user meanwhile.
        quandoModal([&] {
            // Field 2 and operator 3 passed to Open select these two entries.
            EXPECT_EQ(p->ComboBox1->currentText(), QStringLiteral("Razão Social"));
            EXPECT_EQ(p->ComboBox2->currentText(), QStringLiteral("Contendo"));
            p->ComboBox1->setCurrentIndex(p->ComboBox1->findText(QString::fromUtf8(c.campo)));
            p->ComboBox2->setCurrentIndex(p->ComboBox2->findText(QLatin1String(c.operador)));
            (c.caixa == MarcadoresSQL::Caixa::Minusculas   ? p->RadioMinuscula
             : c.caixa == MarcadoresSQL::Caixa::Identico ? p->RadioIdentico
                                                         : p->RadioMaiuscula)->setChecked(true);
            p->Word_Search->setText(QString::fromUtf8(c.valor));
            p->B_Localiza->click();
            // The typed text never enters the statement.
            if (QString::fromUtf8(c.valor).trimmed().size() > 2) {
                // Values of one or two characters are left out, because an "a" or a "2" can stand
                // in the statement anyway.
                EXPECT_FALSE(p->Query->sql().join(u'\n').contains(QString::fromUtf8(c.valor).trimmed()));
            }
            aberto = p->isVisible() && p->modalResult() == ui::mrNone;
            if (aberto) {
                EXPECT_EQ(listados(*p->Query, QStringLiteral("Razão Social")), QLatin1String(c.linhas)) << c.valor;
                // An empty result has record number 0; otherwise the first row is current.
                EXPECT_EQ(p->Query->recNo(), p->Query->isEmpty() ? 0 : 1);
                p->B_Cancela->click();
            }
        });
        const QVariant r = p->Open(Produtos, 1, 2, 3, pgWordSearch, QString());
        // A null result means cancelled, so it must go together with the dialog having stayed open
        // after the search.
        EXPECT_EQ(r.isNull(), c.resultado.isNull()) << c.valor;
        if (!c.resultado.isNull()) {
            EXPECT_EQ(r.toInt(), c.resultado.toInt()) << c.valor;
        }
        EXPECT_EQ(aberto, c.resultado.isNull()) << c.valor;
        // Open closes the query on both ways out, by acceptance and by cancel.
        EXPECT_FALSE(p->Query->isActive());
    }
    // One case types a DROP TABLE statement as its value. The table still having its three rows
    // shows that the text was only compared, not run.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM zorva_ven.teste_produto")).toInt(), 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Every search dialog runs its search through PesquisaQuery: range operators
// compare numbers as numbers and dates as dates, and a backslash is an
// ordinary character of a pattern on both backends.
TEST_F(Pesquisa, RangesCompareByValueAndPatternsKeepTheBackslash)
{
    exec(QStringLiteral("CREATE TABLE zorva_ven.teste_faixa (codigo NUMERIC(10) NOT NULL PRIMARY KEY, "
                        "nome VARCHAR(20), valor NUMERIC(12,2), dia TIMESTAMP(0))"));
    // Odd rows fall in 2024 and even ones in 2023, in month i on day 13 - i, so row 10 is
    // 03/10/2023. Days fall as months rise, which sets date order apart from text order: compared
    // as text, "> 01/06/2024" would list all twelve rows.
    for (int i = 1; i <= 12; ++i) {
        exec(QStringLiteral("INSERT INTO zorva_ven.teste_faixa (codigo, nome, valor, dia) VALUES (?, ?, ?, '%1')")
                 .arg(QDate(2023 + i % 2, i, 13 - i).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))),
             {i, i == 11 ? QStringLiteral("Barra \\ 11") : QStringLiteral("Item %1").arg(i), i * 1.5});
    }
    using MarcadoresSQL::Caixa;
    // Row 11 has the value 16.5, so ">= 16,5" must include it and read the comma as the decimal
    // sign. As text, "10" would sort before "5" and drop out of "> 5". The only name with a
    // backslash ends in "11", so the search for a backslash at the end finds nothing.
    const struct {
        const char *campo;
        const char *operador;
        const char *valor;
        Caixa caixa;
        // Expected keys in ascending numeric order, joined by '|'.
        const char *codigos;
    } casos[] = {
        {"CODIGO", ">", "5", Caixa::Identico, "6|7|8|9|10|11|12"},
        {"CODIGO", "<=", " 10 ", Caixa::Identico, "1|2|3|4|5|6|7|8|9|10"},
        {"VALOR", ">=", "16,5", Caixa::Identico, "11|12"},
        {"VALOR", "<", "3", Caixa::Identico, "1"},
        // Dates by date, not by their "dd/mm/yyyy" text (day first).
        {"DIA", ">", "01/06/2024", Caixa::Identico, "7|9|11"},
        {"DIA", "<", "12/02/2023", Caixa::Identico, "2"},
        {"DIA", "=", "03/10/2023", Caixa::Identico, "10"},
        // A case function or a pattern still works on the column's text.
        {"CODIGO", "Iniciado", "1", Caixa::Identico, "1|10|11|12"},
        {"DIA", "Contendo", "/2024", Caixa::Maiusculas, "1|3|5|7|9|11"},
        {"NOME", "Contendo", "\\", Caixa::Identico, "11"},
        {"NOME", "Finalizado", "\\", Caixa::Maiusculas, ""},
    };
    for (const auto &c : casos) {
        data::Query q(*db);
        // The search works on a text that TextoPesquisa has laid out in lines, and on a query that
        // is already open. PesquisaQuery leaves the query open with the new rows, so the loop
        // reads them without another open().
        q.setSql(MarcadoresSQL::TextoPesquisa(QStringLiteral("SELECT * FROM zorva_ven.teste_faixa")));
        q.open();
        MarcadoresSQL::PesquisaQuery(q, QLatin1String(c.campo), QLatin1String(c.operador), QString::fromUtf8(c.valor), c.caixa);
        QList<int> lidos;
        for (q.first(); !q.eof(); q.next())
            lidos << q.fieldByName(QStringLiteral("CODIGO")).asInteger();
        // The statement has no ORDER BY, so the rows may come in any order. Sorting the numbers,
        // not their texts, keeps 10 behind 9.
        std::sort(lidos.begin(), lidos.end());
        QStringList codigos;
        for (int codigo : lidos)
            codigos << QString::number(codigo);
        EXPECT_EQ(codigos.join(u'|'), QLatin1String(c.codigos)) << c.campo << ' ' << c.operador << ' ' << c.valor;
    }
    // A typed text that is no number or date gets the conversion error and
    // leaves the query as it was.
    for (const char *campo : {"CODIGO", "DIA"}) {
        data::Query q(*db);
        const QStringList texto = MarcadoresSQL::TextoPesquisa(QStringLiteral("SELECT * FROM zorva_ven.teste_faixa"));
        q.setSql(texto);
        q.open();
        // "12A" is neither a number nor a date, so the same text serves both columns.
        EXPECT_THROW(MarcadoresSQL::PesquisaQuery(q, QLatin1String(campo), QStringLiteral(">"), QStringLiteral("12A"),
                                                  Caixa::Identico),
                     data::DataError);
        EXPECT_EQ(q.sql(), texto);
        // Still open with the old text, so a caller that catches the error can keep its listing.
        EXPECT_TRUE(q.isActive());
    }
}

TEST_F(Pesquisa, SortAndSearchKeepEachOthersLinesAndRowidStaysHidden)
{
    FormPtr<TF_PesquisaGlobal5> p(ui::Form::create<TF_PesquisaGlobal5>());
    quandoModal([&] {
        // The field chosen by number stays chosen after ROWID leaves the list.
        EXPECT_EQ(p->ComboBox1->currentText(), QStringLiteral("NOME"));
        EXPECT_EQ(p->ComboBox1->findText(QStringLiteral("ROWID")), -1);
        EXPECT_FALSE(p->Query->fieldByName(QStringLiteral("ROWID")).isVisible());
        // Ordered by VALOR, as the last argument of Open asks, not by name or key.
        EXPECT_EQ(listados(*p->Query, QStringLiteral("NOME")), QStringLiteral("Costela O'Neil|Alcatra 50%|Picanha"));
        grid::GridColumn nome;
        nome.fieldName = QStringLiteral("NOME");
        // Calls the handler directly in place of a click on the column title; the field name is
        // all that is filled in.
        p->DBGrid1->OnTitleClick(p->DBGrid1, nome);
        p->Word_Search->setText(QStringLiteral("n"));
        p->B_Localiza->click();
        p->DBGrid1->OnTitleClick(p->DBGrid1, nome);
        // The search ran between the two title clicks. The list is now in name order and without
        // Alcatra 50%, which has no n, so neither step removed the other's line.
        EXPECT_EQ(listados(*p->Query, QStringLiteral("NOME")), QStringLiteral("Costela O'Neil|Picanha"));
        // The last row is Picanha, whose key 1 Open returns below through the hidden ROWID field.
        p->Query->last();
        p->B_OK->click();
    });
    // ResultField counts the ROWID field too; the order field orders the first listing.
    const QVariant r = p->Open(QStringLiteral("SELECT codigo ROWID, nome, valor FROM zorva_ven.teste_produto"), 1, 2, 3,
                               pgWordSearch, QStringLiteral("VALOR"));
    EXPECT_EQ(r.toInt(), 1);

    quandoModal([&] {
        // pgSingle offers no search, so its panel is hidden and the user only picks a row.
        EXPECT_TRUE(p->Panel1->isHidden());
        p->Query->first();
        p->DBGrid1->OnDblClick(p->DBGrid1);
    });
    // Ordered by name, the first row is Alcatra 50%. Result field 2 returns its name instead of
    // its key.
    EXPECT_EQ(p->Open(Produtos, 2, 1, 1, pgSingle, QStringLiteral("Razão Social")).toString(), QStringLiteral("Alcatra 50%"));
}

TEST_F(Pesquisa, EnterSearchesFromTheTextAndAcceptsFromTheList)
{
    FormPtr<TF_PesquisaGlobal5> p(ui::Form::create<TF_PesquisaGlobal5>());
    // Taken inside the callback, because the focus has to be read while the dialog is still open.
    // The form outlives Open, so the pointer can be compared afterwards.
    QWidget *focoDepois = nullptr;
    quandoModal([&] {
        QApplication::setActiveWindow(p.get());
        p->Word_Search->setFocus();
        // Two names contain an n, so the search does not accept by itself and the dialog stays
        // open for the second Enter.
        p->Word_Search->setText(QStringLiteral("n"));
        // The text's own pop-up takes Enter: one search, then the list has the focus.
        QTest::keyClick(p->Word_Search, Qt::Key_Return);
        focoDepois = p->focusWidget();
        EXPECT_EQ(listados(*p->Query, QStringLiteral("Razão Social")), QStringLiteral("Picanha|Costela O'Neil"));
        p->Query->last();
        // In the list Enter accepts the current row, here the last one with key 3.
        QTest::keyClick(p->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(p->Open(Produtos, 1, 2, 3, pgWordSearch, QString()).toInt(), 3);
    EXPECT_EQ(focoDepois, p->DBGrid1);
}

TEST_F(Pesquisa, OlderDialogsSearchWithoutAcceptingAndKeepTheChosenRow)
{
    FormPtr<TF_PesquisaGlobal2> p2(ui::Form::create<TF_PesquisaGlobal2>());
    quandoModal([&] {
        // The operator lists differ between the dialogs: number 3 is "Finalizado" here but
        // "Contendo" in TF_PesquisaGlobal5.
        EXPECT_EQ(p2->ComboBox2->currentText(), QStringLiteral("Finalizado"));
        p2->ComboBox2->setCurrentIndex(0); // "Contendo"
        p2->Word_Search->setText(QStringLiteral("o'n"));
        p2->B_Pesquisa->click();
        // The second, identical search must replace the condition of the first, not add another.
        p2->B_Pesquisa->click();
        // WHERE and ORDER BY lie two lines apart when exactly one condition line stands between
        // them; a second condition would make it three.
        EXPECT_EQ(MarcadoresSQL::LinhaWhere(p2->Query->sql()) + 2, MarcadoresSQL::LinhaOrderBy(p2->Query->sql()));
        // One row left: the dialog stays open until OK.
        EXPECT_EQ(p2->Query->recordCount(), 1);
        EXPECT_EQ(p2->modalResult(), ui::mrNone);
        p2->B_OK->click();
    });
    EXPECT_EQ(p2->Open(Produtos, 1, 2, 3, pgWordSearch).toInt(), 3);

    FormPtr<TF_PesquisaGlobal> p(ui::Form::create<TF_PesquisaGlobal>());
    // Before the first accepted row there are no results to return.
    EXPECT_TRUE(p->GetResults(1).isNull());
    const QStringList texto{"SELECT codigo, nome FROM zorva_ven.teste_produto", "WHERE upper(nome) LIKE :WordSearch"};
    p->Query->setSql(texto);
    // This dialog takes its settings from members instead of arguments to Open. Field 2 makes Open
    // return the name.
    p->ResultField = 2;
    p->WordSearch = true;
    quandoModal([&] {
        // The first listing runs before anything is typed, with a pattern that matches every name.
        EXPECT_EQ(p->Query->paramByName(QStringLiteral("WordSearch")).value().toString(), QStringLiteral("%%"));
        EXPECT_EQ(p->Query->recordCount(), 3);
        p->RadioButton2->setChecked(true);
        p->Word_Search->setText(QStringLiteral(" pi "));
        p->B_Pesquisa->click();
        // The typed " pi " is trimmed, put in capitals and given a % at the end only, so this
        // button searches for names that begin with the text.
        EXPECT_EQ(p->Query->paramByName(QStringLiteral("WordSearch")).value().toString(), QStringLiteral("PI%"));
        p->B_OK->click();
    });
    EXPECT_EQ(p->Open().toString(), QStringLiteral("Picanha"));
    // GetResults reaches the other fields of the accepted row by number from 1. The statement has
    // two fields, so 3 gives null.
    EXPECT_EQ(p->GetResults(1).toInt(), 1);
    EXPECT_TRUE(p->GetResults(3).isNull());

    // Title sort: ascending, then descending on the same column; a cancel keeps the results.
    p->Query->setSql(texto);
    quandoModal([&] {
        grid::GridColumn nome;
        nome.fieldName = QStringLiteral("NOME");
        p->DBGrid1->OnTitleClick(p->DBGrid1, nome);
        EXPECT_EQ(listados(*p->Query, QStringLiteral("NOME")), QStringLiteral("Alcatra 50%|Costela O'Neil|Picanha"));
        p->DBGrid1->OnTitleClick(p->DBGrid1, nome);
        EXPECT_EQ(listados(*p->Query, QStringLiteral("NOME")), QStringLiteral("Picanha|Costela O'Neil|Alcatra 50%"));
        // The direction is marked in the statement text itself, behind the order clause.
        EXPECT_TRUE(p->Query->sql().join(QString()).endsWith(QStringLiteral(" DESC /* ORDER DESC */")));
        p->B_Cancela->click();
    });
    EXPECT_TRUE(p->Open().isNull());
    // Still the row accepted in the run before; the cancelled one did not overwrite it.
    EXPECT_EQ(p->GetResults(2).toString(), QStringLiteral("Picanha"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(Pesquisa, AColumnSortThatBreaksTheTextPutsTheOldTextBack)
{
    FormPtr<TF_PesquisaGlobal> p(ui::Form::create<TF_PesquisaGlobal>());
    // "where" is found inside a name, so the rebuilt text does not run.
    const QStringList texto{"SELECT nome AS somewhere FROM zorva_ven.teste_produto"};
    p->Query->setSql(texto);
    p->Query->open();
    grid::GridColumn coluna;
    coluna.fieldName = QStringLiteral("SOMEWHERE");
    // The failed sort shows its message and then ends by a silent exception, which runGuarded
    // absorbs. Called bare, it would end the test here.
    ui::runGuarded(nullptr, [&] { OrdenaGridPorColuna(p->DBGrid1, coluna); });
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Erro no filtro!"));
    EXPECT_EQ(p->Query->sql(), texto);
    // Restoring the text is not enough: the query must be open again for the grid to show rows.
    EXPECT_TRUE(p->Query->isActive());
    EXPECT_TRUE(erros.isEmpty()); // a silent end
}

TEST_F(Pesquisa, MultiSelectReturnsTheMarkedKeys)
{
    exec(QStringLiteral("ALTER TABLE zorva_ven.teste_produto ADD ativo NUMERIC(1)"));
    // Only product 2 becomes inactive, so the default listing of active rows holds products 1 and
    // 3.
    exec(QStringLiteral("UPDATE zorva_ven.teste_produto SET ativo = CASE WHEN codigo = 2 THEN 0 ELSE 1 END"));
    FormPtr<TF_PesquisaGlobal5Report> p(ui::Form::create<TF_PesquisaGlobal5Report>());
    // SEL is a constant 0 in the statement and serves as the mark column of the list.
    const QString sql = QStringLiteral("SELECT 0 SEL, codigo, nome, ativo FROM zorva_ven.teste_produto");

    // Marked by the buttons: every active row, then the selection inverted and one row marked back.
    p->parametrosPesquisa.Sql = sql;
    p->parametrosPesquisa.utilizaMultiplasSelecao = true;
    quandoModal([&] {
        EXPECT_FALSE(p->pnlAtivo->isHidden());
        EXPECT_FALSE(p->pnlMultiplasSelecao->isHidden());
        // SEL and ATIVO steer the dialog and are not offered as search fields.
        EXPECT_EQ(p->ComboBox1->findText(QStringLiteral("SEL")), -1);
        EXPECT_EQ(p->ComboBox1->findText(QStringLiteral("ATIVO")), -1);
        EXPECT_EQ(listados(*p->Query, QStringLiteral("NOME")), QStringLiteral("Picanha|Costela O'Neil"));
        // Checking the box runs the search at once. With several rows listed it ends by a silent
        // exception, so the call goes through guardado.
        guardado([&] { p->chkInativos->setChecked(true); }); // both: every row
        EXPECT_EQ(p->Query->recordCount(), 3);
        p->b_SelecionarTodos->click();
        p->b_InverterSelecao->click();
        // After the two buttons no row is left marked, so the double click on row 3 makes "3" the
        // only key returned.
        p->Query->setRecNo(3);
        p->cxGrid1DBTableView1->OnCellDblClick(p->cxGrid1DBTableView1);
    });
    std::unique_ptr<QStringList> escolhidos = p->Open();
    ASSERT_NE(escolhidos, nullptr);
    EXPECT_EQ(*escolhidos, QStringList{QStringLiteral("3")});
    // Open resets its parameters when it ends, so the later runs set them again.
    EXPECT_TRUE(p->parametrosPesquisa.Sql.isEmpty());

    // Cancel: no list, parameters reset.
    p->parametrosPesquisa.Sql = sql;
    quandoModal([&] { p->B_Cancela->click(); });
    // Cancel gives a null pointer, not an empty list, so callers have to test the pointer before
    // using it.
    EXPECT_EQ(p->Open(), nullptr);
    EXPECT_EQ(p->parametrosPesquisa.ResultField.toInt(), 1);

    // A search that leaves one row returns it at once.
    p->parametrosPesquisa.Sql = sql;
    // SEL is not counted in the number: 1 is codigo and 2 is nome, so this run returns names.
    p->parametrosPesquisa.ResultField = 2;
    p->parametrosPesquisa.utilizaMultiplasSelecao = true;
    quandoModal([&] {
        guardado([&] { p->chkInativos->setChecked(true); });
        p->Word_Search->setText(QStringLiteral("alcatra"));
        // With the active rows switched off, only product 2 remains and also matches the typed
        // word. Unchecking the box starts that search; no button is pressed.
        guardado([&] { p->chkAtivos->setChecked(false); }); // only the inactive ones: one row
    });
    escolhidos = p->Open();
    ASSERT_NE(escolhidos, nullptr);
    EXPECT_EQ(*escolhidos, QStringList{QStringLiteral("Alcatra 50%")});

    // A text that merely mentions ATIVO has no active filter.
    p->parametrosPesquisa.Sql = QStringLiteral("SELECT codigo, nome FROM zorva_ven.teste_produto WHERE nome <> 'INATIVO'");
    quandoModal([&] {
        EXPECT_TRUE(p->pnlAtivo->isHidden());
        EXPECT_EQ(p->Query->recordCount(), 3);
        // Multiple selection is not switched on in this run, so OK returns the key of the current
        // row as a list of one.
        p->Query->setRecNo(2);
        p->B_OK->click();
    });
    escolhidos = p->Open();
    ASSERT_NE(escolhidos, nullptr);
    EXPECT_EQ(*escolhidos, QStringList{QStringLiteral("2")});
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();

    // More fields than the grid has columns: no list, and the failure is shown.
    p->parametrosPesquisa.Sql = QStringLiteral("SELECT 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J FROM DUAL");
    // No callback is prepared, so Open has to fail and return by itself without waiting for a
    // user.
    EXPECT_EQ(p->Open(), nullptr);
    // The list was empty just before, so the one entry comes from this call.
    EXPECT_EQ(erros.size(), 1);
}

TEST_F(Pesquisa, DialogsOpenFromTheirDefinitions)
{
    // Pairs each definition name with the table of handlers and fields its class registers.
    // checkDefinition returns the mismatches as texts, so an empty list means that both agree.
    const std::pair<const char *, const ui::OwnerClass *> classes[] = {
        {"TF_PesquisaGlobal5", &TF_PesquisaGlobal5::staticClass()},
        {"TF_PesquisaGlobal2", &TF_PesquisaGlobal2::staticClass()},
        {"TF_PesquisaGlobal", &TF_PesquisaGlobal::staticClass()},
        {"TF_PesquisaGlobal5Report", &TF_PesquisaGlobal5Report::staticClass()}};
    for (const auto &[classe, tabela] : classes)
        EXPECT_EQ(zorva::ui::checkDefinition(QLatin1String(classe), tabela), QStringList()) << classe;
    FormPtr<TF_PesquisaGlobal5> p5(ui::Form::create<TF_PesquisaGlobal5>());
    FormPtr<TF_PesquisaGlobal2> p2(ui::Form::create<TF_PesquisaGlobal2>());
    FormPtr<TF_PesquisaGlobal5Report> pr(ui::Form::create<TF_PesquisaGlobal5Report>());
    // A new dialog already holds the defaults: the second field and the third operator.
    EXPECT_EQ(pr->parametrosPesquisa.DefaultField.toInt(), 2);
    EXPECT_EQ(pr->parametrosPesquisa.DefaultOperator.toInt(), 3);
    FormPtr<TF_PesquisaGlobal> p(ui::Form::create<TF_PesquisaGlobal>());
    // The trailing space is part of the caption.
    EXPECT_EQ(p->caption(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(p->Word_Search->text(), QStringLiteral("%"));
}

} // namespace
