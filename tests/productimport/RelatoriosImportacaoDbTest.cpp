/*
 * Runs sample files through the import against a test database and reads the resulting reports
 * back as PDF text. A generated file goes to a temporary folder, the importer stores its items or
 * collects findings, a row source feeds those rows to a report, and the prepared report is written
 * to PDF, whose page count, paper size and words are compared with what is expected. The layout
 * descriptions skip the import and come from a layout index alone. The import tests depend on the
 * header row inserted by the fixture, whose key, company and supplier must match those given to
 * the importer.
 */
#include "GeradorAmostras.h"
#include "ImportacaoArquivo.h"
#include "ImpressaoItens.h"
#include "PageChecks.h"
#include "PdfTools.h"
#include "RelatorioInconsistencia.h"
#include "RelatorioLeiaute.h"
#include "TestDatabase.h"

#include <data/Database.h>
#include <data/FormatFloat.h>
#include <data/MemDataset.h>
#include <data/Query.h>
#include <report/DatasetRowSource.h>
#include <report/ReportOutput.h>
#include <report/Units.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

using namespace zorva::productimport;
using zorva::data::Database;
using zorva::samplegen::GeradorAmostras;
using zorva::testsupport::TestDatabase;
using zorva::testsupport::pdfInfo;
using zorva::testsupport::pdfText;

namespace {

// pdftotext lays a long line out with runs of blanks; compare words only.
QString palavras(const QString &texto)
{
    // The replacement edits a temporary copy, so the caller's text stays as it was. Line breaks
    // count as blanks too: a title split over two lines comes back on one, and expected texts must
    // therefore be written with single blanks.
    return QString(texto).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// A text wrapped over several lines of a column, read back without blanks.
QString semEspacos(QString texto)
{
    // Word boundaries go as well, so the expected text has to pass through here too before the two
    // are compared. The parameter is a copy, which is why it can be edited in place.
    return texto.remove(QRegularExpression(QStringLiteral("\\s+")));
}

class RelatoriosImportacao : public ::testing::Test
{
protected:
    // Declaration order matters: importacao is built from db, so db has to come first, and
    // destruction in reverse order lets host outlive both.
    TestDatabase host;
    Database db{QStringLiteral("Data_Base")};
    QTemporaryDir pasta;
    ImportacaoArquivo importacao{db};

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        db.attach(1);
        QSqlQuery q(host.db());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                                          "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS) VALUES (1, 1, 101, 'P')")));
    }

    // Generator and importer get the same layout from opcoes, so the bytes written and the way
    // they are read agree.
    ResultadoImportacao importar(const QString &nome, const GeradorAmostras::Opcoes &opcoes)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes), {}));
        // Closing flushes the buffered bytes; the importer is given the path and could otherwise
        // find the file short.
        f.close();
        return importacao.importarArquivo({1, 1, 101}, caminho, opcoes.layout);
    }

    QString pdf(const zorva::report::PreparedReport &relatorio, const QString &nome)
    {
        const QString caminho = pasta.filePath(nome);
        zorva::report::writePdf(relatorio, caminho, 300);
        return caminho;
    }
};

TEST_F(RelatoriosImportacao, InconsistencyReportPrintsTheRunsFindingsInFull)
{
    using D = GeradorAmostras::Defeito;
    GeradorAmostras::Opcoes opcoes;
    opcoes.linhas = 70;
    opcoes.defeitos = {{D::SemCaixa, 2}, {D::Curta, 4}, {D::TaraZerada, 5}};
    for (int n = 10; n <= 70; ++n)
        opcoes.defeitos.append({D::ProdutoDesconhecido, n});
    ASSERT_FALSE(importar(QStringLiteral("inconsistente.txt"), opcoes).concluida());

    // The window's in-memory list, filled from the run, read by the report.
    zorva::data::MemDataset lista;
    RelatorioInconsistencia::definir(lista);
    for (const Inconsistencia &i : importacao.inconsistencias())
        RelatorioInconsistencia::adicionar(lista, i);
    zorva::report::DatasetRowSource linhas(lista);
    RelatorioInconsistencia relatorio(linhas);
    const QString caminho = pdf(relatorio.preparar(), QStringLiteral("inconsistencias.pdf"));

    const auto info = pdfInfo(caminho);
    EXPECT_GE(info.pages, 2); // 64 findings, the long messages over two lines
    EXPECT_NEAR(info.pageSizePt.width(), 595, 2); // A4 portrait
    const QString texto = palavras(pdfText(caminho));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Importação de Produtos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Arquivo: inconsistente.txt")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Linha Posição Conteúdo Erro")));
    // In line order: the short line's length finding (the structure pass)
    // between the content findings of the lines around it.
    const QStringList emOrdem{QString::fromUtf8("2 182 a 206 Número da Caixa não informado"),
                              QString::fromUtf8("4 1 a 206 Não possui a quantidade mínima de caracteres necessários."),
                              QStringLiteral("5 91 a 96 e 97 a 102"), QStringLiteral("10 37 a 48 99999")};
    // Starting at -1 lets a first text found at position 0 pass, while a missing text, for which
    // indexOf also gives -1, fails the comparison.
    qsizetype depois = -1;
    for (const QString &achado : emOrdem) {
        const qsizetype onde = texto.indexOf(achado);
        EXPECT_GT(onde, depois) << achado.toStdString() << "\n" << texto.toStdString();
        // Keeps the furthest position reached: if a text is missing, storing its -1 would let the
        // following one pass out of order. With 50 reached and -1 found, the next text must still
        // lie beyond 50.
        depois = std::max(onde, depois);
    }
    // The long product message, whole.
    EXPECT_TRUE(semEspacos(texto).contains(
        semEspacos(QString::fromUtf8("Produto (99999) não configurado para o fornecedor (Cadastro de Materiais -> "
                                     "Aba Compra -> Grupo Fornecedores)!  Linha (70)"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("Velmonta - Sistemas Corporativos")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Emissão:")));
}

TEST_F(RelatoriosImportacao, GridPrintListsTheStoredItemsWithTheirSums)
{
    GeradorAmostras::Opcoes opcoes;
    opcoes.layout = 1;
    opcoes.linhas = 3;
    ASSERT_TRUE(importar(QStringLiteral("itens.csv"), opcoes).concluida());

    zorva::data::Query itens(db);
    // The left join keeps an item whose product is not found, with null product columns, while the
    // inner join drops an item without its file row. Sorting by box number fixes the order of the
    // printed rows.
    itens.setSql(QStringList{
        QStringLiteral("SELECT IPI.NUMERO_CAIXA, IPI.CODIGO_PRODUTO_ARQUIVO, PRO.CODIGO_PRODUTO, PRO.DESCRICAO AS "
                       "DESCRICAO_PRODUTO, IPI.SEQUENCIA_PESAGEM, IPI.DATA_PRODUCAO, IPI.DATA_VALIDADE, IPI.QUANTIDADE, "
                       "IPI.PESO_BRUTO, IPI.PESO_LIQUIDO, IPI.TARA_INTERNA, IPI.TARA_EXTERNA, IPI.TARA_TOTAL, "
                       "IPI.NUMERO_DOCUMENTO, IPI.SERIE, IPA.NOME_ARQUIVO"),
        QStringLiteral("FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"),
        QStringLiteral("JOIN ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA ON IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                       "IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO"),
        QStringLiteral("LEFT JOIN ZORVA_VEN.PRODUTO PRO ON PRO.SEQUENCIAL_PRODUTO = IPI.SEQUENCIAL_PRODUTO"),
        QStringLiteral("ORDER BY IPI.NUMERO_CAIXA")});
    itens.open();
    zorva::report::DatasetRowSource linhas(itens);
    const zorva::report::PreparedReport relatorio = ImpressaoItens::preparar(
        linhas, {1, QStringLiteral("101 - Cooperativa Agroindustrial Campo Aberto"),
                 QString::fromUtf8("1 - Frigorífico São Joaquim Ltda")});
    const QStringList falhas = zorva::testsupport::pageFaults(relatorio, zorva::report::mmToPx(2));
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    const QString caminho = pdf(relatorio, QStringLiteral("itens.pdf"));

    const auto info = pdfInfo(caminho);
    EXPECT_EQ(info.pages, 1);
    EXPECT_GT(info.pageSizePt.width(), info.pageSizePt.height()); // landscape
    EXPECT_NEAR(info.pageSizePt.width(), 792, 2);                 // Letter
    const QString texto = palavras(pdfText(caminho));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Número Caixa"))) << texto.toStdString();
    // The page header names the import and the day it was printed.
    for (const char *cabecalho : {"Importação: 1", "Fornecedor: 101 - Cooperativa Agroindustrial Campo Aberto",
                                  "Empresa: 1 - Frigorífico São Joaquim Ltda", "Emissão:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(cabecalho))) << cabecalho;
    EXPECT_TRUE(texto.contains(QStringLiteral("1000000003")));
    EXPECT_TRUE(texto.contains(QStringLiteral("COSTELA BOVINA CONGELADA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("itens.csv")));
    // The footer sums quantity, gross and net weight of the stored items.
    zorva::data::Query somas(db);
    // No filter on the import: the sums match the footer because the item query above reads the
    // whole table as well.
    somas.setSql(QStringLiteral("SELECT SUM(QUANTIDADE), SUM(PESO_BRUTO), SUM(PESO_LIQUIDO) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM"));
    somas.open();
    for (int i = 0; i < 3; ++i) {
        const QString soma = zorva::data::formatFloat(QStringLiteral(",#0.000"), somas.field(i).asFloat());
        EXPECT_TRUE(texto.contains(soma)) << soma.toStdString() << " in " << texto.toStdString();
    }
}

// One layout's expectations: index, exact page count and three texts to find. The texts are
// compared after blanks are collapsed, so neighbouring column cells appear joined by one blank.
// All three places need a text: a missing one would be null, become an empty string and be found
// everywhere, checking nothing.
struct CasoLeiaute
{
    int indice;
    int paginas;
    const char *textos[3];
};

TEST_F(RelatoriosImportacao, LayoutReportsDescribeEachLayout)
{
    const CasoLeiaute casos[] = {
        {0, 3, {"* tamanho 376 ou 447 bytes", "85 a 90 Numérico Peso Líquido - Qtde KG com 3 decimais", "434 a 447"}},
        {1, 1, {"Lay-Out Importação de Produtos - Padrão CSV", "Campo Descrição Restrição", "SIF SIF Obrigatório"}},
        {2, 1, {"* tamanho 218 bytes", "103 a 142 Alfa-Numérico Descrição do Produto", "181 a 188"}},
        {3, 1, {"* tamanho 251 bytes", "Posição Tamanho Tipo Descrição Restrição", "179 a 203 25 Numérico Número Caixa"}},
    };
    for (const CasoLeiaute &caso : casos) {
        SCOPED_TRACE(caso.indice);
        const auto relatorio = RelatorioLeiaute::preparar(caso.indice);
        ASSERT_TRUE(relatorio);
        // The pages have no margins: what they show keeps 10 mm clear of the
        // paper's edge, the rule under the column titles too.
        zorva::report::PreparedReport comMargens = *relatorio;
        // Only the copy gets margins, for the fault check; the PDF further down is written from
        // the untouched report.
        for (zorva::report::PreparedPage &pagina : comMargens.pages)
            pagina.setup.marginsMm = QMarginsF(10, 10, 10, 10);
        const QStringList falhas = zorva::testsupport::pageFaults(comMargens);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
        const QString caminho = pdf(*relatorio, QStringLiteral("leiaute%1.pdf").arg(caso.indice));
        EXPECT_EQ(pdfInfo(caminho).pages, caso.paginas);
        const QString texto = palavras(pdfText(caminho));
        for (const char *esperado : caso.textos)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // Valid indices run from 0 to 3; 4 and -1 are the nearest on either side.
    EXPECT_FALSE(RelatorioLeiaute::preparar(4));
    EXPECT_FALSE(RelatorioLeiaute::preparar(-1));
}

} // namespace
