/*
 * Checks what the two base windows take from their stored definitions, and how Enter and Esc
 * behave in a window derived from one of them. The fixture writes that window's definition to a
 * temporary directory, makes the directory known to the definition store and fills a dataset with
 * two rows. showWindow then creates the window, joins it to the rows and waits until it is active,
 * because the key tests depend on the focus. The derived handlers write to a log in the window and
 * to a list shared by the file, which lets a test compare their order with that of the event loop.
 */
#include "C_Form5.h"

#include <grid/DBGrid.h>
#include <grid/DataSource.h>
#include <grid/GridComponents.h>
#include <grid/TableView.h>

#include <data/MemDataset.h>

#include <ui/Definition.h>
#include <ui/Edit.h>
#include <ui/Memo.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zorva;

namespace {

// A single window as later windows write one: a definition naming
// TF_Single_Form5 as its base, and handlers that replace the base's.
// What ran, in order, across the window and the event loop.
QStringList ordem;

class TF_EnterTeste : public TF_Single_Form5 {
    ZORVA_OWNER_CLASS(TF_EnterTeste)
public:
    using TF_Single_Form5::TF_Single_Form5;

    // Null until the window is created; the field table in staticClass ties each pointer to the
    // component of the same name in the definition.
    ui::Edit *Edit1 = nullptr;
    ui::Edit *Edit2 = nullptr;
    ui::Memo *Memo1 = nullptr;
    grid::DBGrid *DBGrid1 = nullptr;
    grid::TableView *cxGrid1DBTableView1 = nullptr;
    grid::DataSource *DS_Itens = nullptr;
    QStringList log;

    void FormCreate(QObject *Sender)
    {
        TF_Single_Form5::FormCreate(Sender);
        log << QStringLiteral("create");
        ordem << QStringLiteral("create");
    }
    void B_SairClick(QObject *Sender)
    {
        // Logged before the base call, since that call closes the window.
        log << QStringLiteral("sair");
        TF_Single_Form5::B_SairClick(Sender);
    }
};

const ui::OwnerClass &TF_EnterTeste::staticClass()
{
    // Built once, on the first call, and static because callers get a reference. The names are
    // matched as text, so they must agree with the definition's component names and with the
    // base's handler names that are to be replaced.
    static const ui::OwnerClass cls = ui::OwnerClass::define<TF_EnterTeste>("TF_EnterTeste", &TF_Single_Form5::staticClass())
                                          .handler("FormCreate", &TF_EnterTeste::FormCreate)
                                          .handler("B_SairClick", &TF_EnterTeste::B_SairClick)
                                          .field("Edit1", &TF_EnterTeste::Edit1)
                                          .field("Edit2", &TF_EnterTeste::Edit2)
                                          .field("Memo1", &TF_EnterTeste::Memo1)
                                          .field("DBGrid1", &TF_EnterTeste::DBGrid1)
                                          .field("cxGrid1DBTableView1", &TF_EnterTeste::cxGrid1DBTableView1)
                                          .field("DS_Itens", &TF_EnterTeste::DS_Itens);
    return cls;
}

// Tab order: Edit1, Memo1, DBGrid1, the pack's grid, Edit2 (the last).
const char definition[] = R"({
  "class": "TF_EnterTeste", "inherits": "TF_Single_Form5", "name": "F_EnterTeste",
  "Caption": "Teste", "ClientWidth": 500, "ClientHeight": 400,
  "components": [
    { "name": "DS_Itens", "class": "TDataSource" },
    { "name": "Edit1", "class": "TEdit", "Left": 8, "Top": 45, "TabOrder": 0 },
    { "name": "Memo1", "class": "TMemo", "Left": 8, "Top": 75, "Height": 40, "TabOrder": 1 },
    { "name": "DBGrid1", "class": "TDBGrid", "Left": 8, "Top": 120, "Width": 300, "Height": 80, "TabOrder": 2,
      "DataSource": "DS_Itens", "Columns": [ { "FieldName": "A" }, { "FieldName": "B" }, { "FieldName": "C" } ] },
    { "name": "cxGrid1", "class": "TcxGrid", "Left": 8, "Top": 210, "Width": 300, "Height": 80, "TabOrder": 3,
      "components": [ { "name": "cxGrid1DBTableView1", "class": "TcxGridDBTableView", "DataSource": "DS_Itens",
        "components": [ { "name": "cxGrid1DBTableView1A", "class": "TcxGridDBColumn", "FieldName": "A" } ] } ] },
    { "name": "Edit2", "class": "TEdit", "Left": 8, "Top": 300, "TabOrder": 4 }
  ]
})";

class BaseWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The component classes, the definition file and its location must all be in place before
        // a test creates the window. A failed ASSERT here makes the test body be skipped.
        grid::registerComponents();
        QFile file(dir.filePath(QStringLiteral("TF_EnterTeste.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(definition);
        // Closing writes out the buffered text, so the store reads a complete file.
        file.close();
        ui::DefinitionStore::addLocation(dir.path());
        items.setFieldDefs({{QStringLiteral("A"), data::FieldType::Integer},
                            {QStringLiteral("B"), data::FieldType::Integer},
                            {QStringLiteral("C"), data::FieldType::Integer}});
        items.open();
        items.appendRecord({1, 2, 3});
        items.appendRecord({4, 5, 6});
        // Puts the cursor on the row 1, 2, 3.
        items.first();
    }
    // The store is static and outlives the fixture, while dir deletes its directory on
    // destruction; without this the store would keep a path that is gone.
    void TearDown() override { ui::DefinitionStore::removeLocation(dir.path()); }

    ui::FormPtr<TF_EnterTeste> showWindow()
    {
        ui::FormPtr<TF_EnterTeste> form(ui::Form::create<TF_EnterTeste>());
        form->DS_Itens->setDataSet(&items);
        form->Show();
        QApplication::setActiveWindow(form.get());
        // EXPECT is used because ASSERT returns without a value and this method must return the
        // window. A window that does not become active is therefore reported and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    // A key typed in `control` (it has the focus).
    static void type(QWidget *control, Qt::Key key)
    {
        control->setFocus();
        QTest::keyClick(control, key);
    }

    QTemporaryDir dir;
    data::MemDataset items;
};

TEST_F(BaseWindowsTest, BaseWindowsOpenFromTheirDefinitions)
{
    ui::FormPtr<TF_Global_Form5> global(ui::Form::create<TF_Global_Form5>());
    EXPECT_EQ(global->caption(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(global->size(), QSize(398, 210));
    EXPECT_FALSE(global->keyPreview());
    global->Show();
    // The panel's 37 rows: the top strip takes 0 to 4, the tool bar 5 to 34 and the bevel 34 to
    // 36, so the bevel and the tool bar share row 34.
    EXPECT_EQ(global->Panel_ToolBar->geometry(), QRect(0, 0, 398, 37));
    EXPECT_EQ(global->Panel_TopToolBar->geometry(), QRect(0, 0, 398, 5));
    EXPECT_EQ(global->ToolBar1->geometry(), QRect(0, 5, 398, 30));
    EXPECT_EQ(global->Bevel_Panel->geometry(), QRect(0, 34, 398, 3));

    ui::FormPtr<TF_Single_Form5> single(ui::Form::create<TF_Single_Form5>());
    EXPECT_TRUE(single->keyPreview());
    EXPECT_EQ(single->B_Sair->caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(single->B_Sair->hint(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(single->B_Sair->size(), QSize(65, 26));
    EXPECT_EQ(single->Sair1->shortCut().key, ui::VK_ESCAPE);
    EXPECT_EQ(single->popupMenu(), single->PopupMenu3);
    single->Show();
    EXPECT_EQ(single->B_Sair->x(), 1); // right after the one-pixel separator
}

TEST_F(BaseWindowsTest, DerivedHandlersRunAndCallTheBaseFirst)
{
    // The base window's create handler lets waiting events run: one posted
    // before the window is created runs before the derived handler goes on.
    ordem.clear();
    QTimer::singleShot(0, [] { ordem << QStringLiteral("pending"); });
    auto form = showWindow();
    EXPECT_EQ(form->log, QStringList{QStringLiteral("create")});
    // Without the base's handling of events the timer would first fire while showWindow waits, and
    // the list would read "create", "pending".
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("pending"), QStringLiteral("create")}));
}

TEST_F(BaseWindowsTest, EnterMovesToTheNextControlWrapsAndLeavesThePacksGrid)
{
    auto form = showWindow();
    // The view is a component; the widget that takes the focus and the keys is its table.
    QWidget *packTable = form->cxGrid1DBTableView1->table();
    struct Case {
        QWidget *from;
        QWidget *to;
    } cases[] = {
        {form->Edit1, form->Memo1},
        {form->Edit2, form->Edit1},   // the last control wraps to the first
        {packTable, form->Edit2},     // the pack's grid lets the focus leave
    };
    // Each case sets its own starting focus, so the cases do not depend on one another. By
    // TabOrder they go 0 to 1, 4 to 0 and 3 to 4.
    for (const Case &c : cases) {
        type(c.from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
    }
}

TEST_F(BaseWindowsTest, EnterInAMemoStartsANewLine)
{
    auto form = showWindow();
    form->Memo1->setPlainText(QStringLiteral("linha"));
    // setPlainText leaves the caret at the start, where Enter would give "\nlinha".
    form->Memo1->moveCursor(QTextCursor::End);
    type(form->Memo1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
    EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("linha\n"));
}

TEST_F(BaseWindowsTest, EnterInADataGridMovesTheColumnRightAndWraps)
{
    auto form = showWindow();
    grid::DBGrid *grid = form->DBGrid1;
    // Of columns 0 to 2 the middle one is the start: the first Enter goes from 1 to 2, the second
    // from 2 back to 0, and the focus stays in the grid.
    grid->setSelectedIndex(1);
    type(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 2);
    type(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(BaseWindowsTest, EscClosesThroughTheButtonSoADerivedHandlerRuns)
{
    auto form = showWindow();
    type(form->Edit1, Qt::Key_Escape);
    EXPECT_EQ(form->log, (QStringList{QStringLiteral("create"), QStringLiteral("sair")}));
    EXPECT_FALSE(form->isVisible());

    // Modal: Esc ends the loop with Cancel.
    form->log.clear();
    // Queued beforehand because ShowModal does not return until the window closes; the timer fires
    // inside its loop. The window was hidden, not destroyed, and showing it again adds no second
    // "create" to the log.
    QTimer::singleShot(0, [&] {
        QApplication::setActiveWindow(form.get());
        type(form->Edit2, Qt::Key_Escape);
    });
    EXPECT_EQ(form->ShowModal(), ui::mrCancel);
    EXPECT_EQ(form->log, QStringList{QStringLiteral("sair")});
}

} // namespace
