/*
 * Checks the path of a key typed in a window: popup menu shortcuts first, then the form's key
 * preview, then the control with the focus. The fixture shows and activates one TF_TestBase
 * window, and type() sends keys to a control after making sure it has the focus. The menu items
 * and key handlers write to the form's log, so the log's order is the order in which the key was
 * offered.
 */
#include "TestWindows.h"

#include <ui/Guard.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorva::ui;

namespace {

class KeyRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeTestWindows(defs);
        form.reset(Form::create<TF_TestBase>());
        form->Show();
        QApplication::setActiveWindow(form.get());
        // A fatal failure in SetUp keeps the test body from running, so no test sends keys to an
        // inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A key typed with the focus on `control`.
    void type(QWidget *control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        control->setFocus();
        // On failure this leaves only the helper, not the test that called it; the key is then not
        // sent.
        ASSERT_EQ(form->focusWidget(), control);
        QTest::keyClick(control, key, modifiers);
    }

    // Declared before the form and so destroyed after it: the definition folder outlasts the
    // window built from it.
    TestDefinitions defs;
    FormPtr<TF_TestBase> form;
};

TEST_F(KeyRoutingTest, PopupShortcutReachesItsItemFromAFocusedEdit)
{
    form->Edit1->setText(QStringLiteral("abc"));
    // Ctrl+Home in an edit would move the cursor to 0, so a cursor still at 2 shows that the
    // shortcut consumed the key.
    form->Edit1->setCursorPosition(2);
    type(form->Edit1, Qt::Key_Home, Qt::ControlModifier);
    // The item ran and the edit never saw the key (its cursor stayed).
    EXPECT_EQ(form->log, QStringList{QStringLiteral("edit home")});
    EXPECT_EQ(form->Edit1->cursorPosition(), 2);
}

TEST_F(KeyRoutingTest, ShortcutsAreSearchedFromTheControlUpToTheWindowFirstEnabledWins)
{
    // Ctrl+F exists in both the edit's menu and the window's. Ctrl+G exists in both too, but is
    // disabled in the edit's, so the search goes on to the window's FormG.
    struct Case {
        bool onEdit1;
        Qt::Key key;
        const char *expected;
    } cases[] = {
        {true, Qt::Key_F, "edit EditFind"},   // the control's menu comes first
        {false, Qt::Key_F, "form FormFind"},  // a control without a menu: the window's
        {true, Qt::Key_G, "form FormG"},      // the control's item is disabled
    };
    for (const Case &c : cases) {
        form->log.clear();
        type(c.onEdit1 ? form->Edit1 : form->Edit2, c.key, Qt::ControlModifier);
        EXPECT_EQ(form->log, QStringList{QLatin1String(c.expected)}) << c.expected;
    }
}

TEST_F(KeyRoutingTest, KeyPreviewSeesTheKeyBeforeTheControlWhichMaySwallowIt)
{
    // 114 is F3. The form's handler sees it first, then Edit1KeyDown sets it to 0, which swallows
    // it.
    type(form->Edit1, Qt::Key_F3);
    EXPECT_EQ(form->log, (QStringList{QStringLiteral("preview 114"), QStringLiteral("edit key 114")}));
    form->log.clear();
    type(form->Edit1, Qt::Key_A);
    EXPECT_EQ(form->log, (QStringList{QStringLiteral("preview 65"), QStringLiteral("edit key 65")}));
    // The A was left unchanged by both handlers, so the edit typed it; F3 left no trace in the
    // text.
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("a"));
}

TEST_F(KeyRoutingTest, FocusChangesRunExitAndEnterHandlersAndDefocusStoresTheEdit)
{
    QStringList events;
    form->Edit1->OnExit = NotifyEvent([&](QObject *s) { events << QStringLiteral("exit ") + s->objectName(); });
    form->Edit2->OnEnter = NotifyEvent([&](QObject *s) { events << QStringLiteral("enter ") + s->objectName(); });
    form->Edit1->setFocus();
    // Edit1 has TabOrder 0 and Edit2 has 1, so the next control is Edit2.
    form->selectNext();
    EXPECT_EQ(form->focusWidget(), form->Edit2);
    form->Edit2->OnExit = NotifyEvent([&](QObject *s) { events << QStringLiteral("exit ") + s->objectName(); });
    // Runs the exit handler of the control being left, just as moving on would, but gives the
    // focus to no other control.
    form->defocusControl();
    EXPECT_EQ(events, (QStringList{QStringLiteral("exit Edit1"), QStringLiteral("enter Edit2"), QStringLiteral("exit Edit2")}));
    EXPECT_EQ(form->activeControl(), nullptr);
}

} // namespace
