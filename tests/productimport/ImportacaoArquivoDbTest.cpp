/*
 * Runs ImportacaoArquivo against a test database and checks what a run leaves behind: file and
 * item rows, the list of findings, the phases and messages shown, and the state of the
 * transaction. A test makes its file with GeradorAmostras or from raw bytes, writes it to a
 * temporary folder, imports it through the fixture and reads the tables back with plain SQL. The
 * fixture ImportacaoArquivoDb owns the database, the importer and a Registro that records what the
 * importer reports. The parameterised suites derive from it and take their cases from small
 * structs whose nome field names the test. Successful runs come first, then refusals and
 * rollbacks, then encodings, duplicate boxes, preconditions and hostile files.
 */
#include "AcompanhamentoImportacao.h"
#include "ErroImportacao.h"
#include "GeradorAmostras.h"
#include "ImportacaoArquivo.h"
#include "LayoutImportacao.h"
#include "StatusDivergente.h"
#include "TestDatabase.h"

#include <data/Database.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

using namespace zorva::productimport;
using zorva::data::Database;
using zorva::samplegen::GeradorAmostras;
using zorva::testsupport::TestDatabase;
using D = GeradorAmostras::Defeito;

namespace {

// Parameters print as their case name.
template <typename Caso>
    requires requires(const Caso &c) { c.nome; }
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the case structs. The requires clause limits it to types with a nome member; without the
// overload a failing case would be printed as a dump of its bytes.
void PrintTo(const Caso &caso, std::ostream *os)
{
    *os << caso.nome;
}

// The messages break their lines with a bare carriage return, and the comparisons below are exact,
// so the character must stay as it is. This text already ends with the cancel notice; kCancelado
// holds the same notice alone, as the ending of the messages of a failed store.
const QString kRecusa = QString::fromUtf8("Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !");
const QString kCancelado = QStringLiteral("\rProcessamento Cancelado !");
const QString kConcluida = QString::fromUtf8("Importação do Arquivo Concluída!");

// What the run showed: phases, progress and the "Erro" message boxes.
class Registro : public AcompanhamentoImportacao
{
public:
    QStringList fases;
    QStringList erros;
    // Both numbers start at -1, so a run that reports no progress can be told from one that ends
    // with the value set back to 0.
    int valor = -1;
    int maximo = -1;
    // Called from inside the import at a change of phase. It lets a test change the database
    // between two passes of the same run; left empty, it does nothing.
    std::function<void(const QString &)> aoMudarFase;

    void status(const QString &texto) override
    {
        // The text is recorded before the hook runs, so a hook that looks at fases already finds
        // the phase it is called for.
        fases.append(texto);
        if (aoMudarFase)
            aoMudarFase(texto);
    }
    void progresso(int v, int m) override
    {
        // The last report overwrites the one before it, so tests see the final state of the
        // progress bar and not its course.
        valor = v;
        maximo = m;
    }
    void erro(const QString &mensagem) override { erros.append(mensagem); }
};

// The order of the members matters: importacao is built from db and the address of registro, so
// both must be declared before it. They are then also destroyed after it.
class ImportacaoArquivoDb : public ::testing::Test
{
protected:
    TestDatabase host;
    Database db{QStringLiteral("Data_Base")};
    QTemporaryDir pasta;
    Registro registro;
    ImportacaoArquivo importacao{db, &registro};
    // Import 1 of company 1 and supplier 101, the same three values that SetUp puts into the
    // import row. Change them together, or the file would belong to an import that has no row.
    DestinoArquivo destino{1, 1, 101};

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(pasta.isValid());
        db.attach(1);
        // The import starts with status 'P'. Tests rely on that letter to tell an untouched status
        // from the 'D' that gravarStatusDivergente writes.
        executar("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, CODIGO_EMPRESA, "
                 "CODIGO_FORNECEDOR, STATUS) VALUES (1, 1, 101, 'P')");
    }

    // Returns void because the ASSERT macros need it. A failing statement ends this helper and
    // marks the test as failed, but the caller carries on with its next line.
    void executar(const QString &sql)
    {
        QSqlQuery q(host.db());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    // Gives the first column of the first row. With no row the result is an invalid QVariant,
    // which reads as 0 or as an empty string, so a missing row can look like a zero count. A
    // statement that fails is reported here by EXPECT, since ASSERT cannot be used in a function
    // that returns a value.
    QVariant valor(const QString &sql)
    {
        QSqlQuery q(host.db());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    // Both counts cover the whole table, not one file or import. Tests that insert a row by hand,
    // or import twice, must count those rows in the number they expect.
    int arquivosGravados() { return valor(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO")).toInt(); }
    int itensGravados() { return valor(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM")).toInt(); }

    // The bytes go to disk unchanged, which the encoding and hostile cases need. The QFile closes
    // and flushes when it goes out of scope, before the caller can import the path. Writing a name
    // a second time replaces the earlier content.
    QString gravar(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }

    QString gravar(const QString &nome, const GeradorAmostras::Opcoes &opcoes, const GeradorAmostras::Formato &formato = {})
    {
        return gravar(nome, GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes), formato));
    }

    // Defects are pairs of kind and line, and lines count from 1: {D::SemCaixa, 2} spoils the
    // second line. Options not set here keep the generator's defaults.
    static GeradorAmostras::Opcoes opcoes(int layout, int linhas, QList<GeradorAmostras::DefeitoNaLinha> defeitos = {})
    {
        GeradorAmostras::Opcoes o;
        o.layout = layout;
        o.linhas = linhas;
        o.defeitos = std::move(defeitos);
        return o;
    }

    // The last two arguments are the same in the runs made through this helper. Precondicao calls
    // importarArquivo directly, because it needs another destination, and leaves them out.
    ResultadoImportacao importar(const QString &caminho, int layout)
    {
        return importacao.importarArquivo(destino, caminho, layout, QStringLiteral("1"), QStringLiteral("4521"));
    }

    // A failed run: rolled back, nothing of the file stored, its message shown once.
    void esperarFalha(const ResultadoImportacao &r)
    {
        EXPECT_EQ(r.desfecho, ResultadoImportacao::Desfecho::Falhou);
        EXPECT_TRUE(r.statusDivergente());
        // Comparing whole lists checks two things at once: the message shown is the one returned,
        // and it was shown exactly once.
        EXPECT_EQ(registro.erros, QStringList{r.mensagem});
        EXPECT_FALSE(db.inTransaction());
        // Expects empty tables, so this helper suits only tests with no stored rows of their own.
        // The tests that plant a row or import a first file check their counts by hand.
        EXPECT_EQ(arquivosGravados(), 0);
        EXPECT_EQ(itensGravados(), 0);
    }
};

struct CasoValido
{
    const char *nome;
    // The layout number as importarArquivo takes it: going by the cases below, 0 is the standard
    // layout, 1 the semicolon one, 2 and 3 the fixed ones of 218 and 251 positions.
    int layout;
    bool abate;
    bool pallet;
    bool somenteLf;
    const char *colunaLayout; // nullptr: not written
};

class ArquivoValido : public ImportacaoArquivoDb, public ::testing::WithParamInterface<CasoValido>
{
};

TEST_P(ArquivoValido, StoresTheFileRowAndOneItemPerLine)
{
    const CasoValido &caso = GetParam();
    GeradorAmostras::Opcoes o = opcoes(caso.layout, 12);
    o.abate = caso.abate;
    o.pallet = caso.pallet;
    GeradorAmostras::Formato formato;
    formato.somenteLf = caso.somenteLf;
    // The lines are generated once and used twice, for the bytes on disk and for the text expected
    // in the ARQUIVO column. Generating them apart would let the two drift.
    const QStringList linhas = GeradorAmostras::linhas(o);
    const QString caminho = gravar(QStringLiteral("caixas.txt"), GeradorAmostras::arquivo(linhas, formato));

    const ResultadoImportacao r = importar(caminho, caso.layout);

    ASSERT_TRUE(r.concluida()) << r.mensagem.toStdString();
    EXPECT_EQ(r.itens, 12);
    EXPECT_TRUE(registro.erros.isEmpty());
    EXPECT_TRUE(importacao.inconsistencias().isEmpty());
    // The comparison covers the order as well as the texts: structure pass, content pass, store
    // pass, then the closing message. A new phase in the importer has to be added here.
    EXPECT_EQ(registro.fases,
              (QStringList{QString::fromUtf8("Verificando integridade da estrutura do arquivo..."),
                           QString::fromUtf8("Verificando integridade do conteúdo do arquivo..."),
                           QStringLiteral("Importando Arquivo..."), kConcluida}));
    // The last report of a good run is 0 of 12: the bar goes back to the start while its maximum
    // keeps the number of lines.
    EXPECT_EQ(registro.valor, 0);
    EXPECT_EQ(registro.maximo, 12);

    QSqlQuery q(host.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ARQUIVO, LAYOUT, "
                                      "ID_IMPORTACAO_PRODUTO_ARQUIVO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("caixas.txt"));
    // The stored text has a carriage return and line feed after each line, the last one included,
    // even where the file on disk had line feeds alone, as in standard447SlaughterLf and
    // positions218Lf. The column therefore holds the lines read, not a copy of the bytes.
    EXPECT_EQ(q.value(2).toString(), linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The standard layout leaves the LAYOUT column null instead of writing a name, so the two
    // standard cases carry a null pointer here.
    if (caso.colunaLayout)
        EXPECT_EQ(q.value(3).toString(), QString::fromLatin1(caso.colunaLayout));
    else
        EXPECT_TRUE(q.value(3).isNull());
    EXPECT_EQ(q.value(4).toLongLong(), r.idArquivo);
    EXPECT_FALSE(q.next());

    // Every item belongs to the file and carries its line's mapped product.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE "
                                   "ID_IMPORTACAO_PRODUTO_ARQUIVO = %1 AND SEQUENCIAL_PRODUTO IN (3001, 3002)")
                        .arg(r.idArquivo))
                  .toInt(),
              12);
    // Box 1000000002 is on the second line, whose product must be 3002. The leading wildcard
    // allows for zeros in front of the number, since the 251-position layout holds the box filled
    // to 25 digits.
    EXPECT_EQ(valor(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM "
                                   "WHERE NUMERO_CAIXA LIKE '%1000000002'"))
                  .toInt(),
              3002);
    // The import's status is the window's business: a stored file leaves it.
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM ZORVA_VEN.IMPORTACAO_PRODUTO")).toString(), QStringLiteral("P"));
}

// The names become part of the test names, so they must be unique within the suite and made of
// plain letters, digits or underscores. The cases cover the four layouts and both kinds of line
// ending.
INSTANTIATE_TEST_SUITE_P(
    ImportacaoArquivo, ArquivoValido,
    ::testing::Values(CasoValido{"standard376", 0, false, true, false, nullptr},
                      CasoValido{"standard447SlaughterLf", 0, true, false, true, nullptr},
                      CasoValido{"csv", 1, false, false, false, "CSV"},
                      CasoValido{"positions218Lf", 2, false, false, true, "218"},
                      CasoValido{"positions251", 3, false, false, false, "251"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ImportacaoArquivoDb, EveryItemCarriesItsOwnLinesProduct)
{
    // The demo supplier maps its codes 1001, 1002 and 1003 to the products
    // 3001, 3002 and 3003; the lookups are re-bound from line to line.
    GeradorAmostras::Opcoes o = opcoes(1, 9);
    o.produtos = {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};
    ASSERT_TRUE(importar(gravar(QStringLiteral("produtos.txt"), o), 1).concluida());
    QSqlQuery q(host.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CODIGO_PRODUTO_ARQUIVO, SEQUENCIAL_PRODUTO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM")));
    int itens = 0;
    // The rows are counted while they are checked, because a loop over an empty result would pass
    // without comparing anything.
    while (q.next()) {
        ++itens;
        // The demo codes and products differ by 2000, so code 1002 must sit beside product 3002. A
        // lookup that kept the binding of the line before would break this on some row.
        EXPECT_EQ(q.value(1).toInt(), 2000 + q.value(0).toInt()) << q.value(0).toString().toStdString();
    }
    EXPECT_EQ(itens, 9);
}

TEST_F(ImportacaoArquivoDb, SlaughterAndPalletDataReachTheItem)
{
    GeradorAmostras::Opcoes o = opcoes(0, 1);
    o.abate = true;
    o.pallet = true;
    ASSERT_TRUE(importar(gravar(QStringLiteral("abate.txt"), o), 0).concluida());
    QSqlQuery q(host.db());
    // The pallet is cast to text in the database, so the driver has no chance to turn it into a
    // floating-point number and drop its last digits.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_ESPECIE, ID_IDADE, CNPJ_FORNECEDOR, SERIE, NUMERO_DOCUMENTO, "
                                      "CAST(ID_PALLET AS VARCHAR(30)) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("45987123000104"));
    // Twenty digits, beyond any double: the identifier stays exact.
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("90000000000000000001"));
}

TEST_F(ImportacaoArquivoDb, FindingsRefuseTheWholeFileInTheirOrder)
{
    const QString caminho =
        gravar(QStringLiteral("falhas.txt"), opcoes(0, 6, {{D::SemCaixa, 2}, {D::Curta, 4}, {D::ProdutoDesconhecido, 5}, {D::SemCaixa, 5}}));

    const ResultadoImportacao r = importar(caminho, 0);

    esperarFalha(r);
    EXPECT_EQ(r.mensagem, kRecusa);
    EXPECT_TRUE(r.inconsistenciasListadas);
    EXPECT_TRUE(r.selecionarCaminho);
    // A failed run ends by setting an empty phase text, which clears the label the window was
    // showing.
    EXPECT_EQ(registro.fases.last(), QString());
    const QList<Inconsistencia> &achados = importacao.inconsistencias();
    // In line order (the short line's length finding, from the structure
    // pass, among the content findings), and by position within a line
    // (the box is tested before the product).
    QStringList ondeEstao;
    for (const Inconsistencia &i : achados)
        ondeEstao << QStringLiteral("%1: %2").arg(i.linha).arg(i.posicao);
    EXPECT_EQ(ondeEstao, (QStringList{QStringLiteral("2: 182 a 206"), QStringLiteral("4: 1 a 206"),
                                      QStringLiteral("5: 37 a 48"), QStringLiteral("5: 182 a 206")}));
    // Must stay fatal and ahead of the at() calls below, which need four entries.
    ASSERT_EQ(achados.size(), 4);
    // Compares the whole finding: file name, line, position, content and message. The content is
    // empty here because the box is what the line lacks; for the unknown product further down it
    // is the rejected code, 99999.
    EXPECT_EQ(achados.at(0),
              (Inconsistencia{QStringLiteral("falhas.txt"), 2, QStringLiteral("182 a 206"), QString(),
                              QString::fromUtf8("Número da Caixa não informado")}));
    EXPECT_EQ(achados.at(1).erro, QString::fromUtf8("Não possui a quantidade mínima de caracteres necessários."));
    EXPECT_EQ(achados.at(2),
              (Inconsistencia{QStringLiteral("falhas.txt"), 5, QStringLiteral("37 a 48"), QStringLiteral("99999"),
                              QString::fromUtf8("Produto (99999) não configurado para o fornecedor (Cadastro de "
                                                "Materiais -> Aba Compra -> Grupo Fornecedores)!  Linha (5)")}));

    // The import itself does not set the status. The caller does so after a failure, and only then
    // does the row change from 'P' to 'D'.
    gravarStatusDivergente(db, destino.idImportacaoProduto);
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM ZORVA_VEN.IMPORTACAO_PRODUTO")).toString(), QStringLiteral("D"));
}

TEST_F(ImportacaoArquivoDb, AFailedTenthItemLeavesNothingOfTheFile)
{
    // The tenth item's key is taken already: its insert fails after nine
    // items and the file row went in.
    const qint64 proximo = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM")) + 1;
    // nextValue uses up one number, so the run starts at the one after it. If it returned 7,
    // proximo would be 8, the items would take 8 to 16, and the tenth would ask for 17, the key
    // planted here. The planted row names file 0, so it belongs to no file of the run.
    executar(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                            "ID_IMPORTACAO_PRODUTO_ARQUIVO) VALUES (%1, 0)")
                 .arg(proximo + 9));

    const ResultadoImportacao r = importar(gravar(QStringLiteral("dez.txt"), opcoes(1, 12)), 1);

    EXPECT_EQ(r.desfecho, ResultadoImportacao::Desfecho::Falhou);
    // The middle of the message is the database's own error text, so only the fixed start and end
    // are compared.
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Falha ao gravar os itens do arquivo.\rErro: ")))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.endsWith(kCancelado));
    EXPECT_EQ(registro.erros, QStringList{r.mensagem});
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(arquivosGravados(), 0);
    EXPECT_EQ(itensGravados(), 1); // only the row that was there before

    // The connection is usable again: the next run of a good file commits.
    executar(QStringLiteral("DELETE FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM"));
    // The same importer object runs again on purpose: after a rollback it must be able to start a
    // new transaction and keep nothing of the failed run. The planted key has to be deleted first
    // or a later item could meet it.
    EXPECT_TRUE(importar(gravar(QStringLiteral("dez.txt"), opcoes(1, 12)), 1).concluida());
    EXPECT_EQ(itensGravados(), 12);
}

TEST_F(ImportacaoArquivoDb, AFailedFileRowLeavesNoneOfItsItems)
{
    // The file's key is taken already: its row fails after every item of
    // the file went in.
    const qint64 proximo = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO")) + 1;
    // Here the planted key is proximo itself, as a run takes one file number, while the item test
    // needs the tenth.
    executar(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, "
                            "ID_IMPORTACAO_PRODUTO) VALUES (%1, 0)")
                 .arg(proximo));

    const ResultadoImportacao r = importar(gravar(QStringLiteral("dez.txt"), opcoes(1, 12)), 1);

    EXPECT_EQ(r.desfecho, ResultadoImportacao::Desfecho::Falhou);
    // The start of the message differs from that of a failed item, which proves that the failure
    // came from the file row and not from one of the items.
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Falha ao gravar o arquivo.\rErro: "))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.endsWith(kCancelado));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(arquivosGravados(), 1); // only the row that was there before
    EXPECT_EQ(itensGravados(), 0);
}

TEST_F(ImportacaoArquivoDb, AMappingLostBeforeTheStorePassFailsTheRun)
{
    // By the time this phase is announced the content pass has accepted code 1002. Deleting its
    // mapping now makes the second lookup, in the store pass, fail where the first succeeded.
    registro.aoMudarFase = [this](const QString &fase) {
        if (fase == QStringLiteral("Importando Arquivo..."))
            executar(QStringLiteral("DELETE FROM ZORVA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL_FORNECEDOR = '1002'"));
    };

    const ResultadoImportacao r = importar(gravar(QStringLiteral("csv.txt"), opcoes(1, 4)), 1);

    esperarFalha(r);
    const QString produto = QString::fromUtf8("Produto (1002) não configurado para o fornecedor (Cadastro de Materiais "
                                              "-> Aba Compra -> Grupo Fornecedores)!  Linha (2)");
    // The message is built from three parts: the store prefix, the text of the finding and the
    // cancel notice. The finding carries the same middle part by itself, which is why produto is
    // used twice.
    EXPECT_EQ(r.mensagem, QStringLiteral("Falha ao gravar os itens do arquivo.\rErro: ") + produto + kCancelado);
    EXPECT_TRUE(r.inconsistenciasListadas);
    // In the semicolon layout a position is the name of a field, not a range of columns such as
    // "37 a 48" in the standard layout.
    const Inconsistencia esperado{QStringLiteral("csv.txt"), 2, QString::fromUtf8("Código Produto"),
                                  QStringLiteral("1002"), produto};
    // The run stops at the first line whose product has gone, so exactly one finding is listed.
    EXPECT_EQ(importacao.inconsistencias(), QList{esperado});
}

struct CasoFalha
{
    const char *nome;
    int layout;
    QByteArray bytes;
    const char *mensagem;
};

class FalhaAntesDeGravar : public ImportacaoArquivoDb, public ::testing::WithParamInterface<CasoFalha>
{
};

TEST_P(FalhaAntesDeGravar, RollsBackAndReportsTheFailure)
{
    const ResultadoImportacao r = importar(gravar(QStringLiteral("f.txt"), GetParam().bytes), GetParam().layout);
    esperarFalha(r);
    EXPECT_EQ(r.mensagem, QString::fromUtf8(GetParam().mensagem));
}

QByteArray comLinhaEmBrancoFinal()
{
    GeradorAmostras::Opcoes o;
    o.linhas = 3;
    GeradorAmostras::Formato f;
    f.linhaEmBrancoFinal = true;
    return GeradorAmostras::arquivo(GeradorAmostras::linhas(o), f);
}

QByteArray comTaraEmBranco()
{
    GeradorAmostras::Opcoes o;
    o.linhas = 4;
    o.defeitos = {{D::TaraEmBranco, 3}};
    return GeradorAmostras::arquivo(GeradorAmostras::linhas(o), {});
}

INSTANTIATE_TEST_SUITE_P(
    ImportacaoArquivo, FalhaAntesDeGravar,
    ::testing::Values(
        CasoFalha{"emptyFile", 0, QByteArray(), "ERRO! O arquivo está vazio. Por favor verifique."},
        // A blank line is a line: its tares are converted like any other's.
        CasoFalha{"blankLastLineStandard", 0, comLinhaEmBrancoFinal(),
                  "'' não é um número válido. Linha (4), Posição (91 a 96)."},
        // A conversion error says where the bad text is.
        CasoFalha{"blankTare", 0, comTaraEmBranco(), "'' não é um número válido. Linha (3), Posição (91 a 96)."}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ImportacaoArquivoDb, ABlankLastLineIsListedAsALine)
{
    const ResultadoImportacao r = importar(gravar(QStringLiteral("branco.txt"), comLinhaEmBrancoFinal()), 0);
    // Its tares end the run with a conversion error: the findings listed
    // until then are kept, but do not enable the report by themselves.
    EXPECT_FALSE(r.inconsistenciasListadas);
    // Both flags are set when findings refuse the file, as in
    // FindingsRefuseTheWholeFileInTheirOrder. A conversion error ends the run by another road and
    // leaves both unset, although the list is not empty.
    EXPECT_FALSE(r.selecionarCaminho);
    // The structure finding, then the content findings of the empty fields.
    const QList<Inconsistencia> &achados = importacao.inconsistencias();
    ASSERT_GT(achados.size(), 1);
    // The standard layout needs at least 206 characters, and the length finding gives that whole
    // range as its position, as it does for a line that is merely short.
    EXPECT_EQ(achados.at(0).posicao, QStringLiteral("1 a 206"));
    for (const Inconsistencia &i : achados)
        EXPECT_EQ(i.linha, 4);
}

struct CasoCodificacao
{
    const char *nome;
    GeradorAmostras::Codificacao codificacao;
};

class Codificacao : public ImportacaoArquivoDb, public ::testing::WithParamInterface<CasoCodificacao>
{
};

TEST_P(Codificacao, AccentsAreStoredAndPositionsDoNotShift)
{
    GeradorAmostras::Formato formato;
    formato.codificacao = GetParam().codificacao;
    const QStringList linhas = GeradorAmostras::linhas(opcoes(0, 3));
    // Guards the test itself: if the samples lost their accents, the checks below would pass
    // without proving anything about encodings.
    ASSERT_TRUE(linhas.at(0).contains(QString::fromUtf8("Frigorífico São José")));

    ASSERT_TRUE(importar(gravar(QStringLiteral("acentos.txt"), GeradorAmostras::arquivo(linhas, formato)), 0).concluida());

    EXPECT_TRUE(valor(QStringLiteral("SELECT ARQUIVO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"))
                    .toString()
                    .contains(QString::fromUtf8("Frigorífico São José")));
    // The SIF number sits after the accented text.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE CODIGO_SIF = '%1'")
                        .arg(linhas.at(0).mid(328, 4).trimmed()))
                  .toInt(),
              3);
}

INSTANTIATE_TEST_SUITE_P(ImportacaoArquivo, Codificacao,
                         ::testing::Values(CasoCodificacao{"windows1252", GeradorAmostras::Codificacao::Windows1252},
                                           CasoCodificacao{"utf8WithMark", GeradorAmostras::Codificacao::Utf8ComBom}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ImportacaoArquivoDb, ABoxStillInStockIsADuplicate)
{
    const QString caminho = gravar(QStringLiteral("primeiro.txt"), opcoes(1, 2));
    ASSERT_TRUE(importar(caminho, 1).concluida());
    // Puts only the first box in stock, neither shipped nor cancelled. Both boxes of the second
    // file were imported before, but 1000000002 has no stock row, so having been imported is not
    // enough to make a duplicate.
    executar(QStringLiteral("INSERT INTO ZORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_EMPRESA, NUMERO_CAIXA, "
                            "SEQUENCIAL_PRODUTO, PESO, EXPEDIDO, CANCELADO) VALUES (10, 1, '1000000001', 3001, 20, 0, 0)"));

    const ResultadoImportacao r = importar(gravar(QStringLiteral("segundo.txt"), opcoes(1, 2)), 1);

    EXPECT_EQ(r.mensagem, kRecusa);
    // The message names the file that brought the box first, primeiro.txt, not the one being
    // imported.
    ASSERT_EQ(importacao.inconsistencias().size(), 1);
    EXPECT_EQ(importacao.inconsistencias().at(0).erro,
              QString::fromUtf8("A Caixa número (1000000001) já foi importada no arquivo (primeiro.txt)"));
    EXPECT_EQ(arquivosGravados(), 1);
}

// Boxes are looked up a block of lines at a time: duplicates on the first
// and last line of a block, and on a last block of one line, are found in
// line order with the box as the line holds it.
struct CasoBlocoCaixas
{
    const char *nome;
    int layout;
    int largura; // the box's zero-filled width in the line; 0: as stored
};

class BlocoCaixas : public ImportacaoArquivoDb, public ::testing::WithParamInterface<CasoBlocoCaixas>
{
};

TEST_P(BlocoCaixas, DuplicatesAtTheEdgesOfABlockAreFoundInLineOrder)
{
    const CasoBlocoCaixas &caso = GetParam();
    constexpr int kBloco = LayoutImportacao::kLinhasPorBloco;
    ASSERT_TRUE(importar(gravar(QStringLiteral("primeiro.txt"), opcoes(caso.layout, 2 * kBloco + 1)), caso.layout)
                    .concluida());
    // With a block of 100 lines these would be 1, 100, 101, 200 and 201: both edges of two full
    // blocks, and a third block holding a single line. The numbers follow kLinhasPorBloco, so a
    // new block size needs no change here.
    const QList<int> duplicadas{1, kBloco, kBloco + 1, 2 * kBloco, 2 * kBloco + 1};
    // The generator numbers the boxes from 1000000001 on, one per line, so box 1000000000 + linha
    // is the one on that line. Stock gets the plain number even for the layout that fills it with
    // zeros.
    for (const int linha : duplicadas)
        executar(QStringLiteral("INSERT INTO ZORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_EMPRESA, NUMERO_CAIXA, "
                                "SEQUENCIAL_PRODUTO, PESO, EXPEDIDO, CANCELADO) VALUES (%1, 1, '%2', 3001, 20, 0, 0)")
                     .arg(1000 + linha)
                     .arg(1000000000 + linha));

    const ResultadoImportacao r = importar(gravar(QStringLiteral("segundo.txt"), opcoes(caso.layout, 2 * kBloco + 1)),
                                           caso.layout);

    EXPECT_EQ(r.mensagem, kRecusa);
    QList<int> linhas;
    for (const Inconsistencia &i : importacao.inconsistencias()) {
        linhas.append(i.linha);
        // A width of 0 leaves the number alone, as rightJustified does not shorten. With 25, the
        // ten digits get fifteen zeros in front, and both the content and the message must show
        // them.
        const QString caixa = QString::number(1000000000 + i.linha).rightJustified(caso.largura, u'0');
        EXPECT_EQ(i.conteudo, caixa);
        EXPECT_EQ(i.erro, QString::fromUtf8("A Caixa número (") + caixa
                              + QString::fromUtf8(") já foi importada no arquivo (primeiro.txt)"));
    }
    // Equal lists mean the right lines, in ascending order, with no repeats and no extra finding
    // from a line between them.
    EXPECT_EQ(linhas, duplicadas);
    EXPECT_EQ(arquivosGravados(), 1);
}

INSTANTIATE_TEST_SUITE_P(ImportacaoArquivo, BlocoCaixas,
                         ::testing::Values(CasoBlocoCaixas{"standard", 0, 0}, CasoBlocoCaixas{"csv", 1, 0},
                                           CasoBlocoCaixas{"positions218", 2, 0},
                                           CasoBlocoCaixas{"positions251", 3, 25}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ImportacaoArquivoDb, UnregisteredSlaughterSupplierIsListed)
{
    GeradorAmostras::Opcoes o = opcoes(0, 2);
    o.abate = true;
    // A tax number other than the one the generator uses by default, which
    // SlaughterAndPalletDataReachTheItem imports without a finding.
    o.cnpj = QStringLiteral("11111111000111");
    const ResultadoImportacao r = importar(gravar(QStringLiteral("abate.txt"), o), 0);
    EXPECT_EQ(r.mensagem, kRecusa);
    QStringList posicoes;
    for (const Inconsistencia &i : importacao.inconsistencias())
        posicoes.append(i.posicao);
    // By position within the line, the supplier's tax number last.
    EXPECT_EQ(posicoes, (QStringList{QStringLiteral("390 a 398"), QStringLiteral("400 a 408"), QStringLiteral("434 a 447")}));
}

struct CasoPrecondicao
{
    const char *nome;
    // Variants, so that a case can tell a value not given from a zero. For the company both are
    // refused with the same message.
    QVariant empresa;
    QVariant fornecedor;
    bool arquivoExiste;
    const char *mensagem;
};

class Precondicao : public ImportacaoArquivoDb, public ::testing::WithParamInterface<CasoPrecondicao>
{
};

TEST_P(Precondicao, FailsBeforeAnythingStarts)
{
    const CasoPrecondicao &caso = GetParam();
    const QString caminho = caso.arquivoExiste ? gravar(QStringLiteral("ok.txt"), opcoes(0, 2))
                                               : QDir(pasta.path()).filePath(QStringLiteral("nao-existe.txt"));
    // These failures are thrown to the caller, while the failures of a started run come back in
    // the ResultadoImportacao and are shown through Registro. An exception of another type would
    // pass this catch and fail the test.
    try {
        importacao.importarArquivo({1, caso.empresa, caso.fornecedor}, caminho, 0);
        FAIL() << "no failure";
    } catch (const ErroImportacao &e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8(caso.mensagem));
    }
    // No message box and no phase: the checks come before the importer reports anything, and
    // showing the text is left to whoever catches the exception.
    EXPECT_TRUE(registro.erros.isEmpty());
    EXPECT_TRUE(registro.fases.isEmpty());
    EXPECT_EQ(arquivosGravados(), 0);
}

// In the first three cases the file exists, and in the last one company and supplier are valid, so
// each case has one thing to be refused for.
INSTANTIATE_TEST_SUITE_P(
    ImportacaoArquivo, Precondicao,
    ::testing::Values(
        CasoPrecondicao{"noCompany", QVariant(), 101, true, "ATENÇÃO! É necessário informar a empresa. Por favor verifique."},
        CasoPrecondicao{"companyZero", 0, 101, true, "ATENÇÃO! É necessário informar a empresa. Por favor verifique."},
        CasoPrecondicao{"noSupplier", 1, QVariant(), true,
                        "ATENÇÃO! É necessário informar o fornecedor. Por favor verifique."},
        CasoPrecondicao{"noFile", 1, 101, false, "ATENÇÃO! Aquivo informado não existe. Por favor verifique."}),
    [](const auto &info) { return std::string(info.param.nome); });

// Layouts run from 0 to 3, so 4 is the first number past them. The outcome is one of its own: no
// exception, no phase, and no reason to mark the import as divergent.
TEST_F(ImportacaoArquivoDb, ALayoutOutsideTheBoxRunsNothing)
{
    const ResultadoImportacao r = importar(gravar(QStringLiteral("ok.txt"), opcoes(0, 2)), 4);
    EXPECT_EQ(r.desfecho, ResultadoImportacao::Desfecho::SemLayout);
    EXPECT_FALSE(r.statusDivergente());
    EXPECT_TRUE(registro.fases.isEmpty());
    EXPECT_EQ(arquivosGravados(), 0);
}

// Hostile files: each is refused with its message before anything is
// stored, the same on both backends, and the import then becomes divergent
// as after any failed run.
struct CasoHostil
{
    const char *nome;
    int layout;
    // A function and not the bytes themselves, so the files of 10 MB are built when their test
    // runs instead of sitting in the table of cases.
    std::function<QByteArray()> bytes; // empty: a file that cannot be read
    const char *mensagem;              // the "Erro" message box (%1: the file's name)
    const char *achado = nullptr;      // a finding that must be listed
    bool aceito = false;               // valid after all: stored whole
};

QByteArray linhaValidaBytes(int layout)
{
    GeradorAmostras::Opcoes o;
    o.layout = layout;
    o.linhas = 1;
    return GeradorAmostras::arquivo(GeradorAmostras::linhas(o), {});
}

// A single line of 10 MB in a layout: the standard and fixed-width ones run
// over their maximum length, the semicolon one carries it as its box.
QByteArray linhaDezMB(int layout)
{
    QByteArray linha = linhaValidaBytes(layout).trimmed();
    const qsizetype dezMB = 10 * 1024 * 1024;
    // In the semicolon layout the text before the first separator is the box. It is replaced by 10
    // MB of digits and the other fields stay valid, so the length of the box is what gets
    // reported. The other layouts are filled up with X to exactly 10 MB before the line ending.
    if (layout == 1)
        return QByteArray(dezMB, '7') + linha.mid(linha.indexOf(';')) + "\r\n";
    return linha + QByteArray(dezMB - linha.size(), 'X') + "\r\n";
}

const CasoHostil kHostis[] = {
    {"Binario", 0, [] { return QByteArray("\x7F" "ELF\x02\x01\x01\x00\x00\x00\n\xFF\xFE\x00", 14); },
     "Caractere de controle (código 127) não permitido. Linha (1), Posição (1)."},
    {"NulEmCampoNaoLido", 0,
     [] {
         QByteArray b = linhaValidaBytes(0);
         b[16] = '\0'; // position 17, which no step reads
         return b;
     },
     "Caractere de controle (código 0) não permitido. Linha (1), Posição (17)."},
    {"DezMBPadrao", 0, [] { return linhaDezMB(0); }, "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !"},
    {"DezMBCSV", 1, [] { return linhaDezMB(1); }, "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !",
     "Número da caixa com mais de 25 caracteres."},
    // The 218-position layout sets no maximum length: past its fields the
    // line is the supplier's own, and the file is stored as it came.
    {"DezMB218", 2, [] { return linhaDezMB(2); }, "", nullptr, true},
    {"DezMB251", 3, [] { return linhaDezMB(3); }, "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !"},
    {"Utf8InvalidoAposMarca", 0,
     [] { return QByteArray("\xEF\xBB\xBF" "caixa 1\r\nJos\xE9 em 1252\r\n"); },
     "ATENÇÃO! O arquivo (%1) contém caracteres inválidos para a codificação UTF-8 indicada no seu início. "
     "Linha (2). Por favor verifique."},
    // Not an empty file: one line holding the second mark, whose first
    // conversion ends the run.
    {"MarcaDupla", 0, [] { return QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"); },
     "'' não é um número válido. Linha (1), Posição (91 a 96)."},
    {"Utf16SurrogateSolto", 0, [] { return QByteArray("\xFF\xFE" "a\0\n\0b\0\x00\xD8\n\0", 12); },
     "ATENÇÃO! O arquivo (%1) contém caracteres inválidos para a codificação UTF-16 indicada no seu início. "
     "Linha (2). Por favor verifique."},
    {"Ilegivel", 0, {}, "ATENÇÃO! Não foi possível ler o arquivo (%1): erro de leitura. Por favor verifique."},
};

class Hostil : public ImportacaoArquivoDb, public ::testing::WithParamInterface<CasoHostil>
{
};

TEST_P(Hostil, IsRefusedWithItsMessageAndStoresNothing)
{
    const CasoHostil &caso = GetParam();
    // A file every user may open but no one can read to its end.
    const QString caminho = caso.bytes ? gravar(QStringLiteral("hostil.txt"), caso.bytes()) : QStringLiteral("/proc/self/mem");
    const ResultadoImportacao r = importar(caminho, caso.layout);
    // The accepted case ends here: its import is not divergent, so the checks for a failed run
    // below do not apply to it.
    if (caso.aceito) {
        EXPECT_TRUE(r.concluida());
        EXPECT_EQ(itensGravados(), 1);
        return;
    }
    // The file name goes in where the message has a %1. For texts without the marker, arg returns
    // them unchanged and logs a warning, which is harmless noise in the test output.
    EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem).arg(QFileInfo(caminho).fileName()));
    esperarFalha(r);
    if (caso.achado) {
        bool listado = false;
        for (const Inconsistencia &i : importacao.inconsistencias())
            listado = listado || i.erro == QString::fromUtf8(caso.achado);
        EXPECT_TRUE(listado);
    }
    // What the detail window does after a failed run.
    EXPECT_TRUE(gravarStatusDivergente(db, destino.idImportacaoProduto, r.statusLido));
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM ZORVA_VEN.IMPORTACAO_PRODUTO")).toString(), QStringLiteral("D"));
}

INSTANTIATE_TEST_SUITE_P(Arquivos, Hostil, ::testing::ValuesIn(kHostis),
                         [](const ::testing::TestParamInfo<CasoHostil> &info) { return std::string(info.param.nome); });

// A line of one character repeated without a separator, under the semicolon
// layout: every field is the whole line. Its message and findings quote the
// line by a readable prefix; none carries it whole.
TEST_F(ImportacaoArquivoDb, AHugeFieldIsQuotedByAReadablePrefix)
{
    const ResultadoImportacao r =
        importar(gravar(QStringLiteral("um-campo.csv"), QByteArray(2 * 1024 * 1024, '7') + "\r\n"), LayoutImportacao::CSV);
    // A quote is the first 60 characters and an ellipsis, 61 in total. The same quoted form is
    // expected in the message, in the product finding and as the limit for the content of a
    // finding.
    const QString citado = QString(60, u'7') + QChar(0x2026);
    EXPECT_EQ(r.mensagem, u'\'' + citado + QStringLiteral("' não é um número válido. Linha (1), Posição (Embalagem Primária)."));
    esperarFalha(r);
    ASSERT_FALSE(importacao.inconsistencias().isEmpty());
    bool produto = false;
    for (const Inconsistencia &i : importacao.inconsistencias()) {
        EXPECT_LE(i.conteudo.size(), citado.size()) << i.erro.left(200).toStdString();
        // 200 characters leave room for the fixed text of a message and a quote or so, but not for
        // a field of 2 MB.
        EXPECT_LE(i.erro.size(), 200) << i.erro.left(200).toStdString();
        produto = produto
            || i.erro == QStringLiteral("Produto (") + citado
                    + QStringLiteral(") não configurado para o fornecedor (Cadastro de Materiais -> Aba Compra -> "
                                     "Grupo Fornecedores)!  Linha (1)");
    }
    // The size limits alone would also pass if the product were not reported, so its finding is
    // required as well.
    EXPECT_TRUE(produto);
    for (const QString &mensagem : registro.erros)
        EXPECT_LE(mensagem.size(), 200);
}

} // namespace
