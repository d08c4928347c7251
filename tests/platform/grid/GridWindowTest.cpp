/*
 * Loads a form from JSON definition texts and checks that its grids and data controls show what an
 * in-memory dataset holds. Each test calls registerComponents() and stores a definition before the
 * form class is checked or created. Records then travel from the dataset through the data source
 * to the footer, cells, edits and texts, while grid events come back through handlers that the
 * definition names. Definitions with a wrong field or data source name cover the checker and the
 * failing load, and the last test also destroys view and source in either order.
 */
#include <grid/DBEdit.h>
#include <grid/DBGrid.h>
#include <grid/DBText.h>
#include <grid/DataSource.h>
#include <grid/GridComponents.h>
#include <grid/GridModel.h>
#include <grid/TableView.h>

#include <data/MemDataset.h>
#include <data/Query.h>
#include <data/UpdateSql.h>

#include <ui/Definition.h>
#include <ui/Form.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace zorva;
using namespace zorva::grid;

namespace {

// A window with the data controls and both grid kinds, on a data source
// whose dataset the test supplies.
class TF_GridWindow : public ui::Form {
    ZORVA_OWNER_CLASS(TF_GridWindow)
public:
    using Form::Form;
    // The three pointers start null and are bound under these same names by the field() entries of
    // staticClass(), so they are used only after a successful create().
    DataSource *DS_Itens = nullptr;
    TableView *cxGridItensDBTableView = nullptr;
    DBGrid *DBGrid1 = nullptr;
    QStringList log;

    void cxGridItensDBTableViewCellDblClick(QObject *) { log << QStringLiteral("dblclick"); }
    void cxGridItensDBTableViewCustomDrawCell(QObject *, CustomDrawCell &Cell)
    {
        // The value is asked for by field name, so it works for a cell of another column and even
        // though the STATUS column is hidden. Cells of other rows keep the colour they came with.
        if (Cell.displayText(QStringLiteral("STATUS")) == QLatin1String("C"))
            Cell.textColor = Qt::red;
    }
};

const ui::OwnerClass &TF_GridWindow::staticClass()
{
    // Built on the first call and shared by later ones. The handler strings must equal the values
    // of OnCellDblClick and OnCustomDrawCell in the definition.
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<TF_GridWindow>("TF_GridWindow")
            .handler("cxGridItensDBTableViewCellDblClick", &TF_GridWindow::cxGridItensDBTableViewCellDblClick)
            .handler("cxGridItensDBTableViewCustomDrawCell", &TF_GridWindow::cxGridItensDBTableViewCustomDrawCell)
            .field("DS_Itens", &TF_GridWindow::DS_Itens)
            .field("cxGridItensDBTableView", &TF_GridWindow::cxGridItensDBTableView)
            .field("DBGrid1", &TF_GridWindow::DBGrid1);
    return cls;
}

// The window's definition from a text, where the loader finds it while the
// object lives.
class StoredDefinition {
public:
    explicit StoredDefinition(const char *json)
    {
        // The file bears the class name, the same name that checkDefinition() is given.
        QFile file(m_dir.filePath(QStringLiteral("TF_GridWindow.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(json) < 0)
            ADD_FAILURE() << "cannot write the definition";
        // Closing flushes the buffered text, so the file is complete before its directory becomes
        // a place to load from.
        file.close();
        ui::DefinitionStore::addLocation(m_dir.path());
    }
    // The body runs before m_dir is destroyed, so the location is withdrawn while the directory
    // still exists.
    ~StoredDefinition() { ui::DefinitionStore::removeLocation(m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

// DS_Itens names no dataset here, because the test attaches its own after loading. colStatus has
// no caption and is invisible, two cases checked below.
const char definition[] = R"({
  "class": "TF_GridWindow", "name": "F_GridWindow", "ClientWidth": 500, "ClientHeight": 300,
  "components": [
    { "name": "DS_Itens", "class": "TDataSource" },
    { "name": "Q_Itens", "class": "TQuery", "DatabaseName": "Data_Base", "CachedUpdates": true, "UpdateObject": "UPD_Itens",
      "SQL": ["select * from itens", " where id = :ID"], "Params": [ { "Name": "ID", "DataType": "ftFloat" } ] },
    { "name": "UPD_Itens", "class": "TUpdateSQL", "ModifySQL": ["/* inserido para permitir alterar */"] },
    { "name": "edtPeso", "class": "TDBEdit", "Align": "alTop", "DataSource": "DS_Itens", "DataField": "PESO" },
    { "name": "txtStatus", "class": "TDBText", "Align": "alTop", "DataSource": "DS_Itens", "DataField": "STATUS" },
    { "name": "DBGrid1", "class": "TDBGrid", "Align": "alTop", "Height": 80, "DataSource": "DS_Itens", "Options": ["dgTitles"],
      "Columns": [ { "FieldName": "CODIGO", "Title": "Código" }, { "FieldName": "PESO", "Title": "Peso", "Width": 90 } ] },
    { "name": "cxGridItens", "class": "TcxGrid", "Align": "alClient", "components": [
      { "name": "cxGridItensDBTableView", "class": "TcxGridDBTableView", "DataSource": "DS_Itens", "Footer": true,
        "CellSelect": false, "Editing": false,
        "FooterSummary": [ { "Kind": "skSum", "FieldName": "PESO", "Format": ",#0.000" } ],
        "OnCellDblClick": "cxGridItensDBTableViewCellDblClick", "OnCustomDrawCell": "cxGridItensDBTableViewCustomDrawCell",
        "components": [
          { "name": "colCodigo", "class": "TcxGridDBColumn", "Caption": "Código", "FieldName": "CODIGO", "HeaderAlignmentHorz": "taCenter" },
          { "name": "colPeso", "class": "TcxGridDBColumn", "Caption": "Peso", "FieldName": "PESO", "Width": 90 },
          { "name": "colMarca", "class": "TcxGridDBColumn", "Caption": "Marca", "FieldName": "MARCA",
            "CheckBox": { "ValueChecked": "1", "ValueUnchecked": "0" } },
          { "name": "colStatus", "class": "TcxGridDBColumn", "FieldName": "STATUS", "Visible": false }
        ] } ] }
  ]
})";

TEST(GridWindowTest, GridsAndDataControlsComeFromTheDefinition)
{
    registerComponents();
    const StoredDefinition stored(definition);
    EXPECT_EQ(ui::checkDefinition(QStringLiteral("TF_GridWindow"), &TF_GridWindow::staticClass()), QStringList());

    // Declared before the form, so it is destroyed after it and the data source never points at a
    // dead dataset.
    data::MemDataset items({{QStringLiteral("CODIGO"), data::FieldType::Integer},
                            {QStringLiteral("STATUS"), data::FieldType::String, 1},
                            {QStringLiteral("PESO"), data::FieldType::Float},
                            {QStringLiteral("MARCA"), data::FieldType::String, 1}});
    items.open();
    items.appendRecord({1, QStringLiteral("P"), 2.5, QStringLiteral("1")});
    items.appendRecord({2, QStringLiteral("C"), 1000.0, QStringLiteral("0")});
    items.first();

    ui::FormPtr<TF_GridWindow> form(ui::Form::create<TF_GridWindow>());
    form->DS_Itens->setDataSet(&items);
    TableView *view = form->cxGridItensDBTableView;
    // The sum is 2.5 + 1000.0 = 1002.5. The format ",#0.000" gives three decimals and grouping,
    // written with a dot for thousands and a comma for decimals.
    EXPECT_EQ(view->footerText(QStringLiteral("PESO")), QStringLiteral("1.002,500"));
    EXPECT_EQ(view->gridModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(view->gridModel()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("STATUS")); // no caption: the field
    EXPECT_TRUE(view->table()->isColumnHidden(3));
    // Column 2 is MARCA, and the first record holds "1", its ValueChecked.
    EXPECT_EQ(view->gridModel()->data(view->gridModel()->index(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
    // Row 1 has STATUS "C", so the draw handler colours its CODIGO cell too.
    EXPECT_EQ(view->cellStyle(1, 0).textColor, QColor(Qt::red));
    // The table's signal is emitted directly, without a mouse event. Comparing the whole log
    // proves that the handler ran exactly once.
    emit view->table()->doubleClicked(view->gridModel()->index(0, 0));
    EXPECT_EQ(form->log, QStringList{QStringLiteral("dblclick")});

    EXPECT_EQ(form->DBGrid1->fieldCount(), 2);
    EXPECT_EQ(form->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Peso"));
    EXPECT_EQ(form->component<DBEdit>(QStringLiteral("edtPeso"))->text(), QStringLiteral("2,5"));
    // Moving the dataset's cursor alone must refresh both controls. The edit shows 1000 without
    // the thousands dot that the footer uses.
    items.next();
    EXPECT_EQ(form->component<DBText>(QStringLiteral("txtStatus"))->text(), QStringLiteral("C"));
    EXPECT_EQ(form->component<DBEdit>(QStringLiteral("edtPeso"))->text(), QStringLiteral("1000"));

    auto *query = form->component<data::Query>(QStringLiteral("Q_Itens"));
    // The second line keeps its leading space, so joining lines cannot fuse two words.
    EXPECT_EQ(query->sql(), (QStringList{QStringLiteral("select * from itens"), QStringLiteral(" where id = :ID")}));
    EXPECT_EQ(query->paramByName(QStringLiteral("ID")).dataType(), data::FieldType::Float);
    EXPECT_TRUE(query->cachedUpdates());
    // UPD_Itens stands after Q_Itens in the definition, so this link is a forward reference that
    // can only be resolved once both exist.
    EXPECT_EQ(query->updateObject(), form->component<data::UpdateSql>(QStringLiteral("UPD_Itens")));
}

TEST(GridWindowTest, CheckerMatchesDataFieldsWithTheFieldsADatasetLists)
{
    registerComponents();
    // "peso" differs from the listed PESO only in case and must be accepted. TARA is not among the
    // listed fields, and DS_Nada names no component, which makes two problems.
    const StoredDefinition stored(R"({ "class": "TF_GridWindow", "name": "F_GridWindow", "components": [
      { "name": "Q_Itens", "class": "TQuery", "SQL": ["select PESO from itens"], "Fields": [ { "FieldName": "PESO", "DisplayFormat": "#,##0.000" } ] },
      { "name": "DS_Itens", "class": "TDataSource", "DataSet": "Q_Itens" },
      { "name": "edtPeso", "class": "TDBEdit", "DataSource": "DS_Itens", "DataField": "peso" },
      { "name": "edtTara", "class": "TDBEdit", "DataSource": "DS_Itens", "DataField": "TARA" },
      { "name": "cxGridItens", "class": "TcxGrid", "components": [
        { "name": "cxGridItensDBTableView", "class": "TcxGridDBTableView", "DataSource": "DS_Itens" } ] },
      { "name": "DBGrid1", "class": "TDBGrid", "DataSource": "DS_Nada" } ] })");
    const QStringList problems = ui::checkDefinition(QStringLiteral("TF_GridWindow"), &TF_GridWindow::staticClass());
    // Fatal, because the next lines index the list. The problems come in the order of the
    // definition.
    ASSERT_EQ(problems.size(), 2) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems[0].contains(QLatin1String("TARA")));
    EXPECT_TRUE(problems[1].contains(QLatin1String("DS_Nada")));
}

// A grid view made before its query and data source, and a definition that
// fails after linking them: the window's components go in reverse order, so
// the data source goes first and the query's going resets the view's rows.
// The view must no longer reach the data source then.
TEST(GridWindowTest, AViewOutlivingItsDataSourceInAFailedLoadIsSafe)
{
    registerComponents();
    const StoredDefinition stored(R"({ "class": "TF_GridWindow", "name": "F_GridWindow", "components": [
      { "name": "cxGridItens", "class": "TcxGrid", "components": [
        { "name": "cxGridItensDBTableView", "class": "TcxGridDBTableView", "DataSource": "DS_Itens" } ] },
      { "name": "Q_Itens", "class": "TQuery", "SQL": ["select PESO from itens"] },
      { "name": "DS_Itens", "class": "TDataSource", "DataSet": "Q_Itens" },
      { "name": "DBGrid1", "class": "TDBGrid", "DataSource": "DS_Nada" } ] })");
    // DBGrid1 names the absent DS_Nada, so create() throws and no form comes out. The components
    // made until then are destroyed on the way.
    EXPECT_THROW(ui::FormPtr<TF_GridWindow>(ui::Form::create<TF_GridWindow>()), ui::LoadError);

    // Either may go first while the other lives on.
    for (const bool sourceFirst : {true, false}) {
        // Made first in each round, so the dataset outlives both the view and the source.
        data::MemDataset items({{QStringLiteral("PESO"), data::FieldType::Float}});
        items.open();
        items.appendRecord({2.5});
        auto source = std::make_unique<DataSource>();
        source->setDataSet(&items);
        auto view = std::make_unique<TableView>();
        view->setDataSource(source.get());
        auto *column = new GridColumn(view.get());
        column->fieldName = QStringLiteral("PESO");
        view->addColumn(column);
        view->applyColumns();
        view->setSummaries({{TableView::SummaryKind::Sum, QStringLiteral("PESO"), QStringLiteral(",0.0")}});
        EXPECT_EQ(view->footerText(QStringLiteral("PESO")), QStringLiteral("2,5"));
        if (sourceFirst) {
            source.reset(); // the view shows nothing from then on
            EXPECT_EQ(view->dataSource(), nullptr);
            EXPECT_EQ(view->recordCount(), 0);
            // A sum over no rows is a formatted zero, not an empty text.
            EXPECT_EQ(view->footerText(QStringLiteral("PESO")), QStringLiteral("0,0"));
            // The dataset still lives and changes. The view must not count the new record, since
            // its way to the dataset went with the source.
            items.appendRecord({1.0});
            EXPECT_EQ(view->recordCount(), 0);
        } else {
            // Here the source lives on without its view. Nothing is compared: the append and the
            // detaching merely have to run without reaching the destroyed view.
            view.reset();
            items.appendRecord({1.0});
            source->setDataSet(nullptr);
        }
    }
}

} // namespace
