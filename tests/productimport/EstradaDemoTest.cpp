// The import road on the demo database as ./run.sh prepares it, in a folder
// of the test's own: the host database, the sample supplier files and the
// imports made from them. The list shows the demo's imports; a new import
// takes a sample file, its load list is generated and undone, and it is
// cancelled; a faulty sample file is refused; the demo's pending import gets
// its load list. The rows are checked after each step, and every report the
// road opens shows its pages.
#include "U_ImportacaoProduto.h"
#include "U_ImportacaoProdutoDetalhe.h"

#include "AcaoJanela.h"
#include "EstradaImportacao.h"
#include "ProgramRun.h"

#include <hostdb/HostDatabase.h>
#include <runtime/Library.h>

#include <data/Query.h>
#include <grid/DBEdit.h>
#include <grid/DBLookupComboBox.h>
#include <grid/DBText.h>
#include <grid/TableView.h>
#include <C_PesquisaGlobal5.h>
#include <ui/CheckBox.h>
#include <ui/ComboBox.h>
#include <ui/Edit.h>
#include <ui/ScriptedDialogs.h>
#include <ui/SpeedButton.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace zorva;
using testes::Estado;
using testes::clica;
using testes::digita;
using testes::foco;
using testes::noModal;
using testes::quandoAbrir;
using testes::tecla;

namespace {

const QString kConexao = QStringLiteral("host-connection-1");
constexpr int kItens = 12; // each sample file of the demo

class EstradaDemoTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QDir demo;
    QDir arquivos;
    QSqlDatabase db;
    ui::ScriptedDialogs dialogos;
    testes::VigiaPreviews vigia;

    void SetUp() override
    {
        demo.setPath(pasta.filePath(QStringLiteral("demo")));
        arquivos.setPath(demo.filePath(QStringLiteral("arquivos")));
        ASSERT_EQ(zorva::testsupport::runTool(QStringLiteral(ZORVA_HOSTDB_SETUP), {QStringLiteral("--sqlite"), demo.path()}), 0);
        ASSERT_EQ(zorva::testsupport::runTool(QStringLiteral(ZORVA_SAMPLEGEN), {QStringLiteral("--demo"), arquivos.path()}), 0);
        ASSERT_EQ(zorva::testsupport::runTool(QStringLiteral(ZORVA_DEMO_IMPORTS), {demo.path()}), 0);
        // The host's connection (handle 1) on the demo folder, its session
        // set up and the hand-over rows it leaves for the library.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexao);
        db.setDatabaseName(demo.filePath(QStringLiteral("main.db")));
        ASSERT_TRUE(db.open());
        hostdb::prepareConnection(db);
        exec(QStringLiteral("SELECT set_nls_parameters()"));
        exec(QStringLiteral("SELECT pkg_zorva_set_empresa(?)"), {1});
        const QString entrega = QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)");
        exec(entrega, {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("1"), 1});
        exec(entrega, {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("1"), 2});
    }
    void TearDown() override
    {
        runtime::LibExit();
        runtime::libraryUnload();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConexao);
    }

    void exec(const QString &sql, const QVariantList &valores = {}) { testsupport::hostExec(db, sql, valores); }
    QVariant valor(const QString &sql, const QVariantList &valores = {})
    {
        return testsupport::hostValue(db, sql, valores);
    }
    Estado estado(qint64 id) { return testes::estadoDe(db, id); }

    // The statuses of the list's rows, in key order.
    static QString statusListados(TF_ImportacaoProduto *lista)
    {
        QList<QPair<qint64, QString>> linhas;
        data::Query &q = *lista->MainTable;
        const int chave = q.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).index();
        const int status = q.fieldByName(QStringLiteral("STATUS")).index();
        for (int row = 0; row < q.recordCount(); ++row)
            linhas.append({q.valueAt(row, chave).toLongLong(), q.valueAt(row, status).toString()});
        std::sort(linhas.begin(), linhas.end());
        QString texto;
        for (const auto &linha : linhas)
            texto += linha.second;
        return texto;
    }

    // A new import of the demo supplier with one sample file, picked in the
    // file dialog; `respostas` answer the run's messages, and `depois` runs
    // in the detail window before it is left.
    qint64 nova(TF_ImportacaoProduto *lista, const char *arquivo, int layout, const QVariant &documento,
                const QVariant &serie, const QList<int> &respostas,
                const std::function<void(TF_ImportacaoProdutoDetalhe *, qint64)> &depois = {})
    {
        TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
        qint64 id = 0;
        noModal([&] {
            data::Query &linha = *detalhe->MainTable;
            id = linha.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
            linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(101);
            detalhe->edtFornecedorExit(detalhe->edtFornecedor);
            detalhe->cmbPadraoLayout->setItemIndex(layout);
            detalhe->cmbPadraoLayoutExit(detalhe->cmbPadraoLayout);
            if (!documento.isNull()) {
                linha.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(documento);
                linha.fieldByName(QStringLiteral("SERIE")).setValue(serie);
            }
            dialogos.answerFile(arquivos.filePath(QLatin1String(arquivo)));
            dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
            for (int resposta : respostas)
                dialogos.answer(resposta);
            clica(detalhe->btnAdicionaArquivo);
            if (depois)
                depois(detalhe, id);
            testes::sai(detalhe, dialogos);
        });
        clica(lista->B_Novo);
        return id;
    }

};

} // namespace

TEST_F(EstradaDemoTest, TheImportRoadOnTheDemoDatabase)
{
    runtime::libraryLoad();
    runtime::DBSync(0, 1, 0);
    runtime::Ex_F_ImportacaoProduto(0, 0);
    QPointer<TF_ImportacaoProduto> lista = testes::janelaLista();
    ASSERT_TRUE(lista);

    // "Localiza" lists the demo's imports, one or two of each status.
    lista->cmbEmpresa->setKeyValue(1);
    for (ui::CheckBox *box : {lista->ckbPendentes, lista->ckbImportado, lista->ckbDivergente, lista->ckbCancelados})
        box->setChecked(true);
    clica(lista->B_Localiza);
    EXPECT_EQ(statusListados(lista), QStringLiteral("PIIDC"));
    const qint64 pendenteDemo =
        valor(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE STATUS = 'P'")).toLongLong();
    EXPECT_EQ(estado(pendenteDemo), testes::pendente(kItens));

    // A new import: the file, its load list, the list undone, and the
    // import's two reports.
    const qint64 id = nova(lista, "padrao-447-abate.txt", 0, {}, {}, {}, [&](TF_ImportacaoProdutoDetalhe *d, qint64 id) {
        EXPECT_EQ(estado(id), testes::pendente(kItens));
        EXPECT_EQ(d->Q_ItensImportados->recordCount(), kItens);
        clica(d->B_Importar);
        EXPECT_EQ(estado(id), testes::importado(kItens));
        clica(d->B_Importar);
        EXPECT_EQ(estado(id), testes::desfeito(kItens));
        clica(d->B_Layout);
        clica(d->btnImprimir);
    });
    EXPECT_EQ(estado(id), testes::desfeito(kItens));
    ASSERT_EQ(vigia.vistos.size(), 2);
    EXPECT_EQ(vigia.vistos[1].caption, lista->detalhe()->caption());

    // Cancelled from the list: its load list goes, its boxes stay.
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), id));
    dialogos.answer(ui::IDYES); // "Deseja cancelar o registro selecionado?"
    clica(lista->B_Filtro);
    EXPECT_EQ(estado(id), testes::cancelado(kItens));

    // A faulty sample file is refused whole, its findings shown
    // ("Existem inconsistências no arquivo ..."); leaving asks about the
    // typed document and series that no item took.
    const qint64 divergente = nova(lista, "csv-inconsistente.txt", 1, 7004, 4, {ui::IDOK, ui::IDYES});
    EXPECT_EQ(estado(divergente), (Estado{QStringLiteral("D"), false, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(vigia.vistos.size(), 3);
    EXPECT_EQ(vigia.vistos[2].caption, QStringLiteral("Visualização"));

    // The demo's pending import gets its load list from its window, with
    // the document and series that its semicolon layout takes from there.
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), pendenteDemo));
    noModal([&] {
        TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
        detalhe->MainTable->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(7001);
        detalhe->MainTable->fieldByName(QStringLiteral("SERIE")).setValue(1);
        clica(detalhe->B_Importar);
        // The typed document and series are the window's own: leaving
        // asks, and No keeps the stored import as the run left it.
        dialogos.answer(ui::IDNO);
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(estado(pendenteDemo), testes::importado(kItens));

    clica(lista->B_Localiza);
    EXPECT_EQ(statusListados(lista), QStringLiteral("IIIDCCD"));
    for (const testes::VigiaPreviews::Visto &visto : vigia.vistos)
        EXPECT_GE(visto.paginas, 1) << visto.caption.toStdString();
    EXPECT_EQ(dialogos.unanswered(), 0);
}

// The same road by keyboard alone: Tab and Space in the list's filter,
// Alt+letters for the commands, F3 for the searches and the file, Enter in
// the search, Ctrl+Delete to remove a file, Esc to leave.
TEST_F(EstradaDemoTest, TheImportRoadByKeyboardAlone)
{
    runtime::libraryLoad();
    runtime::DBSync(0, 1, 0);
    runtime::Ex_F_ImportacaoProduto(0, 0);
    QPointer<TF_ImportacaoProduto> lista = testes::janelaLista();
    ASSERT_TRUE(lista);
    QApplication::setActiveWindow(lista);
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista));

    // The statuses ticked with Space, the search with Alt+L.
    lista->cmbEmpresa->setFocus();
    tecla(Qt::Key_Tab);
    EXPECT_EQ(foco(), QStringLiteral("ckbPendentes"));
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Space);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Space);
    EXPECT_TRUE(lista->ckbImportado->isChecked());
    EXPECT_TRUE(lista->ckbCancelados->isChecked());
    tecla(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(statusListados(lista), QStringLiteral("PIIDC"));
    // The search leaves the focus where it was: Tab goes on from there.
    EXPECT_EQ(foco(), QStringLiteral("ckbCancelados"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(foco(), QStringLiteral("cmbCampo"));

    // Tab goes into the list and out of it again; the arrows walk its rows.
    lista->edtConteudo->setFocus();
    tecla(Qt::Key_Tab);
    QWidget *grade = lista->cxGridPrincipalDBTableView->table();
    ASSERT_EQ(QApplication::focusWidget(), grade);
    const int linha = lista->MainTable->recNo();
    tecla(Qt::Key_Down);
    EXPECT_EQ(lista->MainTable->recNo(), linha + 1);
    tecla(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), grade);

    qint64 id = 0;
    QString fornecedor, aposArquivo;
    QStringList estados;
    quandoAbrir<TF_ImportacaoProdutoDetalhe>([&](TF_ImportacaoProdutoDetalhe *detalhe) {
        id = detalhe->MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
        EXPECT_EQ(foco(), QStringLiteral("edtEmpresa"));
        // The supplier by F3: typed into the search, Enter picks the one found.
        tecla(Qt::Key_Tab);
        quandoAbrir<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 *) {
            digita(QStringLiteral("campo aberto"));
            tecla(Qt::Key_Return);
        });
        tecla(Qt::Key_F3);
        fornecedor = detalhe->txtFornecedor->text();
        // The file by F3 in the file box: the file dialog, then the question.
        tecla(Qt::Key_Tab);
        EXPECT_EQ(foco(), QStringLiteral("edtCaminhoArquivo"));
        dialogos.answerFile(arquivos.filePath(QStringLiteral("padrao-447-abate.txt")));
        dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
        tecla(Qt::Key_F3);
        estados << estado(id).status + QString::number(estado(id).itens);
        // The load list and its undo, and the items printed.
        tecla(Qt::Key_I, Qt::AltModifier);
        estados << estado(id).status + QString::number(estado(id).ligados);
        tecla(Qt::Key_D, Qt::AltModifier);
        estados << estado(id).status + QString::number(estado(id).ligados);
        tecla(Qt::Key_M, Qt::AltModifier);
        // The file removed again: Ctrl+Delete in the file box (two Tabs
        // after the company field, where the load list left the focus).
        // The choice opens without the supplier's search text: Enter lists
        // the import's files, and its one file is taken at once.
        EXPECT_EQ(foco(), QStringLiteral("edtEmpresa"));
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Tab);
        EXPECT_EQ(foco(), QStringLiteral("edtCaminhoArquivo"));
        testes::removeArquivoUnico(dialogos);
        estados << estado(id).status + QString::number(estado(id).arquivos);
        aposArquivo = detalhe->edtCaminhoArquivo->text();
        tecla(Qt::Key_Escape);
    });
    tecla(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(fornecedor, QStringLiteral("Cooperativa Agroindustrial Campo Aberto"));
    EXPECT_EQ(estados, (QStringList{QStringLiteral("P%1").arg(kItens), QStringLiteral("I%1").arg(kItens),
                                    QStringLiteral("P0"), QStringLiteral("P0")}));
    EXPECT_TRUE(aposArquivo.isEmpty());
    ASSERT_EQ(vigia.vistos.size(), 1); // the items printed
    EXPECT_GE(vigia.vistos[0].paginas, 1);

    // Back in the list: Alt+C cancels the new import at the first press.
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), id));
    dialogos.answer(ui::IDYES); // "Deseja cancelar o registro selecionado?"
    tecla(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(estado(id).status, QStringLiteral("C"));
    EXPECT_EQ(dialogos.unanswered(), 0) << dialogos.lastText().toStdString();
}

