// The import list and detail windows on both backends, headless: the list's
// columns and search, a new import with its defaults, the delete guard on
// the stored status (also for an outdated list row), and the layout that
// only the detail window's own save writes.
#include "U_ImportacaoProduto.h"
#include "U_ImportacaoProdutoDetalhe.h"

#include "AcaoJanela.h"
#include "EstradaImportacao.h"
#include "TestDatabase.h"

#include <runtime/Library.h>

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>
#include <grid/DBEdit.h>
#include <grid/DBLookupComboBox.h>
#include <grid/TableView.h>
#include <C_PesquisaGlobal5.h>
#include <ui/CheckBox.h>
#include <ui/Guard.h>
#include <ui/Panel.h>
#include <ui/ProgressBar.h>
#include <ui/Keys.h>
#include <ui/Label.h>
#include <ui/Definition.h>
#include <ui/ComboBox.h>
#include <ui/Edit.h>
#include <ui/ScriptedDialogs.h>
#include <ui/SpeedButton.h>

#include <GeradorAmostras.h>
#include <U_Preview.h>

#include <QApplication>
#include <QTest>
#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zorva;
using zorva::testes::clica;
using zorva::testes::noModal;

namespace {

// Forwards each question to the test's dialogs and notes the cursor the
// user saw when it was asked.
struct Cursores : ui::DialogService {
    std::unique_ptr<ui::DialogService> anterior;
    QStringList vistos;
    ui::DialogAnswer ask(const ui::DialogRequest &r) override
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        vistos << r.text.left(24) + (cursor && cursor->shape() == Qt::WaitCursor ? QStringLiteral(" ampulheta") : QString());
        return anterior->ask(r);
    }
};

class JanelaImportacaoDbTest : public ::testing::Test {
protected:
    // The library loaded and attached to the host's connection, as the host
    // leaves it before it opens the list.
    testsupport::TestDatabase host;
    ui::ScriptedDialogs dialogos;
    ui::FormPtr<TF_ImportacaoProduto> lista;
    QTemporaryDir m_pasta;

    JanelaImportacaoDbTest()
    {
        runtime::libraryLoad();
        runtime::DBSync(0, 1, 0);
    }
    ~JanelaImportacaoDbTest() override
    {
        lista.reset();
        runtime::LibExit();
        runtime::libraryUnload();
    }
    static data::Database &db() { return data::Database::byAlias(QStringLiteral("Data_Base")); }

    void SetUp() override
    {
        // Import 71: pending, CSV, two document/series pairs; 72: imported;
        // 73: pending, 218 positions, no file.
        exec("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, USUARIO_CRIACAO, "
             "CODIGO_EMPRESA, CODIGO_FORNECEDOR, LAYOUT, STATUS) VALUES (71, '2026-12-01 10:00:00', 'ZORVA', 1, 101, 'CSV', 'P')");
        exec("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, USUARIO_CRIACAO, "
             "CODIGO_EMPRESA, CODIGO_FORNECEDOR, LAYOUT, STATUS, SEQUENCIAL_ROMANEIO) "
             "VALUES (72, '2026-12-01 10:00:00', 'ZORVA', 1, 101, '206', 'I', 9)");
        exec("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, USUARIO_CRIACAO, "
             "CODIGO_EMPRESA, CODIGO_FORNECEDOR, LAYOUT, STATUS) VALUES (73, '2026-12-01 10:00:00', 'ZORVA', 2, 102, '218', 'P')");
        exec("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
             "NOME_ARQUIVO) VALUES (711, 71, 'a.csv')");
        exec("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
             "NOME_ARQUIVO) VALUES (721, 72, 'b.txt')");
        exec("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, "
             "NUMERO_CAIXA, NUMERO_DOCUMENTO, SERIE, QUANTIDADE) VALUES (7111, 711, 'CX1', 123, 1, 1)");
        exec("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, "
             "NUMERO_CAIXA, NUMERO_DOCUMENTO, SERIE, QUANTIDADE) VALUES (7112, 711, 'CX2', 456, 2, 1)");
        exec("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, "
             "NUMERO_CAIXA, NUMERO_DOCUMENTO, SERIE, QUANTIDADE) VALUES (7211, 721, 'CX3', 789, 1, 1)");
        lista.reset(ui::Form::create<TF_ImportacaoProduto>());
        lista->Show();
        QApplication::processEvents();
    }

    void exec(const QString &sql)
    {
        data::Query q(db());
        q.setSql(sql);
        q.execSql();
    }
    QVariant scalar(const QString &sql)
    {
        data::Query q(db());
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }

    // A file of the 218-position layout whose one line is refused (too
    // short), in a folder of the test's own.
    QString arquivoCurto()
    {
        const QString arquivo = m_pasta.filePath(QStringLiteral("curto.txt"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write("x\r\n") != 3)
            ADD_FAILURE() << "cannot write " << arquivo.toStdString();
        return arquivo;
    }
    // Import 73's document and series given and the file named, ready for
    // "+" (as a user types them before adding a file of that layout).
    static void preparaCorrida(TF_ImportacaoProdutoDetalhe *detalhe, const QString &arquivo)
    {
        detalhe->MainTable->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(12);
        detalhe->MainTable->fieldByName(QStringLiteral("SERIE")).setValue(1);
        detalhe->edtCaminhoArquivo->setText(arquivo);
    }

    // Every status ticked, all companies.
    QList<int> localizaTudo()
    {
        lista->cmbEmpresa->setKeyValue(0);
        for (ui::CheckBox *box : {lista->ckbPendentes, lista->ckbImportado, lista->ckbDivergente, lista->ckbCancelados})
            box->setChecked(true);
        clica(lista->B_Localiza);
        return chaves();
    }
    QList<int> chaves() const
    {
        QList<int> resultado;
        data::Query &mainTable = *lista->MainTable;
        for (int row = 0; row < mainTable.recordCount(); ++row)
            resultado << mainTable.valueAt(row, mainTable.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).index()).toInt();
        return resultado;
    }
    void vaiPara(int id)
    {
        ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), id));
    }
};

} // namespace

TEST_F(JanelaImportacaoDbTest, ListIsEmptyUntilSearchedAndOffersEveryColumn)
{
    EXPECT_TRUE(lista->MainTable->isActive());
    EXPECT_TRUE(lista->MainTable->isEmpty());
    ASSERT_EQ(lista->cmbCampo->count(), 12);
    EXPECT_EQ(lista->cmbCampo->text(), QStringLiteral("Documento"));
    EXPECT_EQ(lista->cmbCampo->itemText(11), QStringLiteral("STATUS"));
    EXPECT_EQ(lista->cmbOperador->text(), QStringLiteral("Contendo"));
    EXPECT_EQ(lista->B_Filtro->caption(), QStringLiteral("&Cancelar"));
    EXPECT_FALSE(lista->B_Print->isVisible());

    EXPECT_EQ(localizaTudo(), (QList<int>{71, 71, 72, 73}));
    // The second "Descrição" is the supplier's name.
    lista->cmbCampo->setItemIndex(6);
    lista->edtConteudo->setText(QStringLiteral("rio claro"));
    clica(lista->B_Localiza);
    EXPECT_EQ(chaves(), (QList<int>{73}));
}

TEST_F(JanelaImportacaoDbTest, NewImportIsStoredWithItsDefaults)
{
    localizaTudo();
    lista->cmbEmpresa->setKeyValue(2);
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    QString situacaoInicial;
    noModal([&] {
        situacaoInicial = detalhe->B_Importar->caption();
        detalhe->MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(101);
        detalhe->edtFornecedorExit(detalhe->edtFornecedor);
        clica(detalhe->B_Grava);
    });
    clica(lista->B_Novo);
    EXPECT_EQ(situacaoInicial, QStringLiteral("&Importar"));
    EXPECT_EQ(dialogos.unanswered(), 0);

    const qlonglong id = lista->MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
    data::Query q(db());
    q.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS, LAYOUT, USUARIO_CRIACAO, DATA_CRIACAO "
                            "FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = %1").arg(id));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).asInteger(), 101);
    EXPECT_EQ(q.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("P"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("LAYOUT")).asString(), QStringLiteral("206"));
    EXPECT_FALSE(q.fieldByName(QStringLiteral("USUARIO_CRIACAO")).asString().isEmpty());
    EXPECT_FALSE(q.fieldByName(QStringLiteral("DATA_CRIACAO")).isNull());
    EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString(),
              QStringLiteral("Cooperativa Agroindustrial Campo Aberto"));
}

TEST_F(JanelaImportacaoDbTest, DeleteOnlyPendingOrDivergentWithItsFilesAndItems)
{
    const QString recusa = QStringLiteral("ATENÇÃO! A Exclusão poderá ser feita somente para registros \"Pendentes\" e "
                                          "\"Divergentes\". Por favor verifique.");
    localizaTudo();
    vaiPara(72);
    dialogos.answer(ui::IDYES); // "Deseja excluir registro?"
    dialogos.answer(ui::IDOK);  // the refusal
    clica(lista->B_Exclui);
    EXPECT_EQ(dialogos.lastText(), recusa);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 72").toInt(), 1);
    EXPECT_EQ(chaves(), (QList<int>{71, 71, 72, 73}));

    vaiPara(71);
    dialogos.answer(ui::IDYES);
    clica(lista->B_Exclui);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 71").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 71").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = 711").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM").toInt(), 1);
    EXPECT_EQ(chaves(), (QList<int>{72, 73})); // both rows of import 71 left the list
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(JanelaImportacaoDbTest, AnOutdatedRowCannotDeleteAnImportedImport)
{
    localizaTudo();
    // Another row of the import (or another user) turned it imported.
    exec("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'I' WHERE ID_IMPORTACAO_PRODUTO = 71");
    vaiPara(71);
    EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("P"));
    dialogos.answer(ui::IDYES);
    dialogos.answer(ui::IDOK);
    clica(lista->B_Exclui);
    EXPECT_TRUE(dialogos.lastText().startsWith(QStringLiteral("ATENÇÃO! A Exclusão")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 71").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = 711").toInt(), 2);
    EXPECT_EQ(chaves(), (QList<int>{71, 71, 72, 73}));
}

TEST_F(JanelaImportacaoDbTest, DetailControlsFollowTheStoredImport)
{
    localizaTudo();
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    struct Visto {
        QString importar;
        bool grava = false, empresaSomenteLeitura = false, buscaEmpresa = false, adiciona = false;
        int layout = -1;
        bool documentoSomenteLeitura = false;
    };
    auto abre = [&](int id) {
        Visto visto;
        vaiPara(id);
        noModal([&] {
            visto = {detalhe->B_Importar->caption(), detalhe->B_Grava->isEnabled(), detalhe->edtEmpresa->isReadOnly(),
                     detalhe->btnEmpresa->isEnabled(), detalhe->btnAdicionaArquivo->isEnabled(), detalhe->indiceLayout(),
                     detalhe->edtDocumento->isReadOnly()};
            clica(detalhe->B_Sair);
        });
        clica(lista->B_Altera);
        return visto;
    };
    const Visto pendenteComItens = abre(71);
    EXPECT_EQ(pendenteComItens.importar, QStringLiteral("&Importar"));
    EXPECT_TRUE(pendenteComItens.grava);
    EXPECT_TRUE(pendenteComItens.empresaSomenteLeitura);
    EXPECT_FALSE(pendenteComItens.buscaEmpresa);
    EXPECT_TRUE(pendenteComItens.adiciona);
    EXPECT_EQ(pendenteComItens.layout, 1);
    EXPECT_FALSE(pendenteComItens.documentoSomenteLeitura);

    const Visto importado = abre(72);
    EXPECT_EQ(importado.importar, QStringLiteral("&Desfaz Importação"));
    EXPECT_FALSE(importado.grava);
    EXPECT_FALSE(importado.adiciona);
    EXPECT_EQ(importado.layout, 0);
    EXPECT_TRUE(importado.documentoSomenteLeitura);

    const Visto pendenteSemItens = abre(73);
    EXPECT_FALSE(pendenteSemItens.empresaSomenteLeitura);
    EXPECT_TRUE(pendenteSemItens.buscaEmpresa);
    EXPECT_EQ(pendenteSemItens.layout, 2);
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(JanelaImportacaoDbTest, CancellingFromTheListKeepsTheStoredLayout)
{
    localizaTudo();
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    // The detail window last showed a CSV import.
    vaiPara(71);
    noModal([&] { clica(detalhe->B_Sair); });
    clica(lista->B_Altera);
    ASSERT_EQ(detalhe->indiceLayout(), 1);

    vaiPara(73);
    dialogos.answer(ui::IDYES); // "Deseja cancelar o registro selecionado?"
    clica(lista->B_Filtro);
    EXPECT_EQ(scalar("SELECT STATUS FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 73").toString(), QStringLiteral("C"));
    EXPECT_EQ(scalar("SELECT LAYOUT FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 73").toString(), QStringLiteral("218"));
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(JanelaImportacaoDbTest, EveryRowOfAnImportShowsWhatTheDetailWindowLeftStored)
{
    localizaTudo();
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    vaiPara(71);
    noModal([&] {
        // A command of the detail window committed a new status meanwhile.
        exec("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'I', SEQUENCIAL_ROMANEIO = 5 WHERE ID_IMPORTACAO_PRODUTO = 71");
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    data::Query &mainTable = *lista->MainTable;
    const int status = mainTable.fieldByName(QStringLiteral("STATUS")).index();
    const QList<int> linhas = chaves();
    for (int row = 0; row < linhas.size(); ++row) {
        if (linhas.at(row) == 71) {
            EXPECT_EQ(mainTable.valueAt(row, status).toString(), QStringLiteral("I")) << row;
        }
    }
    EXPECT_FALSE(mainTable.updatesPending());
    EXPECT_EQ(dialogos.unanswered(), 0);
}

namespace {

// Closes every preview window the road opens (the inconsistency report).
class FechaPreviews {
public:
    FechaPreviews()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *preview = dynamic_cast<TF_Preview *>(QApplication::activeModalWidget())) {
                ++m_vistos;
                preview->Close();
            }
        });
        m_timer.start();
    }
    int vistos() const { return m_vistos; }

private:
    QTimer m_timer;
    int m_vistos = 0;
};

} // namespace

TEST_F(JanelaImportacaoDbTest, TheDetailWindowRunsTheImportRoad)
{
    using samplegen::GeradorAmostras;
    QTemporaryDir pasta;
    auto grava = [&](const char *nome, const GeradorAmostras::Opcoes &opcoes) {
        const QString caminho = pasta.filePath(QLatin1String(nome));
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes), {}));
        return caminho;
    };
    GeradorAmostras::Opcoes valido;
    valido.linhas = 5;
    GeradorAmostras::Opcoes defeituoso = valido;
    defeituoso.primeiraCaixa = 2000000001;
    defeituoso.defeitos = {{GeradorAmostras::Defeito::SemCaixa, 3}};
    const QString arquivoValido = grava("valido.txt", valido);
    const QString arquivoDefeituoso = grava("defeituoso.txt", defeituoso);

    localizaTudo();
    lista->cmbEmpresa->setKeyValue(1);
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    FechaPreviews previews;
    struct Passo {
        QString situacao, importar;
        int itens = 0;
        bool empresaSomenteLeitura = false;
    };
    QList<Passo> passos;
    auto anota = [&] {
        passos.append({detalhe->MainTable->fieldByName(QStringLiteral("STATUS")).asString(), detalhe->B_Importar->caption(),
                       detalhe->Q_ItensImportados->recordCount(), detalhe->edtEmpresa->isReadOnly()});
    };
    noModal([&] {
        detalhe->MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(101);
        detalhe->edtFornecedorExit(detalhe->edtFornecedor);
        // A faulty file is refused whole: the import turns divergent.
        detalhe->edtCaminhoArquivo->setText(arquivoDefeituoso);
        dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
        dialogos.answer(ui::IDOK);  // the run's "Erro"
        clica(detalhe->btnAdicionaArquivo);
        anota();
        // A valid one is stored; the import stays divergent.
        detalhe->edtCaminhoArquivo->setText(arquivoValido);
        dialogos.answer(ui::IDYES);
        clica(detalhe->btnAdicionaArquivo);
        anota();
        clica(detalhe->B_Importar); // the load list
        anota();
        clica(detalhe->B_Importar); // and back
        anota();
        clica(detalhe->B_Grava);
    });
    clica(lista->B_Novo);

    ASSERT_EQ(passos.size(), 4);
    EXPECT_EQ(passos[0].situacao, QStringLiteral("D"));
    EXPECT_EQ(passos[0].itens, 0);
    EXPECT_FALSE(passos[0].empresaSomenteLeitura);
    EXPECT_EQ(passos[1].situacao, QStringLiteral("D"));
    EXPECT_EQ(passos[1].itens, 5);
    EXPECT_TRUE(passos[1].empresaSomenteLeitura);
    EXPECT_EQ(passos[2].situacao, QStringLiteral("I"));
    EXPECT_EQ(passos[2].importar, QStringLiteral("&Desfaz Importação"));
    EXPECT_EQ(passos[3].situacao, QStringLiteral("P"));
    EXPECT_EQ(passos[3].importar, QStringLiteral("&Importar"));
    EXPECT_EQ(previews.vistos(), 1);

    const qlonglong id = lista->MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATUS FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = %1").arg(id)).toString(),
              QStringLiteral("P"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZORVA_VEN.IMPORTACAO_PRODUTO "
                                       "WHERE ID_IMPORTACAO_PRODUTO = %1").arg(id)).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I "
                                    "INNER JOIN ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A "
                                    "ON A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO "
                                    "WHERE A.ID_IMPORTACAO_PRODUTO = %1").arg(id)).toInt(), 5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO").toInt(), 0);
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(JanelaImportacaoDbTest, CompanyAndSupplierCodesAreChecked)
{
    exec("INSERT INTO ZORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Empresa Sem Permissao')");
    localizaTudo();
    vaiPara(73);
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    QStringList mensagens;
    QVariant empresa, nomeEmpresa, nomeFornecedor;
    noModal([&] {
        data::Query &linha = *detalhe->MainTable;
        auto verifica = [&](const char *campo, const QVariant &valor, bool empresaCampo) {
            linha.fieldByName(QLatin1String(campo)).setValue(valor);
            dialogos.answer(ui::IDOK);
            // As the field's exit runs it (a refusal ends it quietly).
            ui::runGuarded(detalhe, [&] {
                if (empresaCampo)
                    detalhe->edtEmpresaExit(detalhe->edtEmpresa);
                else
                    detalhe->edtFornecedorExit(detalhe->edtFornecedor);
            });
        };
        verifica("CODIGO_EMPRESA", 3, true); // not a company the user may work with
        mensagens << dialogos.lastText();
        verifica("CODIGO_EMPRESA", 0, true); // empties code and name
        empresa = linha.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
        nomeEmpresa = linha.fieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).value();
        verifica("CODIGO_FORNECEDOR", 999, false);
        mensagens << dialogos.lastText();
        verifica("CODIGO_FORNECEDOR", 101, false);
        nomeFornecedor = linha.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).value();
        dialogos.clear();
        dialogos.answer(ui::IDNO); // "Dados alterados. Deseja gravar o registro?"
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique."),
                                      QStringLiteral("ATENÇÃO! Fornecedor não localizado. Por favor verifique.")}));
    EXPECT_TRUE(empresa.isNull());
    EXPECT_TRUE(nomeEmpresa.isNull());
    EXPECT_EQ(nomeFornecedor.toString(), QStringLiteral("Cooperativa Agroindustrial Campo Aberto"));
    // Nothing was saved.
    EXPECT_EQ(scalar("SELECT CODIGO_EMPRESA FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 73").toInt(), 2);
}

TEST_F(JanelaImportacaoDbTest, StoredDefinitionsMatchTheirClasses)
{
    const QStringList modulo{QStringLiteral("DataModule_Library.siLangDispatcher_Main")};
    EXPECT_EQ(ui::checkDefinition(QStringLiteral("TF_ImportacaoProduto"), &TF_ImportacaoProduto::staticClass(), modulo),
              QStringList());
    EXPECT_EQ(ui::checkDefinition(QStringLiteral("TF_ImportacaoProdutoDetalhe"),
                                  &TF_ImportacaoProdutoDetalhe::staticClass(), modulo),
              QStringList());
    // The layout box takes one of its entries only.
    EXPECT_FALSE(lista->detalhe()->cmbPadraoLayout->isEditable());
}

TEST_F(JanelaImportacaoDbTest, F3SearchesTheCompanyOnlyWhileItMayChange)
{
    exec("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO SET CODIGO_EMPRESA = 1 WHERE ID_IMPORTACAO_PRODUTO = 73");
    localizaTudo();
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    // Whatever search dialog opens: search "vale" by name; the one company
    // found is taken at once.
    int pesquisas = 0;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *dialogo = dynamic_cast<TF_PesquisaGlobal5 *>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isModal())
            return;
        ++pesquisas;
        dialogo->Word_Search->setText(QStringLiteral("vale"));
        clica(dialogo->B_Localiza);
    });
    vigia.start();
    auto f3 = [&](int id) {
        QVariant empresa, nome;
        vaiPara(id);
        noModal([&] {
            int tecla = ui::VK_F3;
            detalhe->edtEmpresaKeyDown(detalhe->edtEmpresa, tecla, Qt::NoModifier);
            empresa = detalhe->MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
            nome = detalhe->MainTable->fieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).value();
            dialogos.answer(ui::IDNO); // leave without saving
            clica(detalhe->B_Sair);
        });
        clica(lista->B_Altera);
        return std::make_pair(empresa.toInt(), nome.toString());
    };
    // An import without files: the search runs and fills company and name.
    EXPECT_EQ(f3(73), std::make_pair(2, QStringLiteral("Distribuidora de Alimentos Vale Verde Ltda")));
    EXPECT_EQ(pesquisas, 1);
    dialogos.clear();
    // With items the company may not change: nothing opens.
    EXPECT_EQ(f3(71).first, 1);
    EXPECT_EQ(pesquisas, 1);
}

TEST_F(JanelaImportacaoDbTest, RowsAreColouredByStatusAndTheSelectedOneStandsOut)
{
    exec("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'D' WHERE ID_IMPORTACAO_PRODUTO = 73");
    localizaTudo();
    vaiPara(72);
    grid::TableView *grade = lista->cxGridPrincipalDBTableView;
    const QList<int> linhas = chaves();
    for (int row = 0; row < linhas.size(); ++row) {
        const grid::CustomDrawCell celula = grade->cellStyle(row, 1);
        if (linhas[row] == 72) {
            EXPECT_EQ(celula.textColor, QColor(Qt::white));
            EXPECT_EQ(celula.brushColor, QColor(10, 36, 106));
        } else {
            EXPECT_EQ(celula.textColor, linhas[row] == 71 ? QColor(Qt::black) : QColor(128, 0, 128)) << row;
        }
    }
}

TEST_F(JanelaImportacaoDbTest, NovoInTheDetailWindowSavesAndStartsAnother)
{
    localizaTudo();
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    QVariant documentoDoNovo;
    int layoutDoNovo = -1;
    noModal([&] {
        data::Query &linha = *detalhe->MainTable;
        linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(101);
        detalhe->cmbPadraoLayout->setItemIndex(1); // CSV
        linha.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(555);
        dialogos.answer(ui::IDOK); // the document goes with the next file
        clica(detalhe->B_Novo);
        documentoDoNovo = linha.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).value();
        layoutDoNovo = detalhe->indiceLayout();
        linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(102);
        clica(detalhe->B_Grava);
    });
    clica(lista->B_Novo);
    EXPECT_TRUE(documentoDoNovo.isNull());
    EXPECT_EQ(layoutDoNovo, 0);
    ASSERT_EQ(dialogos.requests().size(), 1);
    EXPECT_TRUE(dialogos.requests().first().text.contains(QStringLiteral("antes de Importar")))
        << dialogos.requests().first().text.toStdString();
    data::Query q(db());
    q.setSql(QStringLiteral("SELECT CODIGO_FORNECEDOR, LAYOUT FROM ZORVA_VEN.IMPORTACAO_PRODUTO "
                            "WHERE ID_IMPORTACAO_PRODUTO NOT IN (71, 72, 73) ORDER BY ID_IMPORTACAO_PRODUTO"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("LAYOUT")).asString(), QStringLiteral("CSV"));
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).asInteger(), 102);
    EXPECT_EQ(q.fieldByName(QStringLiteral("LAYOUT")).asString(), QStringLiteral("206"));
    EXPECT_EQ(dialogos.unanswered(), 0);
}

// Another user generated the import while this window showed it pending: its
// save fails, saying so, instead of turning I back, and the window then shows
// the import as stored.
TEST_F(JanelaImportacaoDbTest, ASaveAfterAnotherSessionsChangeFailsAndShowsTheStoredImport)
{
    localizaTudo();
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    vaiPara(71);
    QString erro, importar;
    bool grava = true;
    noModal([&] {
        exec("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'I', SEQUENCIAL_ROMANEIO = 5 WHERE ID_IMPORTACAO_PRODUTO = 71");
        try {
            detalhe->B_Grava->click();
        } catch (const data::StaleRecordError &e) {
            erro = e.message();
        }
        importar = detalhe->B_Importar->caption();
        grava = detalhe->B_Grava->isEnabled();
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    EXPECT_TRUE(erro.contains(QStringLiteral("alterado ou excluído por outro usuário"))) << erro.toStdString();
    EXPECT_EQ(importar, QStringLiteral("&Desfaz Importação"));
    EXPECT_FALSE(grava);
    EXPECT_EQ(scalar("SELECT STATUS FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 71").toString(), QStringLiteral("I"));
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_ROMANEIO FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 71").toInt(), 5);
    EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("I"));
    EXPECT_EQ(dialogos.unanswered(), 0);
}

TEST_F(JanelaImportacaoDbTest, ASupplierPickedWithF3ReplacesTheTypedCode)
{
    localizaTudo();
    vaiPara(73);
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *dialogo = dynamic_cast<TF_PesquisaGlobal5 *>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isModal())
            return;
        dialogo->Word_Search->setText(QStringLiteral("campo aberto"));
        clica(dialogo->B_Localiza);
    });
    vigia.start();
    QString mostrado;
    QVariant codigo, nome;
    noModal([&] {
        QApplication::setActiveWindow(detalhe);
        detalhe->edtFornecedor->setFocus();
        QTest::keyClicks(detalhe->edtFornecedor, QStringLiteral("9"));
        QTest::keyClick(detalhe->edtFornecedor, Qt::Key_F3);
        mostrado = detalhe->edtFornecedor->text();
        // Leaving the box stores what it shows and checks it.
        detalhe->edtSerie->setFocus();
        QApplication::processEvents();
        codigo = detalhe->MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value();
        nome = detalhe->MainTable->fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).value();
        dialogos.answer(ui::IDNO); // leave without saving
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    EXPECT_EQ(mostrado, QStringLiteral("101"));
    EXPECT_EQ(codigo.toInt(), 101);
    EXPECT_EQ(nome.toString(), QStringLiteral("Cooperativa Agroindustrial Campo Aberto"));
    ASSERT_EQ(dialogos.requests().size(), 1) << dialogos.lastText().toStdString(); // only the leave question
}

// A supplier code that names nothing keeps the user in its field; Esc
// brings back the stored supplier without a second report, and the window
// is then left as if nothing had been typed.
TEST_F(JanelaImportacaoDbTest, EscBringsBackTheStoredSupplierAfterAnUnknownCode)
{
    localizaTudo();
    vaiPara(73); // supplier 102
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    QString focoAposTab, aposEsc, nomeAposEsc;
    bool abertaAposEsc = false;
    noModal([&] {
        QApplication::setActiveWindow(detalhe);
        detalhe->edtFornecedor->setFocus();
        detalhe->edtFornecedor->selectAll();
        QTest::keyClicks(detalhe->edtFornecedor, QStringLiteral("999"));
        dialogos.answer(ui::IDOK); // "ATENÇÃO! Fornecedor não localizado. ..."
        QTest::keyClick(detalhe->edtFornecedor, Qt::Key_Tab);
        focoAposTab = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::keyClick(detalhe->edtFornecedor, Qt::Key_Escape);
        aposEsc = detalhe->edtFornecedor->text();
        nomeAposEsc = detalhe->MainTable->fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString();
        abertaAposEsc = detalhe->isVisible();
        QTest::keyClick(detalhe->edtFornecedor, Qt::Key_Escape); // leaves: nothing to ask
        testes::fechaSeFicou(detalhe, dialogos);
    });
    clica(lista->B_Altera);
    EXPECT_EQ(focoAposTab, QStringLiteral("edtFornecedor"));
    EXPECT_EQ(aposEsc, QStringLiteral("102"));
    EXPECT_FALSE(nomeAposEsc.isEmpty());
    EXPECT_TRUE(abertaAposEsc);
    EXPECT_FALSE(detalhe->isVisible());
    ASSERT_EQ(dialogos.requests().size(), 1) << dialogos.lastText().toStdString();
    EXPECT_EQ(dialogos.requests().first().text, QStringLiteral("ATENÇÃO! Fornecedor não localizado. Por favor verifique."));
    EXPECT_EQ(dialogos.unanswered(), 0);
    EXPECT_EQ(scalar("SELECT CODIGO_FORNECEDOR FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 73").toInt(), 102);
}

// A save right after a code that names nothing, the field not left (Alt+G,
// Alt+N, "+", which stores the import before its first file, or Alt+S,
// whose question could save), runs the field's exit check first: its
// report, once, keeps the user in the field with the code, and nothing is
// stored; Esc then brings back the stored code and the window is left as
// if nothing had been typed. (No table holds a key to the companies or the
// suppliers: the check is what keeps such a code out.)
TEST_F(JanelaImportacaoDbTest, ASaveAfterAnUnknownCodeIsRefusedByTheFieldsCheck)
{
    enum class Passo { AltG, AltN, Mais, AltS };
    const struct {
        const char *nome;
        int id; // 0: a new import
        const char *campo;
        Passo passo;
        const char *mensagem;
    } casos[] = {
        {"supplier, Alt+G", 73, "edtFornecedor", Passo::AltG, "ATENÇÃO! Fornecedor não localizado. Por favor verifique."},
        {"supplier, Alt+N", 73, "edtFornecedor", Passo::AltN, "ATENÇÃO! Fornecedor não localizado. Por favor verifique."},
        {"supplier, +", 73, "edtFornecedor", Passo::Mais, "ATENÇÃO! Fornecedor não localizado. Por favor verifique."},
        {"supplier, Alt+S", 73, "edtFornecedor", Passo::AltS, "ATENÇÃO! Fornecedor não localizado. Por favor verifique."},
        {"company, Alt+G", 73, "edtEmpresa", Passo::AltG, "ATENÇÃO! Empresa não localizada. Por favor verifique."},
        {"a new import's supplier, Alt+G", 0, "edtFornecedor", Passo::AltG,
         "ATENÇÃO! Fornecedor não localizado. Por favor verifique."},
    };
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos.clear();
        localizaTudo();
        lista->cmbEmpresa->setKeyValue(1);
        QString focoAposPasso, textoAposPasso;
        bool abertaAposPasso = false;
        noModal([&] {
            QApplication::setActiveWindow(detalhe);
            auto *edit = detalhe->findChild<grid::DBEdit *>(QLatin1String(caso.campo));
            ASSERT_TRUE(edit);
            const QString armazenado = edit->text();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("999"));
            dialogos.answer(ui::IDOK); // the field's report
            switch (caso.passo) {
            case Passo::AltG: testes::tecla(Qt::Key_G, Qt::AltModifier); break;
            case Passo::AltN: testes::tecla(Qt::Key_N, Qt::AltModifier); break;
            case Passo::Mais: clica(detalhe->btnAdicionaArquivo); break;
            case Passo::AltS: testes::tecla(Qt::Key_S, Qt::AltModifier); break;
            }
            // Once the report came (leaving asks after the step is over).
            testes::depoisDePerguntas(detalhe, dialogos, 1, [&, edit, armazenado] {
                abertaAposPasso = detalhe->isVisible();
                focoAposPasso = testes::foco();
                textoAposPasso = edit->text();
                testes::tecla(Qt::Key_Escape);
                EXPECT_EQ(edit->text(), armazenado);
                if (caso.id == 0)
                    dialogos.answer(ui::IDNO); // "Dados alterados. Deseja gravar o registro?"
                testes::tecla(Qt::Key_Escape);
                testes::fechaSeFicou(detalhe, dialogos);
            });
        });
        if (caso.id == 0) {
            clica(lista->B_Novo);
        } else {
            vaiPara(caso.id);
            clica(lista->B_Altera);
        }
        QApplication::processEvents(); // the last step's watch, before the next case opens the window
        EXPECT_TRUE(abertaAposPasso);
        EXPECT_EQ(focoAposPasso, QLatin1String(caso.campo));
        EXPECT_EQ(textoAposPasso, QStringLiteral("999"));
        EXPECT_FALSE(detalhe->isVisible());
        // A new import is left as any unsaved one is.
        ASSERT_EQ(dialogos.requests().size(), caso.id == 0 ? 2 : 1) << dialogos.lastText().toStdString();
        EXPECT_EQ(dialogos.requests().first().text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(dialogos.requests().first().type, ui::MsgType::Error);
        EXPECT_EQ(dialogos.unanswered(), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO").toInt(), 3);
        EXPECT_EQ(scalar("SELECT CODIGO_EMPRESA * 1000 + CODIGO_FORNECEDOR FROM ZORVA_VEN.IMPORTACAO_PRODUTO "
                         "WHERE ID_IMPORTACAO_PRODUTO = 73").toInt(), 2102);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 73").toInt(), 0);
    }
}

TEST_F(JanelaImportacaoDbTest, ADocumentThatIsNoNumberKeepsItsTextAndItsError)
{
    localizaTudo();
    vaiPara(73); // 218 positions: document and series are typed
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("a.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\r\n");
    }
    QStringList textos;
    noModal([&] {
        QApplication::setActiveWindow(detalhe);
        detalhe->edtDocumento->setFocus();
        QTest::keyClicks(detalhe->edtDocumento, QStringLiteral("12A"));
        // "+" takes no focus: the typed text is still pending at each try.
        for (int vez = 0; vez < 2; ++vez) {
            detalhe->edtCaminhoArquivo->setText(arquivo);
            dialogos.answer(ui::IDOK);
            clica(detalhe->btnAdicionaArquivo);
            textos << detalhe->edtDocumento->text();
        }
        detalhe->edtDocumento->clear();
        QTest::keyClicks(detalhe->edtDocumento, QStringLiteral("12"));
        dialogos.answer(ui::IDNO); // leave without saving
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    EXPECT_EQ(textos, (QStringList{QStringLiteral("12A"), QStringLiteral("12A")}));
    ASSERT_EQ(dialogos.requests().size(), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dialogos.requests().at(i).text,
                  QStringLiteral("Falha ao importar o arquivo.\r'12A' não é um valor numérico válido"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = 73").toInt(), 0);
}

// A "Documento" its field refuses keeps the user there: the focus comes back
// with the text selected, Esc brings back the stored number, and leaving
// asks about the unsaved data once and can drop it.
TEST_F(JanelaImportacaoDbTest, ARefusedDocumentKeepsItsFieldEscUndoesItAndLeavingAsksOnce)
{
    QStringList erros;
    const ui::ExceptionHandler anterior =
        ui::setExceptionHandler([&erros](QObject *, const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    localizaTudo();
    vaiPara(73); // 218 positions: document and series are typed
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    QString focoAposTab, selecionado, aposEsc;
    bool abertaAposEsc = false;
    noModal([&] {
        QApplication::setActiveWindow(detalhe);
        detalhe->MainTable->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(55);
        detalhe->edtDocumento->setFocus();
        detalhe->edtDocumento->clear();
        QTest::keyClicks(detalhe->edtDocumento, QStringLiteral("12A"));
        QTest::keyClick(detalhe->edtDocumento, Qt::Key_Tab);
        focoAposTab = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        selecionado = detalhe->edtDocumento->selectedText();
        QTest::keyClick(detalhe->edtDocumento, Qt::Key_Escape);
        aposEsc = detalhe->edtDocumento->text();
        abertaAposEsc = detalhe->isVisible();
        QTest::keyClicks(detalhe->edtDocumento, QStringLiteral("9X"));
        dialogos.answer(ui::IDNO); // "Dados alterados. Deseja gravar o registro?"
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    ui::setExceptionHandler(anterior);
    EXPECT_EQ(focoAposTab, QStringLiteral("edtDocumento"));
    EXPECT_EQ(selecionado, QStringLiteral("12A"));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.first(), QStringLiteral("'12A' não é um valor numérico válido"));
    EXPECT_EQ(aposEsc, QStringLiteral("55"));
    EXPECT_TRUE(abertaAposEsc);
    EXPECT_FALSE(detalhe->isVisible());
    ASSERT_EQ(dialogos.requests().size(), 1);
    EXPECT_EQ(dialogos.requests().first().text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(dialogos.unanswered(), 0);
    EXPECT_TRUE(scalar("SELECT NUMERO_DOCUMENTO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I, ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A "
                       "WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO AND A.ID_IMPORTACAO_PRODUTO = 73")
                    .isNull());
}

TEST_F(JanelaImportacaoDbTest, TabFollowsTheHeaderColumnsTopDown)
{
    localizaTudo();
    vaiPara(73);
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    QStringList ordem;
    noModal([&] {
        QApplication::setActiveWindow(detalhe);
        detalhe->edtEmpresa->setFocus();
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ordem << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        dialogos.answer(ui::IDNO);
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    EXPECT_EQ(ordem, (QStringList{"edtFornecedor", "edtCaminhoArquivo", "cmbPadraoLayout", "edtDocumento", "edtSerie"}));
}

// The file run shows the hourglass, also over its own messages; the
// question before it and the window after it show the usual cursor.
TEST_F(JanelaImportacaoDbTest, TheFileRunShowsTheHourglass)
{
    auto servico = std::make_unique<Cursores>();
    Cursores *cursores = servico.get();
    cursores->anterior = ui::setDialogService(std::move(servico));

    localizaTudo();
    vaiPara(73); // 218 positions: a line of one character is refused
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    const QString arquivo = arquivoCurto();
    bool ampulhetaDepois = true;
    noModal([&] {
        preparaCorrida(detalhe, arquivo);
        dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
        dialogos.answer(ui::IDOK);  // the run's message
        clica(detalhe->btnAdicionaArquivo);
        ampulhetaDepois = QGuiApplication::overrideCursor() != nullptr;
        dialogos.answer(ui::IDYES); // leave without the typed document and series
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    const QStringList vistos = cursores->vistos;
    ui::setDialogService(std::move(cursores->anterior));
    // The question, the run's refusal of the line, then leaving's question
    // about the typed document and series that no item took.
    ASSERT_EQ(vistos.size(), 3) << vistos.join(u'\n').toStdString();
    EXPECT_EQ(vistos.at(0), QStringLiteral("Deseja importar o arquiv"));
    EXPECT_TRUE(vistos.at(1).endsWith(QStringLiteral(" ampulheta"))) << vistos.at(1).toStdString();
    EXPECT_EQ(vistos.at(2), QStringLiteral("ATENÇÃO! Os campos \"Docu"));
    EXPECT_FALSE(ampulhetaDepois);
}

// "Importar" on a big import takes seconds: it shows the hourglass, also
// over its own messages, and the usual cursor after it.
TEST_F(JanelaImportacaoDbTest, ImportarShowsTheHourglass)
{
    auto servico = std::make_unique<Cursores>();
    Cursores *cursores = servico.get();
    cursores->anterior = ui::setDialogService(std::move(servico));

    localizaTudo();
    vaiPara(71);
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    bool ampulhetaDepois = true;
    noModal([&] {
        // Another user cancelled it meanwhile: the generation refuses, saying so.
        exec("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'C' WHERE ID_IMPORTACAO_PRODUTO = 71");
        dialogos.answer(ui::IDOK);
        clica(detalhe->B_Importar);
        ampulhetaDepois = QGuiApplication::overrideCursor() != nullptr;
        testes::sai(detalhe, dialogos);
    });
    clica(lista->B_Altera);
    const QStringList vistos = cursores->vistos;
    ui::setDialogService(std::move(cursores->anterior));
    ASSERT_FALSE(vistos.isEmpty());
    EXPECT_TRUE(vistos.first().endsWith(QStringLiteral(" ampulheta"))) << vistos.join(u'\n').toStdString();
    EXPECT_FALSE(ampulhetaDepois);
}

// The progress of one import's file run is not shown when the next import
// opens: the panel comes back with that import's own first run.
TEST_F(JanelaImportacaoDbTest, TheNextImportOpensWithoutTheLastRunsProgress)
{
    localizaTudo();
    vaiPara(73); // 218 positions: a line of one character is refused
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    const QString arquivo = arquivoCurto();
    bool painelAposCorrida = false;
    noModal([&] {
        preparaCorrida(detalhe, arquivo);
        dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
        dialogos.answer(ui::IDOK);  // the run's message
        clica(detalhe->btnAdicionaArquivo);
        painelAposCorrida = detalhe->pnlProcessoImportacao->isVisible() && detalhe->ProgressBar->value() > 0;
        dialogos.answer(ui::IDYES); // leave without the typed document and series
        testes::sai(detalhe, dialogos);
    });
    clica(lista->B_Altera);
    bool painelNaProxima = true;
    int barra = -1;
    vaiPara(72);
    noModal([&] {
        painelNaProxima = detalhe->pnlProcessoImportacao->isVisible();
        barra = detalhe->ProgressBar->value();
        testes::sai(detalhe, dialogos);
    });
    clica(lista->B_Altera);
    EXPECT_TRUE(painelAposCorrida);
    EXPECT_FALSE(painelNaProxima);
    EXPECT_EQ(barra, detalhe->ProgressBar->minimum());
}

// "Importação do Arquivo Concluída!" tells of the last file run while its
// work stands: removing the last file or taking the load list back (to
// pending) clears it; generating the load list leaves it.
TEST_F(JanelaImportacaoDbTest, TheStatusLineForgetsARunWhoseWorkIsTakenBack)
{
    using samplegen::GeradorAmostras;
    GeradorAmostras::Opcoes opcoes;
    opcoes.linhas = 3;
    const QString arquivo = m_pasta.filePath(QStringLiteral("valido.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes), {}));
    }
    // The file to remove is the one the search dialog lists.
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (auto *escolha = dynamic_cast<TF_PesquisaGlobal5 *>(QApplication::activeModalWidget()); escolha && escolha->isModal())
            clica(escolha->B_OK);
    });
    vigia.start();
    localizaTudo();
    lista->cmbEmpresa->setKeyValue(1);
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    QStringList linhas;
    noModal([&] {
        detalhe->MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(101);
        detalhe->edtFornecedorExit(detalhe->edtFornecedor);
        auto adiciona = [&] {
            detalhe->edtCaminhoArquivo->setText(arquivo);
            dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
            clica(detalhe->btnAdicionaArquivo);
            linhas << detalhe->lblStatusImportacao->caption();
        };
        adiciona();
        dialogos.answer(ui::IDYES); // "Deseja remover o arquivo selecionado?"
        clica(detalhe->btnRemoveArquivo);
        linhas << detalhe->lblStatusImportacao->caption() + QString::number(detalhe->Q_ItensImportados->recordCount());
        adiciona();
        clica(detalhe->B_Importar);
        linhas << detalhe->lblStatusImportacao->caption();
        clica(detalhe->B_Importar); // "&Desfaz Importação"
        linhas << detalhe->lblStatusImportacao->caption() + detalhe->MainTable->fieldByName(QStringLiteral("STATUS")).asString();
        testes::sai(detalhe, dialogos);
    });
    clica(lista->B_Novo);
    const QString concluida = QStringLiteral("Importação do Arquivo Concluída!");
    EXPECT_EQ(linhas, (QStringList{concluida, QStringLiteral("0"), concluida, concluida, QStringLiteral("P")}));
    EXPECT_EQ(dialogos.unanswered(), 0) << dialogos.lastText().toStdString();
}

// "Documento" and "Série" are no columns of the header: a save of an import
// that takes them from the window and has no file yet says that they go
// with the items (the next file's, or the CSV import's at "Importar"), and
// reopened the import shows them empty.
TEST_F(JanelaImportacaoDbTest, SavingAnImportWithoutFilesSaysDocumentAndSeriesGoWithTheNextFile)
{
    const QString aviso = QStringLiteral("ATENÇÃO! Os campos \"Documento\" e \"Série\" não são gravados na importação: ");
    enum class Saida { Grava, SairSim, SairNao };
    const struct {
        const char *nome;
        int id; // 0: a new import
        int layout;
        const char *documento, *serie;
        Saida saida;
        const char *quando; // the notice's end, or null for none
    } casos[] = {
        {"218 positions, saved", 73, 2, "4711", "1", Saida::Grava,
         "acompanham os itens do próximo arquivo. Informe-os novamente antes de adicionar o arquivo."},
        {"a new CSV import, saved on leaving", 0, 1, "", "1", Saida::SairSim,
         "acompanham os itens quando ela for importada. Informe-os novamente antes de Importar."},
        {"left without saving", 73, 2, "4711", "1", Saida::SairNao, nullptr},
        {"nothing typed", 73, 2, "", "", Saida::Grava, nullptr},
        // Its row shows a pair its items hold (a typed one that none holds
        // is asked about before the save: LeavingWithATypedDocument...).
        {"a CSV import with files", 71, 1, "", "", Saida::Grava, nullptr},
        {"the system's own layout", 0, 0, "4711", "1", Saida::Grava, nullptr},
    };
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos.clear();
        localizaTudo();
        lista->cmbEmpresa->setKeyValue(1);
        noModal([&] {
            data::Query &linha = *detalhe->MainTable;
            if (caso.id == 0)
                linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(101);
            detalhe->cmbPadraoLayout->setItemIndex(caso.layout);
            detalhe->cmbPadraoLayoutExit(detalhe->cmbPadraoLayout);
            // Typed as the user types them (the system's own layout has
            // them read-only: there they come from the row).
            if (caso.layout == 0) {
                linha.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(QString::fromLatin1(caso.documento));
            } else {
                QTest::keyClicks(detalhe->edtDocumento, QString::fromLatin1(caso.documento));
                QTest::keyClicks(detalhe->edtSerie, QString::fromLatin1(caso.serie));
            }
            if (caso.saida == Saida::SairSim || caso.saida == Saida::SairNao)
                dialogos.answer(caso.saida == Saida::SairSim ? ui::IDYES : ui::IDNO); // "Dados alterados. ..."
            if (caso.quando)
                dialogos.answer(ui::IDOK);
            clica(caso.saida == Saida::Grava ? detalhe->B_Grava : detalhe->B_Sair);
        });
        if (caso.id == 0) {
            clica(lista->B_Novo);
        } else {
            vaiPara(caso.id);
            clica(lista->B_Altera);
        }
        EXPECT_FALSE(detalhe->isVisible());
        EXPECT_EQ(dialogos.unanswered(), 0) << dialogos.lastText().toStdString();
        QStringList avisos;
        for (const ui::DialogRequest &r : dialogos.requests())
            if (r.text.startsWith(aviso.left(30)))
                avisos << r.text;
        if (caso.quando) {
            EXPECT_EQ(avisos, QStringList{aviso + QString::fromUtf8(caso.quando)});
            EXPECT_EQ(dialogos.requests().last().type, ui::MsgType::Warning);
        } else {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
        }
    }
    // The header keeps no document: searched again, the import shows none.
    localizaTudo();
    vaiPara(73);
    EXPECT_TRUE(lista->MainTable->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).isNull());
    EXPECT_EQ(scalar("SELECT LAYOUT FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 73").toString(),
              QStringLiteral("218"));
}


// Import 71 has its files: a typed "Documento" goes to its items only at
// "Importar". Leaving the record before, by Esc or by a save that leaves it
// (Alt+G saves and closes, Alt+N saves and starts another), asks; No keeps
// the user there with the typed values and stores nothing, Yes leaves them.
TEST_F(JanelaImportacaoDbTest, LeavingWithATypedDocumentNoItemHoldsAsksFirst)
{
    const QString pergunta = QStringLiteral("ATENÇÃO! Os campos \"Documento\" e \"Série\" não são gravados na importação: "
                                            "acompanham os itens quando ela for importada. Informe-os novamente antes "
                                            "de Importar.\rDeseja sair mesmo assim?");
    const struct {
        const char *nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        bool novo; // the window stays on a new import, left unsaved
    } casos[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
        {"Alt+G", Qt::Key_G, Qt::AltModifier, false},
        {"Alt+N", Qt::Key_N, Qt::AltModifier, true},
    };
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos.clear();
        localizaTudo();
        vaiPara(71);
        QString documentoAposNao, serieAposNao;
        bool abertaAposNao = false;
        qlonglong chaveAposSim = 0;
        noModal([&] {
            QApplication::setActiveWindow(detalhe);
            detalhe->edtDocumento->setFocus();
            detalhe->edtDocumento->selectAll();
            QTest::keyClicks(detalhe->edtDocumento, QStringLiteral("4711"));
            QTest::keyClick(detalhe->edtDocumento, Qt::Key_Tab);
            dialogos.answer(ui::IDNO);
            testes::tecla(caso.tecla, caso.modificadores);
            testes::depoisDePerguntas(detalhe, dialogos, 1, [&] {
                abertaAposNao = detalhe->isVisible();
                documentoAposNao = detalhe->edtDocumento->text();
                serieAposNao = detalhe->edtSerie->text();
                dialogos.answer(ui::IDYES);
                testes::tecla(caso.tecla, caso.modificadores);
                if (caso.novo) {
                    chaveAposSim = detalhe->MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
                    dialogos.answer(ui::IDNO); // "Dados alterados. Deseja gravar o registro?"
                    testes::tecla(Qt::Key_Escape);
                }
                testes::fechaSeFicou(detalhe, dialogos);
            });
        });
        clica(lista->B_Altera);
        QApplication::processEvents(); // the last step's watch, before the next case opens the window
        EXPECT_TRUE(abertaAposNao);
        EXPECT_EQ(documentoAposNao, QStringLiteral("4711"));
        EXPECT_EQ(serieAposNao, QStringLiteral("1"));
        EXPECT_FALSE(detalhe->isVisible());
        ASSERT_EQ(dialogos.requests().size(), caso.novo ? 3 : 2) << dialogos.lastText().toStdString();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(dialogos.requests().at(i).text, pergunta);
            EXPECT_EQ(dialogos.requests().at(i).type, ui::MsgType::Confirmation);
        }
        if (caso.novo) {
            EXPECT_NE(chaveAposSim, 71);
        }
        EXPECT_EQ(dialogos.unanswered(), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE NUMERO_DOCUMENTO = 4711").toInt(), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO").toInt(), 3);
    }
}

// The connection lost while the user confirms a file run: the run's failure
// and the status-D save after it each show a text in their "Erro" boxes.
TEST_F(JanelaImportacaoDbTest, ALostConnectionIsNamedInTheFileRunsMessages)
{
    // Forwards each question to the test's dialogs; the server drops the
    // session while the first one is asked.
    struct Perde : ui::DialogService {
        std::unique_ptr<ui::DialogService> anterior;
        testsupport::TestDatabase *host = nullptr;
        QStringList vistos;
        ui::DialogAnswer ask(const ui::DialogRequest &r) override
        {
            if (vistos.isEmpty())
                host->loseConnection();
            vistos << r.text;
            return anterior->ask(r);
        }
    };
    auto servico = std::make_unique<Perde>();
    Perde *perde = servico.get();
    perde->host = &host;
    perde->anterior = ui::setDialogService(std::move(servico));

    localizaTudo();
    vaiPara(73);
    TF_ImportacaoProdutoDetalhe *detalhe = lista->detalhe();
    const QString arquivo = arquivoCurto();
    noModal([&] {
        preparaCorrida(detalhe, arquivo);
        dialogos.answer(ui::IDYES); // "Deseja importar o arquivo?"
        dialogos.answer(ui::IDOK);  // the run's failure
        dialogos.answer(ui::IDOK);  // the status-D save's failure
        clica(detalhe->btnAdicionaArquivo);
        host.reconnect(); // the server is back: the window can be left
        dialogos.answer(ui::IDYES); // leave without the typed document and series
        clica(detalhe->B_Sair);
    });
    clica(lista->B_Altera);
    const QStringList vistos = perde->vistos;
    ui::setDialogService(std::move(perde->anterior));
    ASSERT_GE(vistos.size(), 3) << vistos.join(u'\n').toStdString();
    EXPECT_EQ(vistos.at(0), QStringLiteral("Deseja importar o arquivo?"));
    if (testsupport::isPostgres())
        EXPECT_TRUE(vistos.at(1).contains(QLatin1String("terminating connection due to administrator command")))
            << vistos.at(1).toStdString();
    else
        EXPECT_TRUE(vistos.at(1).endsWith(QStringLiteral("A conexão com o banco de dados foi perdida")))
            << vistos.at(1).toStdString();
    EXPECT_EQ(vistos.at(2), QStringLiteral("Falha ao importar o arquivo.\rA conexão com o banco de dados foi perdida"));
}
