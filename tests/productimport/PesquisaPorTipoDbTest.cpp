// One table of searches, every operator on a number, decimal, text and
// date-time column under every case option, run as a user runs them: in
// the import list's own filter and in the search dialog, on both backends.
// Comparisons on numbers and dates compare values whatever the case option;
// a text that does not read, or that holds a control character, gets the
// invalid-value message and leaves the list as it was.
#include "U_ImportacaoProduto.h"

#include "TestDatabase.h"

#include <runtime/Library.h>

#include <C_MarcadoresSQL.h>
#include <C_PesquisaGlobal5.h>
#include <data/DataError.h>
#include <data/Query.h>
#include <grid/DBLookupComboBox.h>
#include <grid/GridColumn.h>
#include <grid/TableView.h>
#include <ui/CheckBox.h>
#include <ui/ComboBox.h>
#include <ui/Edit.h>
#include <ui/Guard.h>
#include <ui/RadioButton.h>
#include <ui/ScriptedDialogs.h>
#include <ui/SpeedButton.h>

#include <QApplication>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zorva;
using MarcadoresSQL::Caixa;

namespace {

// Four imports, one item each:
//   key  document  quantity  supplier          created
//   1    4711      1.5       Casa Nova Ltda    05/03/2026 10:00:00
//   2    4712      12.25     CASA VELHA S/A    01/12/2026 08:30:00
//   3    7002      100       casa azul         03/05/2025 00:00:00
//   4    95        0.5       Zebu Carnes       01/12/2026 23:59:59
// As text "95" > "800", "12.25" > "100" and "05/03/2026" > "01/01/2027".
struct Caso {
    const char *campo;
    const char *operador;
    // Held as QString because some values carry a NUL, at which a plain C string would end.
    QString valor;
    const char *chaves;         // listed keys under "Maiúsculas" and "Minúsculas"; "!": refused
    // Null and empty differ here. Null reuses the keys in chaves; an empty string expects an open
    // list with no rows. Finalizado "ltda" finds key 1 when case is folded but nothing as typed,
    // because the stored name ends in "Ltda".
    const char *identico;       // under "Idêntico" when they differ
    bool naLista = true;        // the list window has the column
};

// Must stay above kCasos, which copies it while the file's globals are initialised in order of
// definition.
const QString kNul = QStringLiteral("a%1b").arg(QChar(0));

// The expected keys follow from the four rows above. Under "Idêntico" capitals sort before small
// letters, so every name but "casa azul" is below "casa b" by its first letters, and "casa azul"
// is below it too: 1|2|3|4. With case folded only "casa azul" remains. For dates, "<=" 05/03/2026
// keeps key 1, created at 10:00 that day, and ">" leaves it out; ">=" 01/12/2026 09:00 has a time,
// so key 2 at 08:30 drops out. Decimals are typed with a comma, and "1.5" is refused.
const Caso kCasos[] = {
    // A whole number.
    {"NUMERO_DOCUMENTO", "Contendo", "71", "1|2", nullptr},
    {"NUMERO_DOCUMENTO", "Iniciado", "7", "3", nullptr},
    {"NUMERO_DOCUMENTO", "Finalizado", "2", "2|3", nullptr},
    {"NUMERO_DOCUMENTO", "=", " 4712 ", "2", nullptr},
    {"NUMERO_DOCUMENTO", "<", "800", "4", nullptr},
    {"NUMERO_DOCUMENTO", "<=", "4711", "1|4", nullptr},
    {"NUMERO_DOCUMENTO", ">", "800", "1|2|3", nullptr},
    {"NUMERO_DOCUMENTO", ">=", "4712", "2|3", nullptr},
    {"NUMERO_DOCUMENTO", "<>", "95", "1|2|3", nullptr},
    {"NUMERO_DOCUMENTO", ">", "8O0", "!", nullptr},
    {"NUMERO_DOCUMENTO", "=", QStringLiteral("47%112").arg(QChar(1)), "!", nullptr},
    // A decimal (the search dialog only: the list shows none).
    {"QUANTIDADE", "Contendo", "5", "1|2|4", nullptr, false},
    {"QUANTIDADE", "Iniciado", "1", "1|2|3", nullptr, false},
    {"QUANTIDADE", "Finalizado", "0", "3", nullptr, false},
    {"QUANTIDADE", "=", "1,5", "1", nullptr, false},
    {"QUANTIDADE", "<", "2", "1|4", nullptr, false},
    {"QUANTIDADE", "<=", "12,25", "1|2|4", nullptr, false},
    {"QUANTIDADE", ">", "12", "2|3", nullptr, false},
    {"QUANTIDADE", ">=", "100", "3", nullptr, false},
    {"QUANTIDADE", "<>", "0,5", "1|2|3", nullptr, false},
    {"QUANTIDADE", "<", "1.5", "!", nullptr, false},
    // Text: the case option decides.
    {"RAZAO_SOCIAL_FORNECEDOR", "Contendo", "casa", "1|2|3", "3"},
    {"RAZAO_SOCIAL_FORNECEDOR", "Iniciado", "Casa", "1|2|3", "1"},
    {"RAZAO_SOCIAL_FORNECEDOR", "Finalizado", "ltda", "1", ""},
    {"RAZAO_SOCIAL_FORNECEDOR", "=", "casa azul", "3", nullptr},
    {"RAZAO_SOCIAL_FORNECEDOR", "<", "casa b", "3", "1|2|3|4"},
    {"RAZAO_SOCIAL_FORNECEDOR", "<=", "CASA NOVA LTDA", "1|3", ""},
    {"RAZAO_SOCIAL_FORNECEDOR", ">", "casa", "1|2|3|4", "3"},
    {"RAZAO_SOCIAL_FORNECEDOR", ">=", "zebu carnes", "4", ""},
    {"RAZAO_SOCIAL_FORNECEDOR", "<>", "CASA VELHA S/A", "1|3|4", nullptr},
    {"RAZAO_SOCIAL_FORNECEDOR", "Contendo", kNul, "!", nullptr},
    {"RAZAO_SOCIAL_FORNECEDOR", "=", "casa\nazul", "!", nullptr},
    // Date and time: a date typed alone stands for its day.
    {"DATA_CRIACAO", "Contendo", "/12/", "2|4", nullptr},
    {"DATA_CRIACAO", "Iniciado", "03", "3", nullptr},
    {"DATA_CRIACAO", "Finalizado", "2025", "3", nullptr},
    {"DATA_CRIACAO", "=", "01/12/2026", "2|4", nullptr},
    {"DATA_CRIACAO", "<", "01/01/2027", "1|2|3|4", nullptr},
    {"DATA_CRIACAO", "<=", "05/03/2026", "1|3", nullptr},
    {"DATA_CRIACAO", ">", "05/03/2026", "2|4", nullptr},
    {"DATA_CRIACAO", ">=", "01/12/2026 09:00", "4", nullptr},
    {"DATA_CRIACAO", "<>", "03/05/2025", "1|2|4", nullptr},
    {"DATA_CRIACAO", ">", "31/02/2026", "!", nullptr},
    {"DATA_CRIACAO", "Contendo", kNul, "!", nullptr},
};

// The alias gives the supplier's name the same field name that kCasos uses. Each import has one
// file and one item, so the joins return one row per key; a second item would list its key twice
// and break the comparisons.
const QString kSelectDialogo = QStringLiteral(
    "SELECT IP.ID_IMPORTACAO_PRODUTO, IPI.NUMERO_DOCUMENTO, IPI.QUANTIDADE, "
    "F.RAZAO_SOCIAL AS RAZAO_SOCIAL_FORNECEDOR, IP.DATA_CRIACAO "
    "FROM ZORVA_VEN.IMPORTACAO_PRODUTO IP "
    "JOIN ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA ON IPA.ID_IMPORTACAO_PRODUTO = IP.ID_IMPORTACAO_PRODUTO "
    "JOIN ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM IPI ON IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO "
    "JOIN ZORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = IP.CODIGO_FORNECEDOR");

// What a search showed: the keys listed, or "!" and the message.
struct Resultado {
    // Keys in ascending order joined by "|", empty when the search found nothing, "(closed)" when
    // the query was not open.
    QString chaves;
    QString erro;
};

class PesquisaPorTipo : public ::testing::Test {
protected:
    testsupport::TestDatabase host;
    ui::ScriptedDialogs dialogos;
    ui::FormPtr<TF_ImportacaoProduto> lista;
    // Filled by the exception handler and emptied by resultado(); anything in it after a click
    // marks that search as refused.
    QStringList erros;
    // The handler that was in place before the fixture's own, put back by the destructor.
    ui::ExceptionHandler anterior;

    PesquisaPorTipo()
    {
        runtime::libraryLoad();
        runtime::DBSync(0, 1, 0);
        // The lambda holds this, so it must not stay installed after the fixture is gone. A
        // DataError gives its own message; any other exception gives what(), read as UTF-8.
        anterior = ui::setExceptionHandler([this](QObject *, const std::exception &e) {
            const auto *d = dynamic_cast<const data::DataError *>(&e);
            erros << (d ? d->message() : QString::fromUtf8(e.what()));
        });
    }
    ~PesquisaPorTipo() override
    {
        ui::setExceptionHandler(anterior);
        // Released by hand because members are destroyed only after this body ends, which would be
        // after the library is unloaded.
        lista.reset();
        runtime::LibExit();
        runtime::libraryUnload();
    }

    void SetUp() override
    {
        // The same four rows as in the table at the top, with dates in year-month-day order for
        // the SQL, while the searches type them day first.
        const struct {
            int chave;
            const char *documento;
            const char *quantidade;
            const char *fornecedor;
            const char *criacao;
        } linhas[] = {
            {1, "4711", "1.5", "Casa Nova Ltda", "2026-03-05 10:00:00"},
            {2, "4712", "12.25", "CASA VELHA S/A", "2026-12-01 08:30:00"},
            {3, "7002", "100", "casa azul", "2025-05-03 00:00:00"},
            {4, "95", "0.5", "Zebu Carnes", "2026-12-01 23:59:59"},
        };
        // Parents go in before the rows that refer to them: supplier, import, file, item. Supplier
        // codes are 200 plus the key, so import 3 belongs to supplier 203, and the file and the
        // item reuse the import's key as their own.
        for (const auto &l : linhas) {
            exec(QStringLiteral("INSERT INTO ZORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (%1, '%2')")
                     .arg(200 + l.chave)
                     .arg(QLatin1String(l.fornecedor)));
            exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, "
                                "USUARIO_CRIACAO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, LAYOUT, STATUS) "
                                "VALUES (%1, '%2', 'ZORVA', 1, %3, '206', 'P')")
                     .arg(l.chave)
                     .arg(QLatin1String(l.criacao))
                     .arg(200 + l.chave));
            exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, "
                                "ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO) VALUES (%1, %1, 'a.txt')")
                     .arg(l.chave));
            // The first arg() fills both places marked %1; the document and the quantity then go
            // in unquoted, as numbers.
            exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                                "ID_IMPORTACAO_PRODUTO_ARQUIVO, NUMERO_CAIXA, NUMERO_DOCUMENTO, SERIE, QUANTIDADE) "
                                "VALUES (%1, %1, 'CX', %2, 1, %3)")
                     .arg(l.chave)
                     .arg(QLatin1String(l.documento), QLatin1String(l.quantidade)));
        }
        // Created only once the rows are stored, and shown with its pending events handled before
        // the filters are touched.
        lista.reset(ui::Form::create<TF_ImportacaoProduto>());
        lista->Show();
        QApplication::processEvents();
        // The expected keys count on the window's other filters letting all four rows through:
        // they are stored under company 1 with status 'P', and the searches run with company key 0
        // and all four status boxes ticked.
        lista->cmbEmpresa->setKeyValue(0);
        for (ui::CheckBox *box : {lista->ckbPendentes, lista->ckbImportado, lista->ckbDivergente, lista->ckbCancelados})
            box->setChecked(true);
    }

    // ASSERT_TRUE needs a void function and leaves only this one, so SetUp still runs its
    // remaining statements; the fatal failure then keeps the test body from running.
    void exec(const QString &sql)
    {
        QSqlQuery q(host.db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }

    // Sorting makes the result independent of the order in which the query returns its rows.
    // Repeated keys are kept, so a duplicated row shows up as "1|1|2" and fails the comparison.
    static QString chaves(data::Query &q)
    {
        if (!q.isActive())
            return QStringLiteral("(closed)");
        QList<int> lidas;
        for (int row = 0; row < q.recordCount(); ++row)
            lidas << q.valueAt(row, q.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).index()).toInt();
        std::sort(lidas.begin(), lidas.end());
        QStringList texto;
        for (int chave : lidas)
            texto << QString::number(chave);
        return texto.join(u'|');
    }

    // Turns the keys before and after a click into one outcome, and clears erros so that a refusal
    // does not carry over into the next search.
    Resultado resultado(const QString &antes, const QString &depois)
    {
        if (erros.isEmpty())
            return {depois, {}};
        const QString erro = erros.join(u'\n');
        erros.clear();
        // A refused search leaves the list as it was.
        EXPECT_EQ(depois, antes) << erro.toStdString();
        return {QStringLiteral("!"), erro};
    }

    // The list window's own filter: the column's entry, the operator, the
    // content, "Localiza" (the content box is always upper case).
    Resultado naLista(const Caso &c)
    {
        // The column's position in the grid is used as the entry's position in cmbCampo, so both
        // must keep the same order.
        const QList<grid::GridColumn *> colunas = lista->cxGridPrincipalDBTableView->columns();
        int indice = -1;
        for (int i = 0; i < colunas.size() && indice < 0; ++i)
            if (colunas.at(i)->fieldName == QLatin1String(c.campo))
                indice = i;
        EXPECT_GE(indice, 0) << c.campo;
        lista->cmbCampo->setItemIndex(indice);
        lista->cmbOperador->setItemIndex(lista->cmbOperador->findText(QLatin1String(c.operador)));
        // Each search starts from the whole list, so that a refusal shows it kept.
        lista->edtConteudo->setText(QString());
        ui::runGuarded(nullptr, [&] { lista->B_Localiza->click(); });
        const QString antes = chaves(*lista->MainTable);
        lista->edtConteudo->setText(c.valor);
        ui::runGuarded(nullptr, [&] { lista->B_Localiza->click(); });
        return resultado(antes, chaves(*lista->MainTable));
    }

    // The search dialog: field, operator, case option, text, "Localizar".
    Resultado noDialogo(const Caso &c, Caixa caixa)
    {
        ui::FormPtr<TF_PesquisaGlobal5> p(ui::Form::create<TF_PesquisaGlobal5>());
        Resultado r;
        // Queued before Open() because that call does not return until the dialog closes; the
        // lambda runs from the dialog's event loop and fills r before Open() gives control back.
        QTimer::singleShot(0, [&] {
            // MatchFixedString ignores case, so the entry may be written differently from campo;
            // the check below catches a field that was not found.
            p->ComboBox1->setCurrentIndex(p->ComboBox1->findText(QLatin1String(c.campo), Qt::MatchFixedString));
            EXPECT_EQ(p->ComboBox1->currentText().toUpper(), QLatin1String(c.campo));
            p->ComboBox2->setCurrentIndex(p->ComboBox2->findText(QLatin1String(c.operador)));
            (caixa == Caixa::Minusculas ? p->RadioMinuscula
             : caixa == Caixa::Identico ? p->RadioIdentico
                                        : p->RadioMaiuscula)->setChecked(true);
            p->Word_Search->setText(c.valor);
            const QString antes = chaves(*p->Query);
            // A search that leaves one row accepts it: the rows are read
            // before the dialog returns.
            ui::runGuarded(nullptr, [&] { p->B_Localiza->click(); });
            r = resultado(antes, chaves(*p->Query));
            // A refused search, or one that leaves several rows, keeps the dialog open, and
            // without this click Open() would wait forever.
            if (p->isVisible() && p->modalResult() == ui::mrNone)
                p->B_Cancela->click();
        });
        p->Open(kSelectDialogo, 1, 2, 3, pgWordSearch, QString());
        return r;
    }
};

TEST_F(PesquisaPorTipo, EveryOperatorOnEveryColumnTypeInEveryCaseOption)
{
    for (const Caso &c : kCasos) {
        const std::string nome = std::string(c.campo) + ' ' + c.operador + " '" + c.valor.toStdString() + '\'';
        for (Caixa caixa : {Caixa::Maiusculas, Caixa::Minusculas, Caixa::Identico}) {
            // The test is on the pointer, so an empty identico is still chosen over chaves.
            const QString esperado = QLatin1String(caixa == Caixa::Identico && c.identico ? c.identico : c.chaves);
            const Resultado r = noDialogo(c, caixa);
            EXPECT_EQ(r.chaves, esperado) << "dialog, case " << int(caixa) << ": " << nome << ' '
                                          << r.erro.toStdString();
            if (esperado == QLatin1String("!")) {
                EXPECT_TRUE(r.erro.contains(QStringLiteral("não é um"))) << r.erro.toStdString();
            }
        }
        if (!c.naLista)
            continue;
        const Resultado r = naLista(c);
        // Compared with chaves even where identico is given, since the content box turns what is
        // typed into upper case.
        EXPECT_EQ(r.chaves, QLatin1String(c.chaves)) << "list: " << nome << ' ' << r.erro.toStdString();
        if (QLatin1String(c.chaves) == QLatin1String("!")) {
            EXPECT_TRUE(r.erro.contains(QStringLiteral("não é um"))) << r.erro.toStdString();
        }
    }
    // No message box may have come up without a scripted answer during any of the searches.
    EXPECT_EQ(dialogos.unanswered(), 0);
}

} // namespace
