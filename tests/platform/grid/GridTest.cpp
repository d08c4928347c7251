/*
 * Drives the grid widgets, their model, the data-bound edit and the grid texts against small
 * in-memory datasets. Most tests share a fixture whose DataSource connects one dataset to the
 * widget under test; they change either side and check that the other follows. Columns are added
 * first and take effect with applyColumns. Events and key presses are sent directly to the
 * widgets, and the last test uses the process-wide localizer, which it clears before and after.
 */
#include <grid/DBEdit.h>
#include <grid/DBGrid.h>
#include <grid/DataSource.h>
#include <grid/GridLocalizer.h>
#include <grid/GridModel.h>
#include <grid/TableView.h>

#include <data/MemDataset.h>

#include <ui/Guard.h>

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorva;
using namespace zorva::grid;

namespace {

// GoogleTest builds a new fixture for each test, so records appended or edited in one test are not
// seen by the next.
class GridTest : public ::testing::Test {
protected:
    // The dataset is opened before records are appended, and first() returns to record 1, where
    // the tests start. Record 3 has no PESO, which gives the sums and displays a null to deal
    // with.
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

    // Members are destroyed in reverse order, so the source that points to this dataset goes
    // first. A test's own widgets are locals and go before both.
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
    // 1234.5 + 0.25 gives 1234.75 and the null PESO adds nothing. The format asks for three
    // decimals, and the output uses a dot for thousands and a comma for decimals.
    EXPECT_EQ(view.footerText(QStringLiteral("PESO")), QStringLiteral("1.234,750"));
    EXPECT_EQ(view.footerText(QStringLiteral("CODIGO")), QStringLiteral("Total:3"));
    // The new record must reach the footers without setting the summaries again: 1234.75 + 1000 is
    // 2234.75, and the count goes from 3 to 4.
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
        // Selection is tested first, so a selected row with status C turns white, not red; the
        // last checks rely on this order.
        if (cell.selected) {
            cell.textColor = Qt::white;
            cell.brushColor = QColor(10, 36, 106);
        } else if (cell.displayText(QStringLiteral("STATUS")) == QLatin1String("C")) {
            cell.textColor = Qt::red;
        }
    });
    // Record numbers start at 1 and view rows at 0, so record 1 is row 0.
    items.setRecNo(1);
    EXPECT_EQ(view.cellStyle(0, 0).brushColor, QColor(10, 36, 106));
    EXPECT_EQ(view.cellStyle(1, 0).textColor, QColor(Qt::red));
    // Row 2 is neither selected nor of status C, so the handler leaves its colour unset, which
    // reads as invalid.
    EXPECT_FALSE(view.cellStyle(2, 0).textColor.isValid());
    items.setRecNo(2);
    EXPECT_EQ(view.cellStyle(1, 0).textColor, QColor(Qt::white));
    EXPECT_EQ(view.table()->currentIndex().row(), 1); // the view follows the current record
}

TEST_F(GridTest, FailingCustomDrawIsReportedOnceAndTheCellsDrawPlain)
{
    QStringList handled;
    // The handler is global to the process. The previous one is kept and put back at the end,
    // because this one captures a local list.
    const ui::ExceptionHandler previous =
        ui::setExceptionHandler([&](QObject *, const std::exception &e) { handled << QString::fromUtf8(e.what()); });
    TableView view;
    view.setDataSource(&source);
    auto *column = new GridColumn(&view);
    column->fieldName = QStringLiteral("CODIGO");
    view.addColumn(column);
    view.applyColumns();
    view.OnCustomDrawCell = ui::Event<void(QObject *, CustomDrawCell &)>([](QObject *, CustomDrawCell &cell) {
        // The colour is set before the throw to show that a half-finished style is thrown away as
        // well.
        cell.textColor = Qt::red;
        throw std::runtime_error("cor");
    });
    EXPECT_FALSE(view.cellStyle(0, 0).textColor.isValid());
    EXPECT_FALSE(view.cellStyle(1, 0).textColor.isValid());
    // Two cells were styled but a single message arrived: repeated drawing must not flood the user
    // with the same error.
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
    // Looks are matched to columns by position, so the single look belongs to MARCA.
    model.setLooks({look});
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.flags(model.index(1, 0)) & Qt::ItemIsUserCheckable);
    // Checking the box in row 1 turns the "0" of record 2 into "1". The value is read back through
    // the dataset, not the model, to show that it was really stored.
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
    // Moving to another record changes the row and must keep the selected column, here 2.
    items.setRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(grid.selectedIndex(), 2);
    grid.setCurrentIndex(grid.model()->index(0, 1)); // the user moves: the dataset follows
    EXPECT_EQ(items.recNo(), 1);

    QString clicked;
    grid.OnTitleClick = ui::Event<void(QObject *, GridColumn &)>([&](QObject *, GridColumn &c) { clicked = c.fieldName; });
    // The header signal is emitted directly in place of a mouse click. Section 1 is the second
    // column added, STATUS.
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
    // The grid is made small on purpose, so a column squeezed into the visible width would fail
    // the check.
    lista.resize(200, 150);
    lista.setDataSource(&fonte);
    // No columns were added, so the grid takes them from the dataset's fields, and NOME becomes
    // column 1.
    lista.applyColumns();
    lista.show();
    EXPECT_GT(lista.columnWidth(1), lista.fontMetrics().horizontalAdvance(longo));

    const QString titulo = QStringLiteral("Quantidade Recebida na Entrada");
    // Builds the same column for both kinds of grid, owned by the grid passed in. Its width of 20
    // is far below what the title needs, so it has to be widened.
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

    // A date with its time, in a column designed narrower than it.
    data::MemDataset datas;
    datas.setFieldDefs({{QStringLiteral("DATA"), data::FieldType::DateTime}});
    datas.open();
    datas.appendRecord({QDateTime(QDate(2026, 12, 18), QTime(14, 30, 59))});
    datas.first();
    DataSource fonteDatas;
    fonteDatas.setDataSet(&datas);
    // The shown text comes from the field itself, so the width is measured against what the user
    // reads, whatever the date format.
    const QString mostrada = datas.fieldByName(QStringLiteral("DATA")).displayText();
    // The first pass checks a DBGrid and the second the table inside a TableView.
    for (bool pacote : {false, true}) {
        auto *c = new GridColumn;
        c->fieldName = QStringLiteral("DATA");
        c->caption = QStringLiteral("Data");
        c->width = 40;
        DBGrid grade;
        TableView vista;
        QTableView *tabela = pacote ? vista.table() : &grade;
        // The column is created before the grids, so it gets its owner only here; from then on it
        // is deleted together with that grid.
        c->setParent(pacote ? static_cast<QObject *>(&vista) : &grade);
        if (pacote) {
            vista.setDataSource(&fonteDatas);
            vista.addColumn(c);
            vista.applyColumns();
        } else {
            grade.setDataSource(&fonteDatas);
            grade.addColumn(c);
            grade.applyColumns();
        }
        EXPECT_GT(tabela->columnWidth(0), tabela->fontMetrics().horizontalAdvance(mostrada)) << mostrada.toStdString();
    }
}

// Tab leaves a grid that edits nothing, for the next control (Shift+Tab for
// the one before); the arrow keys move between its cells. A grid that edits
// keeps Tab for its cells.
TEST_F(GridTest, TabLeavesAReadOnlyGridAndTheArrowsMoveBetweenItsCells)
{
    // Type 0 is a TableView with editing off, 1 a read-only DBGrid and 2 a DBGrid that edits. Both
    // widgets are built each time, and the one not under test is hidden.
    for (int tipo = 0; tipo < 3; ++tipo) {
        SCOPED_TRACE(tipo);
        QWidget janela;
        auto *layout = new QHBoxLayout(&janela);
        auto *antes = new QLineEdit(&janela);
        auto *depois = new QLineEdit(&janela);
        auto *visao = new TableView(&janela);
        auto *grade = new DBGrid(&janela);
        QWidget *componente = tipo == 0 ? static_cast<QWidget *>(visao) : grade;
        // Keys and focus go to the table itself, which for a TableView is the inner widget and not
        // the component placed in the layout.
        QTableView *tabela = tipo == 0 ? visao->table() : grade;
        for (const char *field : {"CODIGO", "STATUS", "PESO"}) {
            auto *coluna = new GridColumn(componente);
            coluna->fieldName = QLatin1String(field);
            if (tipo == 0)
                visao->addColumn(coluna);
            else
                grade->addColumn(coluna);
        }
        if (tipo == 0) {
            visao->setEditing(false);
            visao->setDataSource(&source);
            visao->applyColumns();
        } else {
            grade->setReadOnly(tipo == 1);
            grade->setDataSource(&source);
            grade->applyColumns();
        }
        layout->addWidget(antes);
        layout->addWidget(componente);
        layout->addWidget(depois);
        (tipo == 0 ? static_cast<QWidget *>(grade) : visao)->hide();
        janela.show();
        // Focus is only reported for the active window, so without this focusWidget() would not
        // return the expected controls.
        QApplication::setActiveWindow(&janela);
        // As the window loader chains them: a view's table in its place.
        QWidget::setTabOrder(antes, tabela);
        // With the line above this gives the chain antes, tabela, depois, which both Tab
        // directions are checked against.
        QWidget::setTabOrder(tabela, depois);
        tabela->setFocus();
        tabela->setCurrentIndex(tabela->model()->index(0, 0));

        // From cell (0,0), Right leads to (0,1) and Down to (1,1), so the Tab of an editing grid
        // has to land on column 2.
        QTest::keyClick(tabela, Qt::Key_Right);
        EXPECT_EQ(tabela->currentIndex().column(), 1);
        QTest::keyClick(tabela, Qt::Key_Down);
        EXPECT_EQ(tabela->currentIndex().row(), 1);
        QTest::keyClick(tabela, Qt::Key_Tab);
        if (tipo == 2) { // an editing grid: the next cell
            EXPECT_EQ(QApplication::focusWidget(), tabela);
            EXPECT_EQ(tabela->currentIndex().column(), 2);
            continue;
        }
        EXPECT_EQ(QApplication::focusWidget(), depois);
        // Focus went to the next control, so it is brought back before trying the other direction.
        tabela->setFocus();
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so the test sends that
        // pair.
        QTest::keyClick(tabela, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), antes);
    }
}

TEST_F(GridTest, DataEditStoresItsTextWhenAskedAndPutsTheDatasetInEdit)
{
    DBEdit edit;
    edit.link().setDataSource(&source);
    edit.link().setFieldName(QStringLiteral("PESO"));
    // An edit shows the number without a thousands separator, 1234,5, unlike the grid footer.
    EXPECT_EQ(edit.text(), QStringLiteral("1234,5"));
    edit.setText(QStringLiteral("12,75"));
    // setText does not emit textEdited, which Qt keeps for typing, so the test emits it. That
    // signal puts the dataset in edit state; the value reaches the field only with
    // storePendingEdit.
    emit edit.textEdited(edit.text());
    EXPECT_EQ(items.state(), data::DatasetState::Edit);
    edit.storePendingEdit();
    EXPECT_DOUBLE_EQ(items.fieldByName(QStringLiteral("PESO")).asFloat(), 12.75);
    // Posting ends the first edit, so the refused text below starts a new one.
    items.post();

    edit.setText(QStringLiteral("abc"));
    emit edit.textEdited(edit.text());
    EXPECT_ANY_THROW(edit.storePendingEdit()); // a refused text reaches the caller
}

TEST(GridLocalizerTest, FileNextToTheExecutableIsOptionalAndPicksTheSecondLanguage)
{
    QTemporaryDir dir;
    // The localizer is a single shared instance. Clearing it here and at the end keeps loaded
    // texts from leaking between this test and others.
    GridLocalizer &localizer = GridLocalizer::instance();
    localizer.clear();
    EXPECT_FALSE(localizer.loadFromFolder(dir.path()));
    EXPECT_FALSE(localizer.isActive());
    // With nothing loaded, the caller's default text comes back.
    EXPECT_EQ(localizer.text(QStringLiteral("NoData"), QStringLiteral("<No data to display>")), QStringLiteral("<No data to display>"));

    QFile file(dir.filePath(QLatin1String(GridLocalizer::FileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[English]\nNoData=<No data>\n[Portuguese]\nNoData=<Sem dados>\n[Spanish]\nNoData=<Sin datos>\n");
    // The file is closed so that its buffered text is on disk before the localizer reads it.
    file.close();
    ASSERT_TRUE(localizer.loadFromFolder(dir.path()));
    EXPECT_TRUE(localizer.isActive());
    // Indexes start at 0, so 1 picks the second section, Portuguese, out of three.
    EXPECT_EQ(localizer.languageIndex(), 1);
    // An empty default is passed, so the text can only have come from the file.
    EXPECT_EQ(localizer.text(QStringLiteral("NoData"), QString()), QStringLiteral("<Sem dados>"));

    // A file with one language: the index is clamped to it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[English]\nNoData=<No data>\n");
    file.close();
    ASSERT_TRUE(localizer.loadFromFolder(dir.path()));
    // Index 1 would point past the single section, so it drops to 0.
    EXPECT_EQ(localizer.languageIndex(), 0);

    // A folder without the file just returns false, but naming a missing file outright is an error
    // and throws.
    EXPECT_THROW(localizer.loadFromFile(dir.filePath(QStringLiteral("missing.ini"))), std::runtime_error);
    localizer.clear();
}

} // namespace
