// The printed item list as a reader sees it, over item sets of every shape:
// no title broken inside a word, no text cut or running into the next
// column, numbers at the right of their column with a gap, the import and
// the date in every page's header, portrait or landscape as the columns need.
#include "ImpressaoItens.h"

#include "PageChecks.h"
#include "PdfTools.h"

#include <data/MemDataset.h>
#include <report/DatasetRowSource.h>
#include <report/ReportOutput.h>
#include <report/Units.h>

#include <QDateTime>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace zorva;
using namespace zorva::productimport;
using data::FieldType;

namespace {

// The print test splits each title at its blanks and looks for the parts on each page, so "Seq.
// Pesagem" asks for "Seq." and "Pesagem". A title reworded in the print has to be reworded here
// too.
const QStringList kTitulos = {
    "Número Caixa", "Código Produto Arquivo", "Código Produto", "Descrição", "Seq. Pesagem", "Data Produção",
    "Data Validade", "Quantidade", "Peso Bruto", "Peso Líquido", "Tara Interna", "Tara Externa", "Tara Total",
    "Documento", "Série", "Arquivo"};

// The item query's fields the print reads, with their classes.
void definir(data::MemDataset &itens)
{
    // The order matters: adicionar() gives its sixteen values by position, so a field added or
    // moved here needs the same change there.
    itens.setFieldDefs({{"NUMERO_CAIXA", FieldType::String, 25},
                        {"CODIGO_PRODUTO_ARQUIVO", FieldType::String, 20},
                        {"CODIGO_PRODUTO", FieldType::Integer},
                        {"DESCRICAO_PRODUTO", FieldType::String, 60},
                        {"SEQUENCIA_PESAGEM", FieldType::Integer},
                        {"DATA_PRODUCAO", FieldType::DateTime},
                        {"DATA_VALIDADE", FieldType::DateTime},
                        {"QUANTIDADE", FieldType::Bcd, 0, 3},
                        {"PESO_BRUTO", FieldType::Bcd, 0, 3},
                        {"PESO_LIQUIDO", FieldType::Bcd, 0, 3},
                        {"TARA_INTERNA", FieldType::Bcd, 0, 3},
                        {"TARA_EXTERNA", FieldType::Bcd, 0, 3},
                        {"TARA_TOTAL", FieldType::Bcd, 0, 3},
                        {"NUMERO_DOCUMENTO", FieldType::Integer},
                        {"SERIE", FieldType::Integer},
                        {"NOME_ARQUIVO", FieldType::String, 255}});
    itens.open();
}

// The defaults make one short, plain row, and a case overrides just the values it wants wide.
// Quantities and weights are text with a decimal point, whatever separator the print uses.
struct Item {
    QString caixa = QStringLiteral("1000000003");
    QString descricao = QStringLiteral("COSTELA BOVINA CONGELADA");
    QString quantidade = QStringLiteral("10.000");
    QString peso = QStringLiteral("0.100");
    // Also a switch: adicionar() compares it with this exact text to choose the other two tares.
    QString tara = QStringLiteral("0.250");
    QString arquivo = QStringLiteral("csv.txt");
    int documento = 4711;
};

// Appends row n, counted from 0, to a dataset that definir() has opened. Product codes cycle
// through three values while the weighing sequence keeps rising: n = 4 gives product 5002 and
// sequence 5.
void adicionar(data::MemDataset &itens, const Item &i, int n)
{
    // Ninety days on, the expiry date is 1 March 2027.
    const QDateTime producao(QDate(2026, 12, 1), QTime(0, 0));
    // The default tare yields a consistent set, 0.250 + 1.500 = 1.750. Any other tare is repeated
    // in the internal, external and total columns, so a wide value widens all three and the total
    // is then no sum.
    itens.appendRecord({i.caixa, QStringLiteral("01001"), 5001 + n % 3, i.descricao, n + 1, producao,
                        producao.addDays(90), i.quantidade, i.peso, i.peso, i.tara, i.tara == QLatin1String("0.250") ? QStringLiteral("1.500") : i.tara,
                        i.tara == QLatin1String("0.250") ? QStringLiteral("1.750") : i.tara, i.documento, 1, i.arquivo});
}

// One shape of item set: item(n) is called for n from 0 to linhas - 1, and paisagem is the
// orientation expected of the first page.
struct Caso {
    const char *nome;
    int linhas;
    std::function<Item(int)> item;
    bool paisagem;
};

QString palavrasDe(const report::PreparedPage &pagina)
{
    // The blank keeps neighbouring texts from fusing into one word. A title wrapped between its
    // words still passes, while one broken inside a word leaves two fragments that match nothing.
    return pagina.texts().join(u' ');
}

TEST(ImpressaoItens, EveryPageReadsWholeAndNamesTheImport)
{
    // Exactly 60 characters, the full size of DESCRICAO_PRODUTO.
    const QString longa = QStringLiteral("PALETA BOVINA SEM OSSO RESFRIADA EMBALADA A VACUO EXPORTACAO");
    const Caso casos[] = {
        {"a few short items", 3, [](int) { return Item{}; }, true},
        {"long descriptions and file names wrap, whole", 40,
         [&](int n) {
             Item i;
             i.descricao = longa;
             i.arquivo = QStringLiteral("fornecedor-101-etiquetas-da-semana-%1-lote-final-conferido.txt").arg(n);
             return i;
         },
         true},
        {"wide numbers and box numbers", 120,
         [](int n) {
             Item i;
             i.caixa = QStringLiteral("9999999999999999999999999");
             // The rows run from 1000000 to 1000119, but their sum is 120007140, two digits wider
             // than any of them, so the column must be sized for more than its rows.
             i.quantidade = QStringLiteral("%1.000").arg(1000000 + n);
             i.peso = QStringLiteral("123456.789");
             return i;
         },
         true},
        {"a long name without blanks beside a long description", 30,
         [&](int n) {
             Item i;
             i.quantidade = QStringLiteral("%1.000").arg(1000000 + n);
             i.peso = QStringLiteral("123456.789");
             i.descricao = longa;
             // Underscores replace the hyphens of the other long names: the Unicode line breaking
             // rules offer a break after a hyphen, but none at an underscore.
             i.arquivo = QStringLiteral("etiquetas_fornecedor_101_%1.txt").arg(n);
             return i;
         },
         true},
        {"every number at its widest", 10,
         [&](int n) {
             Item i;
             i.caixa = QStringLiteral("9999999999999999999999999");
             // The same wide text goes to six columns, since adicionar() copies the weight to
             // gross and net and a tare other than the default to all three tares.
             i.quantidade = i.peso = i.tara = QStringLiteral("99999999999%1.999").arg(n % 10);
             // Nine digits still fit a 32-bit int; ten nines would not.
             i.documento = 999999999;
             i.descricao = longa;
             i.arquivo = QStringLiteral("fornecedor-101-etiquetas-da-semana-%1.txt").arg(n);
             return i;
         },
         true},
        {"everything wide at once", 30,
         [&](int n) {
             Item i;
             i.caixa = QStringLiteral("9999999999999999999999999");
             i.quantidade = QStringLiteral("%1.000").arg(1000000 + n);
             i.peso = QStringLiteral("123456.789");
             i.descricao = longa;
             i.arquivo = QStringLiteral("fornecedor-101-etiquetas-da-semana-%1-lote-final-conferido-e-assinado.txt").arg(n);
             return i;
         },
         true},
    };
    const IdentificacaoImportacao importacao{
        12, QStringLiteral("101 - Cooperativa Agroindustrial Campo Aberto"),
        QString::fromUtf8("1 - Frigorífico São Joaquim Ltda")};
    // A fixed time makes the header text predictable, and a day that differs from the month
    // exposes a swapped date: 05/01/2027, not 01/05/2027.
    const QDateTime emissao(QDate(2027, 1, 5), QTime(10, 20, 30));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        data::MemDataset itens;
        definir(itens);
        for (int n = 0; n < caso.linhas; ++n)
            adicionar(itens, caso.item(n), n);
        report::DatasetRowSource linhas(itens);
        const report::PreparedReport relatorio = ImpressaoItens::preparar(linhas, importacao, emissao);

        // Fatal on failure, because the next check reads the first page, which an empty report
        // does not have.
        ASSERT_GE(relatorio.pageCount(), 1);
        EXPECT_EQ(relatorio.pages.front().setup.orientation == QPageLayout::Landscape, caso.paisagem);
        // No text cut, on a rule, beyond the margins or touching another:
        // two millimetres at least between neighbouring columns.
        const QStringList falhas = testsupport::pageFaults(relatorio, report::mmToPx(2));
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
        int detalhes = 0;
        for (const report::PreparedPage &pagina : relatorio.pages) {
            detalhes += pagina.bandCount(QStringLiteral("Detalhe"));
            const QString texto = palavrasDe(pagina);
            for (const char *cabecalho : {"Importação: 12", "Fornecedor: 101 - Cooperativa Agroindustrial Campo Aberto",
                                          "Empresa: 1 - Frigorífico São Joaquim Ltda", "Emissão: 05/01/2027 10:20:30"})
                EXPECT_TRUE(texto.contains(QString::fromUtf8(cabecalho))) << cabecalho << " on page " << pagina.number;
            // Each title word whole on a line of the page: no "Quantidad" / "e".
            const QStringList palavras = texto.split(QRegularExpression(QStringLiteral("\\s+")));
            for (const QString &titulo : kTitulos)
                for (const QString &palavra : titulo.split(u' '))
                    EXPECT_TRUE(palavras.contains(palavra)) << palavra.toStdString() << " on page " << pagina.number;
        }
        // Summed over the pages, the detail bands must equal the rows appended, so a row lost or
        // printed twice at a page break fails here.
        EXPECT_EQ(detalhes, caso.linhas);
    }
}

// The numbers of two neighbouring columns never touch: the sums "10,000"
// of the quantity and "0,100" of the gross weight stand apart, each at the
// right of its own column under its title, in the PDF a user opens.
TEST(ImpressaoItens, NumbersStandAtTheRightWithAGap)
{
    // With a single row, each sum equals the row's own value and only the format tells them apart.
    data::MemDataset itens;
    definir(itens);
    adicionar(itens, Item{}, 0);
    report::DatasetRowSource linhas(itens);
    // The folder is deleted with this object, so the PDF must be read before the test ends.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("itens.pdf"));
    report::writePdf(ImpressaoItens::preparar(linhas, {7, QStringLiteral("101 - A"), QStringLiteral("1 - B")}), pdf,
                     300);
    const QString texto = testsupport::pdfText(pdf);
    // The item's line drops trailing zeros, 0.250 printing as 0,25; the sums checked next keep
    // three decimals.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(" 10\\s+0,1\\s+0,1\\s+0,25\\s+1,5\\s+1,75\\s+4711 "))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(" 10,000\\s+0,100\\s+0,100\\n")))) << texto.toStdString();
    // This finds the sum, as the row itself prints 10 without decimals.
    const testsupport::PdfWord quantidade = testsupport::pdfWord(pdf, QStringLiteral("10,000"));
    const testsupport::PdfWord bruto = testsupport::pdfWord(pdf, QStringLiteral("0,100"));
    const testsupport::PdfWord titulo = testsupport::pdfWord(pdf, QStringLiteral("Quantidade"));
    // Without a page the word was not found, and its coordinates would mean nothing below.
    ASSERT_GT(quantidade.page, 0);
    ASSERT_GT(bruto.page, 0);
    // Two millimetres at least (in points) between them, and the value's
    // right edge under the title's.
    EXPECT_GE(bruto.xMin - quantidade.xMax, 2.0 * 72 / 25.4);
    // The tolerance of 1.5 points is about half a millimetre.
    EXPECT_NEAR(quantidade.xMax, titulo.xMax, 1.5);
}

} // namespace
