#include <grid/DBEdit.h>
#include <grid/DBGrid.h>
#include <grid/DataSource.h>
#include <grid/GridLocalizer.h>
#include <grid/GridModel.h>
#include <grid/TableView.h>

#include <data/MemDataset.h>

#include <ui/Guard.h>

#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zorva;
using namespace zorva::grid;

namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        items.setFieldDefs({{QStringLiteral("CODIGO"), data::FieldType::Integer},
                            {QStringLiteral("STATUS"), data::FieldType::String, 1},
                            {QStringLiteral("PESO"), data::FieldType::Float},
                            {QStringLiteral("MARCA"), data::FieldType::String, 1}});
        items.open();
        items.appendRecord({1, QStringLiteral("P"), 1234.5, QStringLiteral("1")});
        items.appendRecord({2, QStringLiteral("C"), 0.25, QStringLiteral("0")});
        items.appendRecord({3, QStringLiteral("I"), QVariant(), QStringLiteral("0")});
        items.first();
        source.setDataSet(&items);
    }

    data::MemDataset items;
    DataSource source;
};

TEST_F(GridTest, FooterSummariesUseTheirFormats)
{
    TableView view;
    view.setDataSource(&source);
    for (const char *field : {"CODIGO", "STATUS", "PESO"}) {
        auto *column = new GridColumn(&view);
        column->fieldName = QLatin1String(field);
        view.addColumn(column);
    }
    view.applyColumns();
    view.setSummaries({{TableView::SummaryKind::Sum, QStringLiteral("PESO"), QStringLiteral(",#0.000")},
                       {TableView::SummaryKind::Count, QStringLiteral("CODIGO"), QStringLiteral("Total:,0")}});
    EXPECT_EQ(view.footerText(QStringLiteral("PESO")), QStringLiteral("1.234,750"));
    EXPECT_EQ(view.footerText(QStringLiteral("CODIGO")), QStringLiteral("Total:3"));
    items.appendRecord({4, QStringLiteral("D"), 1000.0, QStringLiteral("1")});
    EXPECT_EQ(view.footerText(QStringLiteral("PESO")), QStringLiteral("2.234,750"));
    EXPECT_EQ(view.footerText(QStringLiteral("CODIGO")), QStringLiteral("Total:4"));
}

TEST_F(GridTest, CustomDrawHandlerColoursRowsBySelectionAndStatus)
{
    TableView view;
    view.setDataSource(&source);
    auto *column = new GridColumn(&view);
    column->fieldName = QStringLiteral("CODIGO");
    view.addColumn(column);
    view.applyColumns();
    view.OnCustomDrawCell = ui::Event<void(QObject *, CustomDrawCell &)>([](QObject *, CustomDrawCell &cell) {
        if (cell.selected) {
            cell.textColor = Qt::white;
            cell.brushColor = QColor(10, 36, 106);
        } else if (cell.displayText(QStringLiteral("STATUS")) == QLatin1String("C")) {
            cell.textColor = Qt::red;
        }
    });
    items.setRecNo(1);
    EXPECT_EQ(view.cellStyle(0, 0).brushColor, QColor(10, 36, 106));
    EXPECT_EQ(view.cellStyle(1, 0).textColor, QColor(Qt::red));
    EXPECT_FALSE(view.cellStyle(2, 0).textColor.isValid());
    items.setRecNo(2);
    EXPECT_EQ(view.cellStyle(1, 0).textColor, QColor(Qt::white));
    EXPECT_EQ(view.table()->currentIndex().row(), 1); // the view follows the current record
}

TEST_F(GridTest, FailingCustomDrawIsReportedOnceAndTheCellsDrawPlain)
{
    QStringList handled;
    const ui::ExceptionHandler previous =
        ui::setExceptionHandler([&](QObject *, const std::exception &e) { handled << QString::fromUtf8(e.what()); });
    TableView view;
    view.setDataSource(&source);
    auto *column = new GridColumn(&view);
    column->fieldName = QStringLiteral("CODIGO");
    view.addColumn(column);
    view.applyColumns();
    view.OnCustomDrawCell = ui::Event<void(QObject *, CustomDrawCell &)>([](QObject *, CustomDrawCell &cell) {
        cell.textColor = Qt::red;
        throw std::runtime_error("cor");
    });
    EXPECT_FALSE(view.cellStyle(0, 0).textColor.isValid());
    EXPECT_FALSE(view.cellStyle(1, 0).textColor.isValid());
    EXPECT_EQ(handled, QStringList{QStringLiteral("cor")});
    ui::setExceptionHandler(previous);
}

TEST_F(GridTest, CheckColumnShowsAndStoresOneAndZero)
{
    GridModel model;
    model.setDataset(&items);
    model.setColumns({QStringLiteral("MARCA")});
    GridModel::ColumnLook look;
    look.checkBox = true;
    model.setLooks({look});
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.flags(model.index(1, 0)) & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    items.setRecNo(2);
    EXPECT_EQ(items.fieldByName(QStringLiteral("MARCA")).asString(), QStringLiteral("1"));
}

TEST_F(GridTest, DataGridSelectedColumnAndTitleClick)
{
    DBGrid grid;
    grid.setDataSource(&source);
    for (const char *field : {"CODIGO", "STATUS", "PESO"}) {
        auto *column = new GridColumn(&grid);
        column->fieldName = QLatin1String(field);
        grid.addColumn(column);
    }
    grid.applyColumns();
    EXPECT_EQ(grid.fieldCount(), 3);
    grid.setSelectedIndex(2);
    EXPECT_EQ(grid.selectedIndex(), 2);
    EXPECT_EQ(grid.selectedField(), QStringLiteral("PESO"));
    items.setRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(grid.selectedIndex(), 2);
    grid.setCurrentIndex(grid.model()->index(0, 1)); // the user moves: the dataset follows
    EXPECT_EQ(items.recNo(), 1);

    QString clicked;
    grid.OnTitleClick = ui::Event<void(QObject *, GridColumn &)>([&](QObject *, GridColumn &c) { clicked = c.fieldName; });
    emit grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringLiteral("STATUS"));
}

// What the user reads is never cut: a grid of the dataset's own fields fits
// its columns to their content (a search list's long names), and a designed
// column is never narrower than its title.
TEST_F(GridTest, ColumnsShowTheirContentAndTitlesWhole)
{
    const QString longo = QStringLiteral("Abatedouro e Frigorífico Campo Aberto do Sul Ltda");
    data::MemDataset nomes;
    nomes.setFieldDefs({{QStringLiteral("CODIGO"), data::FieldType::Integer},
                        {QStringLiteral("NOME"), data::FieldType::String, 60}});
    nomes.open();
    nomes.appendRecord({1, QStringLiteral("Curto")});
    nomes.appendRecord({2, longo});
    nomes.first();
    DataSource fonte;
    fonte.setDataSet(&nomes);
    DBGrid lista;
    lista.resize(200, 150);
    lista.setDataSource(&fonte);
    lista.applyColumns();
    lista.show();
    EXPECT_GT(lista.columnWidth(1), lista.fontMetrics().horizontalAdvance(longo));

    const QString titulo = QStringLiteral("Quantidade Recebida na Entrada");
    auto coluna = [&titulo](QObject *dono) {
        auto *c = new GridColumn(dono);
        c->fieldName = QStringLiteral("PESO");
        c->caption = titulo;
        c->width = 20;
        return c;
    };
    DBGrid desenhada;
    desenhada.setDataSource(&source);
    desenhada.addColumn(coluna(&desenhada));
    TableView visao;
    visao.setDataSource(&source);
    visao.addColumn(coluna(&visao));
    desenhada.applyColumns();
    visao.applyColumns();
    const int largura = desenhada.fontMetrics().horizontalAdvance(titulo);
    EXPECT_GT(desenhada.columnWidth(0), largura);
    EXPECT_GT(visao.table()->columnWidth(0), largura);
}

TEST_F(GridTest, DataEditStoresItsTextWhenAskedAndPutsTheDatasetInEdit)
{
    DBEdit edit;
    edit.link().setDataSource(&source);
    edit.link().setFieldName(QStringLiteral("PESO"));
    EXPECT_EQ(edit.text(), QStringLiteral("1234,5"));
    edit.setText(QStringLiteral("12,75"));
    emit edit.textEdited(edit.text());
    EXPECT_EQ(items.state(), data::DatasetState::Edit);
    edit.storePendingEdit();
    EXPECT_DOUBLE_EQ(items.fieldByName(QStringLiteral("PESO")).asFloat(), 12.75);
    items.post();

    edit.setText(QStringLiteral("abc"));
    emit edit.textEdited(edit.text());
    EXPECT_ANY_THROW(edit.storePendingEdit()); // a refused text reaches the caller
}

TEST(GridLocalizerTest, FileNextToTheExecutableIsOptionalAndPicksTheSecondLanguage)
{
    QTemporaryDir dir;
    GridLocalizer &localizer = GridLocalizer::instance();
    localizer.clear();
    EXPECT_FALSE(localizer.loadFromFolder(dir.path()));
    EXPECT_FALSE(localizer.isActive());
    EXPECT_EQ(localizer.text(QStringLiteral("NoData"), QStringLiteral("<No data to display>")), QStringLiteral("<No data to display>"));

    QFile file(dir.filePath(QLatin1String(GridLocalizer::FileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[English]\nNoData=<No data>\n[Portuguese]\nNoData=<Sem dados>\n[Spanish]\nNoData=<Sin datos>\n");
    file.close();
    ASSERT_TRUE(localizer.loadFromFolder(dir.path()));
    EXPECT_TRUE(localizer.isActive());
    EXPECT_EQ(localizer.languageIndex(), 1);
    EXPECT_EQ(localizer.text(QStringLiteral("NoData"), QString()), QStringLiteral("<Sem dados>"));

    // A file with one language: the index is clamped to it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[English]\nNoData=<No data>\n");
    file.close();
    ASSERT_TRUE(localizer.loadFromFolder(dir.path()));
    EXPECT_EQ(localizer.languageIndex(), 0);

    EXPECT_THROW(localizer.loadFromFile(dir.filePath(QStringLiteral("missing.ini"))), std::runtime_error);
    localizer.clear();
}

} // namespace
