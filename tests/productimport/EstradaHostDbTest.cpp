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
