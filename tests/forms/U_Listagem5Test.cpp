/*
 * Checks that a listing built from a grid has the right columns, alignments, page layout and
 * printed output. The base fixture fills a 70-row in-memory dataset and gives it to grids of
 * different kinds; CriaRelatorio turns a grid into header labels and detail texts, and prepare()
 * lays these out in pages. Layout tests inspect the bands between the two calls, while output
 * tests look at the prepared pages or at text read back from a PDF. The logo tests add a test
 * database, and the last test drives a real window by keyboard up to the saved file. CriaRelatorio
 * has to run before prepare() for the columns to appear.
 */
#include "C_EntryGrid5.h"
#include "JanelasTeste.h"
#include "PdfTools.h"
#include "TestDatabase.h"
#include "U_Listagem5.h"

#include <data/Database.h>
#include <data/MemDataset.h>
#include <grid/DBGrid.h>
#include <grid/DataSource.h>
#include <grid/GridColumn.h>
#include <grid/GridComponents.h>
#include <grid/TableView.h>
#include <report/DataText.h>
#include <report/ImageItem.h>
#include <report/Label.h>
#include <report/PreviewDialog.h>
#include <report/PreviewWidget.h>
#include <report/ReportOutput.h>
#include <report/SystemData.h>

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorva;
using data::FieldDef;
using data::FieldType;

namespace {

// Describes one grid column for addColumns. A column is visible unless a fourth value says
// otherwise, so {"NOME", "Nome", 150, false} is a hidden one.
struct Coluna {
    const char *field;
    const char *caption;
    int width;
    bool visible = true;
};

// Products with a number, a text, a date-time, a float and a flag column.
class Listagem : public ::testing::Test
{
protected:
    // Row i gets values that can be worked out from i: row 7 is dated 1 January plus 7 days,
    // 08/01/2024 at 08:30, costs 7 * 1.5 = 10.5 and has a false flag because 7 is odd. The PDF
    // test relies on these numbers.
    Listagem()
        : dataset({FieldDef{"CODIGO", FieldType::Integer}, FieldDef{"NOME", FieldType::String, 40},
                   FieldDef{"CADASTRO", FieldType::DateTime}, FieldDef{"PRECO", FieldType::Float},
                   FieldDef{"ATIVO", FieldType::Boolean}})
    {
        dataset.open();
        for (int i = 1; i <= 70; ++i)
            dataset.appendRecord({i, QStringLiteral("Produto %1").arg(i), QDateTime(QDate(2024, 1, 1).addDays(i), QTime(8, 30)),
                                  i * 1.5, i % 2 == 0});
        // Appending moves through the records, so the cursor is put on the first one before a grid
        // or listing uses the dataset.
        dataset.first();
        source.setDataSet(&dataset);
    }

    // A template because the simple grid and the table view both take this same setup. The
    // parameter is also called grid, yet grid::GridColumn still names the namespace, since a name
    // before :: is looked up only among namespaces and types.
    template <class Grid>
    void addColumns(Grid &grid, std::initializer_list<Coluna> columns)
    {
        grid.setDataSource(&source);
        for (const Coluna &c : columns) {
            auto *column = new grid::GridColumn(&grid);
            column->fieldName = QLatin1String(c.field);
            // Captions carry accents, as in "Código", and need UTF-8 decoding; field names are
            // plain ASCII, for which Latin-1 is enough.
            column->caption = QString::fromUtf8(c.caption);
            column->width = c.width;
            column->visible = c.visible;
            grid.addColumn(column);
        }
    }

    // Header labels in band order, which is the order of the printed columns. The band keeps
    // ownership, so the pointers last only as long as the listing. An item that is not a label
    // would give a null entry.
    static std::vector<report::Label *> headers(const TF_Listagem5 &listagem)
    {
        std::vector<report::Label *> result;
        for (const auto &item : listagem.ColumnHeaderBand1->items())
            result.push_back(dynamic_cast<report::Label *>(item.get()));
        return result;
    }

    // Header captions with their alignment, checking that each data text
    // sits under its label with the same alignment.
    static QStringList columnsOf(const TF_Listagem5 &listagem)
    {
        // Each entry is the caption plus a mark, ">" for right-aligned and "<" for any other
        // alignment, so one list comparison covers selection, order and alignment. The checks are
        // EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
        // returns a value; the loop therefore stops at the shorter band when the counts differ.
        QStringList result;
        const auto &labels = listagem.ColumnHeaderBand1->items();
        const auto &texts = listagem.DetailBand1->items();
        EXPECT_EQ(labels.size(), texts.size());
        for (std::size_t i = 0; i < labels.size() && i < texts.size(); ++i) {
            const auto *label = dynamic_cast<const report::Label *>(labels[i].get());
            const auto *text = dynamic_cast<const report::DataText *>(texts[i].get());
            EXPECT_EQ(label->geometry().left(), text->geometry().left());
            EXPECT_EQ(label->geometry().width(), text->geometry().width());
            EXPECT_EQ(label->alignment(), text->alignment());
            EXPECT_TRUE(label->font().bold());
            result << label->caption() + (label->alignment() == Qt::AlignRight ? QStringLiteral(">") : QStringLiteral("<"));
        }
        return result;
    }

    // The source points to the dataset, so it is declared after it and destroyed before it.
    data::MemDataset dataset;
    grid::DataSource source;
};

// One hidden column, NOME, among four visible ones shows which kinds of grid print hidden columns.
// At namespace scope the array behind the list lives as long as the list itself.
const std::initializer_list<Coluna> kMisturadas = {
    {"CODIGO", "Código", 60}, {"NOME", "Nome", 150, false}, {"CADASTRO", "Cadastro", 120}, {"PRECO", "Preço", 80},
    {"ATIVO", "Ativo", 40}};

TEST_F(Listagem, EachKindOfGridGivesItsColumnsAndAlignments)
{
    // The simple grid prints the hidden column too, and aligns by field type: the integer and the
    // float go right, while text, date-time and flag go left.
    TF_Listagem5 simples;
    grid::DBGrid dbGrid;
    addColumns(dbGrid, kMisturadas);
    simples.CriaRelatorio(&dbGrid);
    EXPECT_EQ(columnsOf(simples), (QStringList{"Código>", "Nome<", "Cadastro<", "Preço>", "Ativo<"}));
    // Columns start at 10 and are 10 apart, so the second one stands at 10 + 60 + 10 = 80.
    EXPECT_EQ(headers(simples)[0]->left(), 10);
    EXPECT_EQ(headers(simples)[1]->left(), 10 + 60 + 10);

    // A table view without bands also keeps the hidden column, but puts everything except the flag
    // on the right.
    TF_Listagem5 tabela;
    grid::TableView tableView;
    addColumns(tableView, kMisturadas);
    tabela.CriaRelatorio(&tableView);
    EXPECT_EQ(columnsOf(tabela), (QStringList{"Código>", "Nome>", "Cadastro>", "Preço>", "Ativo<"}));

    TF_Listagem5 bandas;
    grid::TableView bandedView;
    addColumns(bandedView, kMisturadas);
    // Declaring a band is enough to make the same view count as banded, and then the hidden NOME
    // drops out while the alignments stay as in the table view.
    bandedView.setBands({{QStringLiteral("Produto"), 400}});
    bandas.CriaRelatorio(&bandedView);
    EXPECT_EQ(columnsOf(bandas), (QStringList{"Código>", "Cadastro>", "Preço>", "Ativo<"}));
}

// A window whose stored grid views tell the table view from the banded one
// by their class, whether or not the banded one declares bands.
class TF_GradesTeste : public ui::Form
{
    ZORVA_OWNER_CLASS(TF_GradesTeste)
public:
    using Form::Form;
    // Both are filled when the window is created from its definition, through the names bound in
    // staticClass().
    grid::TableView *Tabela = nullptr;
    grid::TableView *Bandas = nullptr;
};

const ui::OwnerClass &TF_GradesTeste::staticClass()
{
    // Built on the first call and shared afterwards. The field names must equal the component
    // names in the JSON definition, or the pointers would not be connected to the stored views.
    static const ui::OwnerClass cls = ui::OwnerClass::define<TF_GradesTeste>("TF_GradesTeste")
                                          .field("Tabela", &TF_GradesTeste::Tabela)
                                          .field("Bandas", &TF_GradesTeste::Bandas);
    return cls;
}

TEST_F(Listagem, StoredViewsAreToldApartByTheirClass)
{
    // The definition names grid classes, so they are registered before the window is created. The
    // folder with the definition must likewise be known to the store by then.
    grid::registerComponents();
    QTemporaryDir dir;
    ui::DefinitionStore::addLocation(dir.path());
    QFile file(dir.filePath("TF_GradesTeste.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // %1 is a prefix that keeps component names distinct between the two grids, giving
    // TabelaCodigo and BandasCodigo; %2 is the column class that goes with each kind of view.
    const QByteArray columns = R"([
        { "name": "%1Codigo", "class": "%2", "Caption": "Código", "FieldName": "CODIGO", "Width": 60 },
        { "name": "%1Nome", "class": "%2", "Caption": "Nome", "FieldName": "NOME", "Width": 150, "Visible": false } ])";
    file.write(QStringLiteral(R"({ "class": "TF_GradesTeste", "name": "F_GradesTeste", "components": [
      { "name": "cxGrid1", "class": "TcxGrid", "components": [
        { "name": "Tabela", "class": "TcxGridDBTableView", "components": %1 } ] },
      { "name": "cxGrid2", "class": "TcxGrid", "components": [
        { "name": "Bandas", "class": "TcxGridDBBandedTableView", "components": %2 } ] } ] })")
                   .arg(QString::fromUtf8(columns).arg("Tabela", "TcxGridDBColumn"),
                        QString::fromUtf8(columns).arg("Bandas", "TcxGridDBBandedColumn"))
                   .toUtf8());
    // Closing flushes the buffered text to disk, where the creation below reads it. The location
    // is removed right after that, so later tests do not search a deleted temporary folder.
    file.close();
    ui::FormPtr<TF_GradesTeste> window(ui::Form::create<TF_GradesTeste>());
    ui::DefinitionStore::removeLocation(dir.path());
    window->Tabela->setDataSource(&source);
    window->Bandas->setDataSource(&source);
    // With no bands declared, only the stored class can explain the different results below: the
    // table view keeps the hidden NOME and the banded view omits it.
    ASSERT_TRUE(window->Bandas->bands().isEmpty());

    TF_Listagem5 tabela;
    tabela.CriaRelatorio(window->Tabela);
    EXPECT_EQ(columnsOf(tabela), (QStringList{"Código>", "Nome>"}));
    TF_Listagem5 bandas;
    bandas.CriaRelatorio(window->Bandas);
    EXPECT_EQ(columnsOf(bandas), (QStringList{"Código>"}));
}

TEST_F(Listagem, ColumnsBeyondThePageTurnItLandscapeOnceAndThoseThatStillDoNotFitAreLeftOut)
{
    // Never given a grid, this listing keeps its initial positions and serves as the baseline for
    // the items moved by the landscape turn.
    TF_Listagem5 retrato;
    TF_Listagem5 listagem;
    grid::DBGrid dbGrid;
    // Right edges: 310, 620, 930 (landscape), 1140 (left out), 1040.
    addColumns(dbGrid, {{"CODIGO", "A", 300}, {"NOME", "B", 300}, {"CADASTRO", "C", 300}, {"PRECO", "D", 200},
                        {"ATIVO", "E", 100}});
    listagem.CriaRelatorio(&dbGrid);

    EXPECT_EQ(listagem.page().orientation, QPageLayout::Landscape);
    EXPECT_EQ(listagem.bandWidth(), 1046);
    // D would end at 940 + 200 = 1140, past the 1046 px band. It takes up no room, so E starts at
    // the same 940 and fits, ending at 1040.
    EXPECT_EQ(columnsOf(listagem), (QStringList{"A>", "B<", "C<", "E<"}));
    EXPECT_EQ(headers(listagem)[3]->left(), 940);
    const report::Item *moved[] = {listagem.QRLabel5, listagem.QRSysData1, listagem.QRLabel6, listagem.QRSysData2};
    const report::Item *kept[] = {retrato.QRLabel5, retrato.QRSysData1, retrato.QRLabel6, retrato.QRSysData2};
    // These four items keep their place relative to the right side and shift by 328 px on the
    // wider page, whereas QRLabel4 below stays where it was.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(moved[i]->left(), kept[i]->left() + 328) << moved[i]->name().toStdString();
    EXPECT_EQ(listagem.QRLabel4->left(), retrato.QRLabel4->left());

    const report::PreparedReport prepared = listagem.prepare();
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_EQ(prepared.pages[0].setup.orientation, QPageLayout::Landscape);
}

TEST_F(Listagem, AColumnWithoutAFieldIsLeftOut)
{
    // SEM_CAMPO names no field of the dataset. The column is dropped without leaving a gap, so
    // PREÇO follows CODIGO directly at 10 + 60 + 10 = 80.
    TF_Listagem5 listagem;
    grid::TableView tableView;
    addColumns(tableView, {{"CODIGO", "Código", 60}, {"SEM_CAMPO", "Sem campo", 80}, {"PRECO", "Preço", 80}});
    listagem.CriaRelatorio(&tableView);
    EXPECT_EQ(columnsOf(listagem), (QStringList{"Código>", "Preço>"}));
    EXPECT_EQ(headers(listagem)[1]->left(), 80);
}

TEST_F(Listagem, AGridWithoutDataPrintsHeaderAndFooterOnce)
{
    TF_Listagem5 listagem;
    grid::DBGrid dbGrid;
    // The grid has neither a data source nor columns, which must still give a complete page with
    // no detail row.
    listagem.CriaRelatorio(&dbGrid);
    const report::PreparedReport prepared = listagem.prepare();
    ASSERT_EQ(prepared.pageCount(), 1);
    EXPECT_EQ(prepared.pages[0].bandCount("QRBand2"), 1);
    EXPECT_EQ(prepared.pages[0].bandCount("QRBand4"), 1);
    EXPECT_EQ(prepared.pages[0].bandCount("DetailBand1"), 0);
    EXPECT_TRUE(prepared.pages[0].texts().contains(QStringLiteral("Título do Relatório")));
}

TEST_F(Listagem, TheListingPaginatesAndReadsBackFromItsPdf)
{
    TF_Listagem5 listagem;
    grid::DBGrid dbGrid;
    addColumns(dbGrid, kMisturadas);
    listagem.CriaRelatorio(&dbGrid);
    listagem.QRLabel1->setCaption(QStringLiteral("Listagem de Produtos"));
    // Printing walks through all the records from the first one, wherever the cursor stands, and
    // has to bring the cursor back to record 5 afterwards.
    dataset.setRecNo(5);

    const report::PreparedReport prepared = listagem.prepare();
    // Page header 66 and column header 20 leave 927.9 px above the 33 px footer: 54 rows.
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_EQ(prepared.pages[0].bandCount("DetailBand1"), 54);
    // The remaining 70 - 54 = 16 rows, under a column header that is repeated on the second page.
    EXPECT_EQ(prepared.pages[1].bandCount("DetailBand1"), 16);
    EXPECT_EQ(prepared.pages[1].bandCount("ColumnHeaderBand1"), 1);
    EXPECT_EQ(dataset.recNo(), 5);

    QTemporaryDir dir;
    const QString file = dir.filePath("listagem.pdf");
    report::writePdf(prepared, file);
    const testsupport::PdfInfo info = testsupport::pdfInfo(file);
    EXPECT_EQ(info.pages, 2);
    // A4 portrait measured in points, with half a point allowed for rounding.
    EXPECT_NEAR(info.pageSizePt.width(), 595, 0.5);
    EXPECT_NEAR(info.pageSizePt.height(), 842, 0.5);
    const QString text = testsupport::pdfText(file);
    for (const char *expected : {"Listagem de Produtos", "ZORVA - Sistemas Corporativos", "Emissão:", "Página:", "Código",
                                 "Produto 70"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Row 7 as a whole, with a day-first date and a decimal comma. The name is there although its
    // column is hidden, since this is a simple grid; \s+ accepts whatever spacing the text
    // extraction yields between columns.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b7\\s+Produto 7\\s+08/01/2024 08:30:00\\s+10,5"))))
        << text.left(2000).toStdString();
}

// The company logo comes from the database when printing starts, once.
class ListagemLogotipo : public Listagem
{
protected:
    ListagemLogotipo() : db(new data::Database(QStringLiteral("Data_Base")))
    {
        db->attach(1);
        QSqlQuery(host.db()).exec(QStringLiteral("SELECT pkg_zorva_set_empresa(1)")); // the demo company, with a logo
    }
    // Runs before the members are destroyed, so the connection goes away while the test database
    // still exists. For the same reason host is declared before db and is ready when db is
    // created.
    ~ListagemLogotipo() override { delete db; }

    static bool hasImage(const report::PreparedPage &page)
    {
        return std::any_of(page.items.begin(), page.items.end(),
                           [](const report::PlacedItem &item) { return std::holds_alternative<report::PlacedImage>(item); });
    }

    testsupport::TestDatabase host;
    data::Database *db;
};

TEST_F(ListagemLogotipo, TheHeaderShowsTheCompanyLogoWhenThereIsOne)
{
    // The tag turns from 0 to 1 during prepare(), which shows that the logo is fetched at printing
    // and not at construction.
    TF_Listagem5 comLogo;
    EXPECT_EQ(comLogo.QRImage1->tag(), 0);
    const report::PreparedReport prepared = comLogo.prepare();
    EXPECT_EQ(comLogo.QRImage1->tag(), 1);
    EXPECT_TRUE(hasImage(prepared.pages[0]));

    QSqlQuery(host.db()).exec(QStringLiteral("UPDATE zorva_fis.empresa SET logotipo = NULL"));
    // A new listing is needed here, because the first one has already fetched its logo and would
    // not ask the database again.
    TF_Listagem5 semLogo;
    EXPECT_FALSE(hasImage(semLogo.prepare().pages[0]));

    // A disabled image is not looked up at all, so its tag stays 0.
    TF_Listagem5 desligado;
    desligado.QRImage1->setEnabled(false);
    desligado.prepare();
    EXPECT_EQ(desligado.QRImage1->tag(), 0);
}

// A browse window prints its grid: Ctrl+P previews the listing, which is
// saved as a PDF and read back.
class ListagemDaLista : public AmbienteJanelas {};

TEST_F(ListagemDaLista, CtrlPPreviewsTheGridsListingThatSavesAsPdf)
{
    ui::FormPtr<TF_EntryGrid5> lista(ui::Form::create<TF_EntryGrid5>());
    // The window is the grid's parent and deletes it, so the test does not.
    auto *dbGrid = new grid::DBGrid(lista.get());
    dbGrid->setDataSource(lista->DS_MainTable);
    lista->Grid = dbGrid;
    lista->MainTable->setSql(QStringLiteral("SELECT codigo, nome, valor FROM zorva_ven.teste_produto ORDER BY codigo"));
    lista->MainTable->open();
    lista->Show();
    lista->activateWindow();
    // Key presses reach a shortcut only in an active window, so the test cannot go on without
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    dbGrid->setFocus();

    QTemporaryDir dir;
    const QString file = dir.filePath("lista.pdf");
    // The file name is prepared in advance because save() asks for it while the preview is open.
    dialogos.answerFile(file);
    int pages = 0;
    // Set up before the key press, since the preview is modal and the press does not return until
    // it closes. Saving comes before reject(), which ends the preview and lets the test continue.
    // If another dialog is active, pages stays 0 and the check below fails.
    quandoModal([&] {
        auto *preview = qobject_cast<report::PreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        pages = preview->viewer()->pageCount();
        preview->save();
        preview->reject();
    });
    QTest::keyClick(dbGrid, Qt::Key_P, Qt::ControlModifier);

    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(testsupport::pdfInfo(file).pages, 1);
    const QString text = testsupport::pdfText(file);
    for (const char *expected : {"Listagem EntryGrid5", "ZORVA - Sistemas Corporativos", "Emissão:", "Página:", "CODIGO", "NOME"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b1\\s+Picanha\\b")))) << text.toStdString();
    // The apostrophe has to come through the query, the report and the PDF unchanged.
    EXPECT_TRUE(text.contains(QStringLiteral("Costela O'Neil")));
}

} // namespace
