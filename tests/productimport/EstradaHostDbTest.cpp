// The whole import road as the host drives it, on a fresh demo database: the
// host's session and hand-over rows, DBSync, the list window through
// Ex_F_ImportacaoProduto, one import per supplier file layout with its load
// list generated, undone and generated again, a cancelled import, a faulty
// file refused, and LibExit. The rows of every table are checked after each
// step.
//
// The exports run in this process over the same static layers the plug-in
// links, as the plug-in's entry points call them: a dlopen'ed plug-in keeps
// its own copy of the dialog service and of every window class behind its
// hidden symbols, so a test could neither answer its questions nor reach its
// handlers.
#include "HostStatements.h"
#include "U_ImportacaoProduto.h"
#include "U_ImportacaoProdutoDetalhe.h"

#include "AcaoJanela.h"
#include "EstradaImportacao.h"
#include "TestDatabase.h"

#include <runtime/Library.h>

#include <data/DataError.h>
#include <data/Query.h>
#include <grid/DBEdit.h>
#include <grid/DBLookupComboBox.h>
#include <report/PreviewWidget.h>
#include <ui/CheckBox.h>
#include <ui/ComboBox.h>
#include <ui/Edit.h>
#include <ui/ScriptedDialogs.h>
#include <ui/SpeedButton.h>

#include <GeradorAmostras.h>
#include <U_Preview.h>
#include <ppViewer.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>

using namespace zorva;
using zorva::testes::clica;
using zorva::testes::Estado;
using zorva::testes::desfeito;
using zorva::testes::importado;
using zorva::testes::janelaLista;
using zorva::testes::pendente;
using zorva::testes::noModal;
using samplegen::GeradorAmostras;

namespace {

// The plug-in's entry points: the start-up runs on the first call in, as
// the library's loader leaves it.
void DBSync(std::int32_t a, std::int32_t handle, std::int32_t c)
{
    runtime::libraryLoad();
    runtime::DBSync(a, handle, c);
}
void Ex_F_ImportacaoProduto(std::int32_t a, std::int32_t modal)
{
    runtime::libraryLoad();
    runtime::Ex_F_ImportacaoProduto(a, modal);
}

// One supplier file of the road and the document and series typed for it
// (the CSV and 218-position layouts take them from the window).
struct Amostra {
    int layout;
    const char *leiaute; // the header's LAYOUT
    qint64 primeiraCaixa;
    bool pallet;
    QVariant documento, serie;
};

constexpr int kLinhas = 6;

class EstradaHostDbTest : public ::testing::Test {
protected:
    testsupport::TestDatabase host; // the host's connection, handle 1
    ui::ScriptedDialogs dialogos;
    QTemporaryDir pasta;
    testes::VigiaPreviews vigia; // every preview the road opens is looked at and closed

    EstradaHostDbTest()
    {
        // The host's session set-up, then the hand-over rows it leaves for
        // the library (language and company, never an account).
        if (testsupport::isPostgres())
            hostExec(QStringLiteral("SET ROLE zorva_user"));
        hostExec(QStringLiteral("SELECT set_nls_parameters()"));
        hostExec(QStringLiteral("SELECT pkg_zorva_set_empresa(?)"), {1});
        const QString entrega = QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)");
        hostExec(entrega, {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("1"), 1});
        hostExec(entrega, {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("1"), 2});
    }
    ~EstradaHostDbTest() override
    {
        runtime::LibExit();
        runtime::libraryUnload();
    }

    void hostExec(const QString &sql, const QVariantList &valores = {})
    {
        testsupport::hostExec(host.db(), sql, valores);
    }
    QVariant valor(const QString &sql, const QVariantList &valores = {})
    {
        return testsupport::hostValue(host.db(), sql, valores);
    }
    int conta(const QString &sql, const QVariantList &valores = {}) { return valor(sql, valores).toInt(); }

    QVariant romaneioDe(qint64 id) { return testes::romaneioDe(host.db(), id); }
    testes::Estado estado(qint64 id) { return testes::estadoDe(host.db(), id); }

    QString grava(const QString &nome, const GeradorAmostras::Opcoes &opcoes)
    {
        const QString caminho = pasta.filePath(nome);
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes), {}));
        return caminho;
    }

    static qint64 chaveAtual(TF_ImportacaoProduto *lista)
    {
        return lista->MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
    }
};

} // namespace

TEST_F(EstradaHostDbTest, EveryLayoutAlongTheRoadThroughTheHostsExports)
{
    DBSync(0, 1, 0);
    // The library took the hand-over rows.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session WHERE name LIKE '*BDE*%'")), 0);
    Ex_F_ImportacaoProduto(0, 0);
    QPointer<TF_ImportacaoProduto> lista = janelaLista();
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->caption(), QStringLiteral("Importação de Produtos"));
    EXPECT_TRUE(lista->MainTable->isEmpty());
    lista->cmbEmpresa->setKeyValue(1);
    for (ui::CheckBox *box : {lista->ckbPendentes, lista->ckbImportado, lista->ckbDivergente, lista->ckbCancelados})
        box->setChecked(true);
    clica(lista->B_Localiza);
    EXPECT_TRUE(lista->MainTable->isEmpty()); // the demo data has no imports
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    ASSERT_TRUE(detalhe);

    const Amostra amostras[] = {
        {0, "206", 1000000001, true, {}, {}},
        {1, "CSV", 1100000001, false, 7001, 1},
        {2, "218", 1200000001, false, 7002, 2},
        {3, "251", 1300000001, false, {}, {}},
    };
    QList<qint64> importacoes;
    QList<QVariant> romaneios;
    for (const Amostra &amostra : amostras) {
        SCOPED_TRACE(amostra.leiaute);
        GeradorAmostras::Opcoes opcoes;
        opcoes.layout = amostra.layout;
        opcoes.linhas = kLinhas;
        opcoes.pallet = amostra.pallet;
        opcoes.primeiraCaixa = amostra.primeiraCaixa;
        const QString arquivo = grava(QStringLiteral("fornecedor-%1.txt").arg(QLatin1String(amostra.leiaute)), opcoes);
        qint64 id = 0;
        QVariant romaneio;
        QStringList botao;
        noModal([&] {
            data::Query &linha = *detalhe->MainTable;
            id = linha.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
            linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(101);
            detalhe->edtFornecedorExit(detalhe->edtFornecedor);
            detalhe->cmbPadraoLayout->setItemIndex(amostra.layout);
            detalhe->cmbPadraoLayoutExit(detalhe->cmbPadraoLayout);
            if (!amostra.documento.isNull()) {
                linha.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(amostra.documento);
                linha.fieldByName(QStringLiteral("SERIE")).setValue(amostra.serie);
            }
            // The first file comes through the file dialog, the others typed.
            if (amostra.layout == 0)
                dialogos.answerFile(arquivo);
            else
                detalhe->edtCaminhoArquivo->setText(arquivo);
            dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
            clica(detalhe->btnAdicionaArquivo);
            EXPECT_EQ(estado(id), pendente(kLinhas));
            EXPECT_EQ(valor(QStringLiteral("SELECT LAYOUT FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = ?"), {id})
                          .toString(),
                      QLatin1String(amostra.leiaute));
            EXPECT_EQ(detalhe->Q_ItensImportados->recordCount(), kLinhas);

            clica(detalhe->B_Importar); // the load list
            EXPECT_EQ(estado(id), importado(kLinhas));
            romaneio = romaneioDe(id);
            botao << detalhe->B_Importar->caption();
            clica(detalhe->B_Importar); // undone
            EXPECT_EQ(estado(id), desfeito(kLinhas));
            botao << detalhe->B_Importar->caption();
            clica(detalhe->B_Importar); // and again, on the same load list
            EXPECT_EQ(estado(id), importado(kLinhas));
            EXPECT_EQ(romaneioDe(id), romaneio);
            botao << detalhe->B_Importar->caption();
            testes::sai(detalhe, dialogos);
        });
        clica(lista->B_Novo);
        EXPECT_EQ(botao, (QStringList{QStringLiteral("&Desfaz Importação"), QStringLiteral("&Importar"),
                                      QStringLiteral("&Desfaz Importação")}));
        EXPECT_EQ(chaveAtual(lista), id);
        EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("I"));
        importacoes << id;
        romaneios << romaneio;
    }
    // Four load lists of their own, nothing left over from the undos.
    std::set<qint64> distintos;
    for (const QVariant &r : romaneios)
        distintos.insert(r.toLongLong());
    EXPECT_EQ(distintos.size(), 4u);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO")), 4 * kLinhas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.ROMANEIO")), 4);
    // The pallet boxes carry the pallet columns, with the session company's
    // dismantling parameter; the typed document and series went to the
    // rows of the layouts that take them from the window.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_ROMANEIO = ? "
                                   "AND DESTINO_PALLET = 'PRD' AND TIPO_PALLET = 'N' AND DESMONTAR_AUTOMATICO_PALLET = 1 "
                                   "AND ID_PALLET IS NOT NULL"),
                    {romaneios[0]}),
              kLinhas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE DESTINO_PALLET IS NOT NULL")),
              kLinhas);
    for (int i : {1, 2}) {
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                                       "WHERE SEQUENCIAL_ROMANEIO = ? AND NUMERO_DOCUMENTO = ? AND SERIE = ?"),
                        {romaneios[i], amostras[i].documento, amostras[i].serie}),
                  kLinhas)
            << amostras[i].leiaute;
    }

    // Cancelling an imported import is refused and changes nothing.
    const QString recusa = QStringLiteral("ATENÇÃO! O Cancelamento poderá ser feita somente para registros \"Pendentes\" e "
                                          "\"Divergentes\". Por favor verifique.");
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), importacoes[0]));
    dialogos.answer(ui::IDYES); // "Deseja cancelar o registro selecionado?"
    dialogos.answer(ui::IDOK);
    clica(lista->B_Filtro);
    EXPECT_EQ(dialogos.lastText(), recusa);
    EXPECT_EQ(estado(importacoes[0]), importado(kLinhas));

    // The 251-position import is undone in its window, then cancelled from
    // the list: its load list goes, its boxes stay for the record.
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), importacoes[3]));
    noModal([&] {
        clica(detalhe->B_Importar);
        testes::sai(detalhe, dialogos);
    });
    clica(lista->B_Altera);
    EXPECT_EQ(estado(importacoes[3]), desfeito(kLinhas));
    dialogos.answer(ui::IDYES);
    clica(lista->B_Filtro);
    EXPECT_EQ(estado(importacoes[3]), testes::cancelado(kLinhas));
    // The list searched again: the row shows the cancelled import.
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), importacoes[3]));
    EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("C"));
    EXPECT_TRUE(lista->MainTable->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).isNull());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = ?"), {romaneios[3]}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO")), 3 * kLinhas);
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(estado(importacoes[i]), importado(kLinhas)) << amostras[i].leiaute;
    }

    // A faulty file of the semicolon layout is refused whole: its findings
    // are listed and shown, the import turns divergent, nothing is stored.
    GeradorAmostras::Opcoes defeituoso;
    defeituoso.layout = 1;
    defeituoso.linhas = kLinhas;
    defeituoso.primeiraCaixa = 1400000001;
    defeituoso.defeitos = {{GeradorAmostras::Defeito::ProdutoDesconhecido, 2}};
    const QString arquivoDefeituoso = grava(QStringLiteral("defeituoso.csv"), defeituoso);
    qint64 idDefeituoso = 0;
    QList<productimport::Inconsistencia> achados;
    vigia.vistos.clear();
    noModal([&] {
        idDefeituoso = detalhe->MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
        detalhe->MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(101);
        detalhe->edtFornecedorExit(detalhe->edtFornecedor);
        detalhe->cmbPadraoLayout->setItemIndex(1);
        detalhe->cmbPadraoLayoutExit(detalhe->cmbPadraoLayout);
        detalhe->edtCaminhoArquivo->setText(arquivoDefeituoso);
        dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
        dialogos.answer(ui::IDOK);  // "Existem inconsistências no arquivo ..."
        clica(detalhe->btnAdicionaArquivo);
        achados = detalhe->inconsistencias();
        // The import's reports: the layout description and the item grid print.
        clica(detalhe->B_Layout);
        clica(detalhe->btnImprimir);
        testes::sai(detalhe, dialogos);
    });
    clica(lista->B_Novo);
    EXPECT_EQ(estado(idDefeituoso), (Estado{QStringLiteral("D"), false, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados[0].arquivo, QStringLiteral("defeituoso.csv"));
    EXPECT_EQ(achados[0].linha, 2);
    EXPECT_TRUE(achados[0].erro.startsWith(QStringLiteral("Produto (99999) não configurado para o fornecedor")))
        << achados[0].erro.toStdString();
    EXPECT_TRUE(std::any_of(dialogos.requests().begin(), dialogos.requests().end(), [](const ui::DialogRequest &r) {
        return r.text.startsWith(QStringLiteral("Existem inconsistências no arquivo. Por favor verifique."));
    }));
    // The findings, the layout description and the item print, each in the
    // library's preview window.
    ASSERT_EQ(vigia.vistos.size(), 3);
    EXPECT_EQ(vigia.vistos[0].caption, QStringLiteral("Visualização"));
    EXPECT_EQ(vigia.vistos[1].caption, QStringLiteral("CSV"));
    EXPECT_EQ(vigia.vistos[2].caption, detalhe->caption());
    // The item print names the import it lists.
    for (const QString &cabecalho : {QStringLiteral("Importação: %1").arg(idDefeituoso),
                                     QStringLiteral("Fornecedor: 101 - Cooperativa Agroindustrial Campo Aberto")})
        EXPECT_TRUE(vigia.vistos[2].primeiraPagina.contains(cabecalho)) << vigia.vistos[2].primeiraPagina.toStdString();
    for (const testes::VigiaPreviews::Visto &visto : vigia.vistos) {
        EXPECT_GE(visto.paginas, 1) << visto.caption.toStdString();
    }
    EXPECT_EQ(dialogos.unanswered(), 0);

    // The host ends the library: its windows go, the host's connection stays.
    runtime::LibExit();
    EXPECT_FALSE(lista);
    EXPECT_TRUE(host.db().isOpen());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO")), 5);
}

namespace {

// The document and series on the list's rows of an import, as the user
// reads them ("4711/1"; "/" for none), in row order.
QStringList documentosListados(TF_ImportacaoProduto *lista, qint64 id)
{
    const data::Query &q = *lista->MainTable;
    const data::Field &chave = q.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO"));
    const data::Field &documento = q.fieldByName(QStringLiteral("NUMERO_DOCUMENTO"));
    const data::Field &serie = q.fieldByName(QStringLiteral("SERIE"));
    QStringList linhas;
    for (int row = 0; row < q.recordCount(); ++row) {
        if (q.valueAt(row, chave.index()).toLongLong() == id)
            linhas << documento.textOf(q.valueAt(row, documento.index())) + u'/'
                    + serie.textOf(q.valueAt(row, serie.index()));
    }
    return linhas;
}

} // namespace

// The list and the detail window walked by keyboard alone, as a new user
// does (headless, and again under a real X server): Esc out of an unknown
// supplier; new imports back on the list with what is stored, the cursor on
// them; leaving with a typed document that no item holds asks; the choice of
// a file to remove lists the import's files; the inconsistencies in line
// order; the arrows in the criterion box, and the cursor kept by a search
// and a cancel.
TEST_F(EstradaHostDbTest, TheListAndTheDetailWindowByKeyboardAlone)
{
    using testes::depoisDePerguntas;
    using testes::digita;
    using testes::fechaSeFicou;
    using testes::foco;
    using testes::quandoAbrir;
    using testes::tecla;
    GeradorAmostras::Opcoes opcoes;
    opcoes.linhas = kLinhas;
    const QString arquivoFixo = grava(QStringLiteral("fixo.txt"), opcoes); // document 4711, series 1 on each line
    opcoes.layout = 1;
    opcoes.primeiraCaixa = 1100000001;
    const QString arquivoCsv = grava(QStringLiteral("itens.csv"), opcoes);
    GeradorAmostras::Opcoes falhas;
    falhas.linhas = kLinhas;
    falhas.primeiraCaixa = 1200000001;
    falhas.defeitos = {{GeradorAmostras::Defeito::SemCaixa, 2}, {GeradorAmostras::Defeito::Curta, 4},
                       {GeradorAmostras::Defeito::ProdutoDesconhecido, 5}};
    const QString arquivoFalhas = grava(QStringLiteral("falhas.txt"), falhas);

    DBSync(0, 1, 0);
    Ex_F_ImportacaoProduto(0, 0);
    QPointer<TF_ImportacaoProduto> lista = janelaLista();
    ASSERT_TRUE(lista);
    QApplication::setActiveWindow(lista);
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista));
    // Every status ticked with Space (pending and divergent are), the
    // search with Alt+L: the demo data has no imports.
    lista->cmbEmpresa->setFocus();
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Space);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Space);
    tecla(Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(lista->ckbImportado->isChecked() && lista->ckbCancelados->isChecked());
    EXPECT_TRUE(lista->MainTable->isEmpty());

    // An unknown supplier: Esc brings back the empty field without a second
    // report, and the new import can be left.
    QString focoAposRecusa, fornecedorAposEsc;
    QStringList perguntasAposEsc;
    quandoAbrir<TF_ImportacaoProdutoDetalhe>([&](TF_ImportacaoProdutoDetalhe *detalhe) {
        tecla(Qt::Key_Tab);
        digita(QStringLiteral("999"));
        dialogos.answer(ui::IDOK); // "ATENÇÃO! Fornecedor não localizado. ..."
        tecla(Qt::Key_Tab);
        focoAposRecusa = foco();
        tecla(Qt::Key_Escape);
        fornecedorAposEsc = detalhe->edtFornecedor->text();
        for (const ui::DialogRequest &r : dialogos.requests())
            perguntasAposEsc << r.text;
        dialogos.answer(ui::IDNO); // "Dados alterados. Deseja gravar o registro?"
        tecla(Qt::Key_Escape);
        fechaSeFicou(detalhe, dialogos);
    });
    tecla(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(focoAposRecusa, QStringLiteral("edtFornecedor"));
    EXPECT_EQ(fornecedorAposEsc, QString());
    EXPECT_EQ(perguntasAposEsc, QStringList{QStringLiteral("ATENÇÃO! Fornecedor não localizado. Por favor verifique.")});
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_TRUE(lista->MainTable->isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO")), 0);

    // A fixed-width import: the supplier by F3 ("campo" and Enter), the file
    // typed and added with F3. Back on the list before any search, its row
    // shows the document and series its lines carry, the cursor on it.
    qint64 fixo = 0;
    quandoAbrir<TF_ImportacaoProdutoDetalhe>([&](TF_ImportacaoProdutoDetalhe *detalhe) {
        fixo = detalhe->MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
        tecla(Qt::Key_Tab);
        quandoAbrir<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 *) {
            digita(QStringLiteral("campo"));
            tecla(Qt::Key_Return);
        });
        tecla(Qt::Key_F3);
        tecla(Qt::Key_Tab);
        digita(arquivoFixo);
        dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
        tecla(Qt::Key_F3);
        tecla(Qt::Key_Escape);
        fechaSeFicou(detalhe, dialogos);
    });
    tecla(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(estado(fixo), pendente(kLinhas));
    EXPECT_EQ(chaveAtual(lista), fixo);
    EXPECT_EQ(documentosListados(lista, fixo), QStringList{QStringLiteral("4711/1")});

    // A CSV import saved (Alt+G) before its first file, with a typed
    // document and series: the window says the header does not keep them,
    // and the list shows none.
    qint64 csv = 0;
    quandoAbrir<TF_ImportacaoProdutoDetalhe>([&](TF_ImportacaoProdutoDetalhe *detalhe) {
        csv = detalhe->MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
        tecla(Qt::Key_Tab);
        digita(QStringLiteral("101"));
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Down); // "CSV"
        tecla(Qt::Key_Tab);
        digita(QStringLiteral("4711"));
        tecla(Qt::Key_Tab);
        digita(QStringLiteral("1"));
        dialogos.answer(ui::IDOK); // "ATENÇÃO! Os campos "Documento" e "Série" não são gravados ..."
        tecla(Qt::Key_G, Qt::AltModifier);
        fechaSeFicou(detalhe, dialogos);
    });
    tecla(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(dialogos.lastText().endsWith(QStringLiteral("Informe-os novamente antes de Importar.")))
        << dialogos.lastText().toStdString();
    EXPECT_EQ(chaveAtual(lista), csv);
    EXPECT_EQ(documentosListados(lista, csv), QStringList{QStringLiteral("/")});

    // Its file added (Alt+A), the typed document and series go with its
    // items only at "Importar": leaving before asks, and No keeps them.
    // After "Importar" the window is left without a question, and the list
    // shows them as the items hold them.
    QString documentoAposNao, serieAposNao;
    bool abertaAposNao = false;
    quandoAbrir<TF_ImportacaoProdutoDetalhe>([&](TF_ImportacaoProdutoDetalhe *detalhe) {
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Tab);
        digita(arquivoCsv);
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Tab);
        digita(QStringLiteral("4711"));
        tecla(Qt::Key_Tab);
        digita(QStringLiteral("1"));
        for (int i = 0; i < 3; ++i)
            tecla(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(foco(), QStringLiteral("edtCaminhoArquivo"));
        dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
        tecla(Qt::Key_F3);
        dialogos.answer(ui::IDNO); // "... Deseja sair mesmo assim?"
        const int perguntas = int(dialogos.requests().size()) + 1;
        tecla(Qt::Key_Escape);
        depoisDePerguntas(detalhe, dialogos, perguntas, [&, detalhe] {
            abertaAposNao = detalhe->isVisible();
            documentoAposNao = detalhe->edtDocumento->text();
            serieAposNao = detalhe->edtSerie->text();
            tecla(Qt::Key_I, Qt::AltModifier);
            tecla(Qt::Key_Escape);
            fechaSeFicou(detalhe, dialogos);
        });
    });
    tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(abertaAposNao);
    EXPECT_EQ(documentoAposNao, QStringLiteral("4711"));
    EXPECT_EQ(serieAposNao, QStringLiteral("1"));
    EXPECT_TRUE(dialogos.lastText().endsWith(QStringLiteral("\rDeseja sair mesmo assim?")))
        << dialogos.lastText().toStdString();
    EXPECT_EQ(estado(csv), importado(kLinhas));
    EXPECT_EQ(chaveAtual(lista), csv);
    EXPECT_EQ(documentosListados(lista, csv), QStringList{QStringLiteral("4711/1")});

    // A file with a short line among content faults: its findings are
    // shown in line order.
    qint64 divergente = 0;
    vigia.vistos.clear();
    quandoAbrir<TF_ImportacaoProdutoDetalhe>([&](TF_ImportacaoProdutoDetalhe *detalhe) {
        divergente = detalhe->MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
        tecla(Qt::Key_Tab);
        digita(QStringLiteral("101"));
        tecla(Qt::Key_Tab);
        digita(arquivoFalhas);
        dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
        dialogos.answer(ui::IDOK);  // "Existem inconsistências no arquivo. ..."
        tecla(Qt::Key_F3);
        tecla(Qt::Key_Escape);
        fechaSeFicou(detalhe, dialogos);
    });
    tecla(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(estado(divergente).status, QStringLiteral("D"));
    ASSERT_EQ(vigia.vistos.size(), 1);
    const QString pagina = vigia.vistos[0].primeiraPagina;
    qsizetype depois = -1;
    for (const char *erro : {"Número da Caixa não informado", "Não possui a quantidade mínima de caracteres necessários.",
                             "Produto (99999) não configurado"}) {
        const qsizetype onde = pagina.indexOf(QString::fromUtf8(erro));
        EXPECT_GT(onde, depois) << erro << "\n" << pagina.toStdString();
        depois = std::max(onde, depois);
    }

    // In the criterion box (Alt+O, Tab) the arrows walk the list: up to the
    // fixed-width import, whose file Ctrl+Delete removes. The choice opens
    // without the supplier's search text, and Enter takes the one file.
    tecla(Qt::Key_O, Qt::AltModifier);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(foco(), QStringLiteral("edtConteudo"));
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);
    EXPECT_EQ(chaveAtual(lista), fixo);
    quandoAbrir<TF_ImportacaoProdutoDetalhe>([&](TF_ImportacaoProdutoDetalhe *detalhe) {
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Tab);
        testes::removeArquivoUnico(dialogos);
        tecla(Qt::Key_Escape);
        fechaSeFicou(detalhe, dialogos);
    });
    tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(estado(fixo).arquivos, 0);
    EXPECT_EQ(chaveAtual(lista), fixo);
    EXPECT_EQ(documentosListados(lista, fixo), QStringList{QStringLiteral("/")});

    // Down to the divergent import: a search keeps the cursor on it, and
    // the cancel acts on it and keeps it there.
    EXPECT_EQ(foco(), QStringLiteral("edtConteudo"));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(chaveAtual(lista), divergente);
    tecla(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(chaveAtual(lista), divergente);
    dialogos.answer(ui::IDYES); // "Deseja cancelar o registro selecionado?"
    tecla(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(estado(divergente).status, QStringLiteral("C"));
    EXPECT_EQ(estado(fixo).status, QStringLiteral("P"));
    EXPECT_EQ(chaveAtual(lista), divergente);
    EXPECT_EQ(dialogos.unanswered(), 0) << dialogos.lastText().toStdString();
}
