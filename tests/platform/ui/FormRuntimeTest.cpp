/*
 * Runs real windows built from the stock definitions and checks their behaviour: handler
 * inheritance, clicks from code and from the user, exceptions leaving handlers, the close
 * protocol, alignment and show events. The handlers in TestWindows.cpp append to the form's log,
 * and the tests compare that log with the expected sequence. SetUp also installs an exception
 * handler that collects messages in `handled`, so a test can tell an error that was caught by the
 * guard from one that reached its caller.
 */
#include "TestWindows.h"

#include <ui/AlignLayout.h>
#include <ui/Button.h>
#include <ui/Guard.h>
#include <ui/ScriptedDialogs.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zorva::ui;

namespace {

class FormRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeTestWindows(defs);
        // setExceptionHandler hands back the handler it replaces. It has to be put back in
        // TearDown, since this lambda captures the fixture and must not be called after the
        // fixture is gone.
        previous = setExceptionHandler([this](QObject *, const std::exception &e) { handled << QString::fromUtf8(e.what()); });
    }
    void TearDown() override { setExceptionHandler(previous); }

    TestDefinitions defs;
    ExceptionHandler previous;
    QStringList handled;
};

TEST_F(FormRuntimeTest, DerivedHandlerReplacesTheBaseAndCallsItFirst)
{
    FormPtr<TF_TestDerived> form(Form::create<TF_TestDerived>());
    // The definition binds OnClick to the name B_OkClick, which both classes register. On a
    // derived window the name leads to the derived method, which calls the base one itself, hence
    // "base" and then "derived".
    form->B_Ok->click();
    EXPECT_EQ(form->log, (QStringList{QStringLiteral("base"), QStringLiteral("derived")}));
    EXPECT_EQ(form->B_Ok->OnClick.handlerName(), QStringLiteral("B_OkClick"));

    FormPtr<TF_TestBase> base(Form::create<TF_TestBase>());
    base->B_Ok->click();
    EXPECT_EQ(base->log, QStringList{QStringLiteral("base")});
}

TEST_F(FormRuntimeTest, ProgrammaticClickRunsTheHandlerOfADisabledOrHiddenButton)
{
    FormPtr<TF_TestBase> form(Form::create<TF_TestBase>());
    form->B_Ok->setEnabled(false);
    form->B_Ok->QToolButton::click(); // Qt's own click ignores a disabled button
    EXPECT_TRUE(form->log.isEmpty());
    // The button's own click() runs the handler regardless of state, once while disabled here and
    // once while hidden below, which gives the two "base" entries.
    form->B_Ok->click();
    form->B_Ok->setEnabled(true);
    form->B_Ok->setVisible(false);
    form->B_Ok->click();
    EXPECT_EQ(form->log, (QStringList{QStringLiteral("base"), QStringLiteral("base")}));
}

TEST_F(FormRuntimeTest, CheckBoxSetFromCodeOrByTheUserFiresItsClickHandler)
{
    FormPtr<TF_TestBase> form(Form::create<TF_TestBase>());
    form->CheckBox1->setChecked(true);
    form->CheckBox1->setChecked(true); // no change, no click
    // QAbstractButton::setChecked is not virtual, so this call bypasses anything the derived check
    // box declares under that name. The handler must therefore follow the change of state itself.
    static_cast<QCheckBox *>(form->CheckBox1)->setChecked(false);
    form->CheckBox1->QCheckBox::click();
    EXPECT_EQ(form->log, (QStringList{QStringLiteral("check 1"), QStringLiteral("check 0"), QStringLiteral("check 1")}));
}

TEST_F(FormRuntimeTest, ExceptionFromAHandlerReachesTheInstalledHandlerNotTheEventLoop)
{
    ScriptedDialogs dialogs;
    FormPtr<TF_TestBase> form(Form::create<TF_TestBase>());
    auto *thrower = form->component<SpeedButton>(QStringLiteral("B_Throw"));
    thrower->QToolButton::click(); // as a user click: through the guard
    EXPECT_EQ(handled, QStringList{QStringLiteral("Falha de teste")});
    // Called from code, the exception reaches the caller.
    EXPECT_THROW(thrower->click(), std::runtime_error);

    // An Abort passes through the same guard but is dropped silently: `handled` stays at the one
    // earlier message and no dialog is asked for.
    form->component<SpeedButton>(QStringLiteral("B_Abort"))->QToolButton::click();
    EXPECT_EQ(handled.size(), 1);
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(FormRuntimeTest, DefaultExceptionHandlerShowsTheMessageButASilentAbortShowsNothing)
{
    // An empty handler brings the default one back, which reports through a dialog. TearDown still
    // restores the handler saved in SetUp.
    setExceptionHandler({});
    ScriptedDialogs dialogs;
    FormPtr<TF_TestBase> form(Form::create<TF_TestBase>());
    form->component<SpeedButton>(QStringLiteral("B_Abort"))->QToolButton::click();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    form->component<SpeedButton>(QStringLiteral("B_Throw"))->QToolButton::click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Falha de teste"));
}

TEST_F(FormRuntimeTest, ModalLoopEndsWithTheModalResultAfterTheCloseProtocol)
{
    FormPtr<TF_TestBase> form(Form::create<TF_TestBase>());
    // Refused by OnCloseQuery, then by OnClose (action None), then a failure
    // in OnClose (the window stays, the error goes to the handler), then closed.
    form->refuseClose = true;
    // Counts the queued calls. Each one runs inside ShowModal's event loop, checks the outcome of
    // the step before and sets up the next attempt to close.
    int step = 0;
    std::function<void()> next = [&] {
        switch (step++) {
        case 0: form->setModalResult(mrOk); break;
        case 1:
            EXPECT_TRUE(form->isVisible());
            // A refused close puts the result back to mrNone, so the modal loop goes on and a
            // later result can be tried.
            EXPECT_EQ(form->modalResult(), mrNone);
            form->refuseClose = false;
            form->closeAction = CloseAction::None;
            form->setModalResult(mrYes);
            break;
        case 2:
            EXPECT_TRUE(form->isVisible());
            form->closeAction = CloseAction::Hide;
            form->failClose = true;
            // FormClose throws during this call. Case 3 then finds the window still visible and
            // the message in `handled`.
            form->Close();
            break;
        case 3:
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(handled, QStringList{QStringLiteral("Falha ao fechar")});
            form->failClose = false;
            form->setModalResult(mrNo);
            // Returns instead of breaking so that no further call is queued; `step` ends at 4.
            return;
        }
        // Queued rather than called directly, so the window can process the result or the close
        // before the next step looks at it.
        QTimer::singleShot(0, next);
    };
    // Must be queued before ShowModal, which does not return until the window has closed.
    QTimer::singleShot(0, next);
    EXPECT_EQ(form->ShowModal(), mrNo);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(step, 4);
}

TEST_F(FormRuntimeTest, CloseWithActionFreeReleasesTheWindow)
{
    // A QPointer watches the window without owning it, because closing with the action Free makes
    // the window release itself.
    QPointer<TF_TestBase> form(Form::create<TF_TestBase>());
    form->closeAction = CloseAction::Free;
    form->Show();
    form->Close();
    // Deferred deletion normally waits for the event loop, which does not run here, so the pending
    // deletes are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(FormRuntimeTest, AlignLayoutGivesEdgesInThePlatformOrder)
{
    FormPtr<TF_TestBase> form(Form::create<TF_TestBase>());
    form->resize(300, 200);
    form->Show();
    auto *top = form->component<QWidget>(QStringLiteral("Panel1"));
    auto *bottom = form->component<QWidget>(QStringLiteral("Panel3"));
    auto *client = form->component<QWidget>(QStringLiteral("Panel2"));
    // The window is 300 by 200. The top panel takes 40, the bottom one starts at 200 - 30 = 170,
    // and the client panel gets the 200 - 40 - 30 = 130 left between them.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 40));
    EXPECT_EQ(bottom->geometry(), QRect(0, 170, 300, 30));
    EXPECT_EQ(client->geometry(), QRect(0, 40, 300, 130));
    bottom->hide(); // a hidden control takes no room
    AlignLayout::realign(form.get());
    // With the bottom panel hidden, the client panel grows to 200 - 40 = 160.
    EXPECT_EQ(client->geometry(), QRect(0, 40, 300, 160));
    EXPECT_EQ(form->Edit2->geometry().topLeft(), QPoint(8, 40)); // absolute
}

TEST_F(FormRuntimeTest, ShowAndActivateEventsRunOncePerShowing)
{
    FormPtr<TF_TestBase> form(Form::create<TF_TestBase>());
    int shown = 0, activated = 0;
    form->OnShow = NotifyEvent([&](QObject *) { ++shown; });
    form->OnActivate = NotifyEvent([&](QObject *) { ++activated; });
    form->Show();
    form->Show(); // already visible: no second OnShow
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(shown, 1);
    // Only a lower bound, while OnShow is counted exactly.
    EXPECT_GE(activated, 1);
    form->Hide();
    form->show(); // shown by Qt directly: OnShow all the same
    EXPECT_EQ(shown, 2);
}

TEST_F(FormRuntimeTest, ButtonModalResultClosesItsWindow)
{
    // The first four components have to stay, since each is a registered field of TF_TestBase and
    // its absence would be a load error. The close handlers are left out, so nothing but the
    // button decides the result.
    defs.write(QStringLiteral("TF_TestBase"), R"({ "class": "TF_TestBase", "name": "F_TestBase", "components": [
        { "name": "B_Ok", "class": "TSpeedButton" }, { "name": "Edit1", "class": "TEdit" }, { "name": "Edit2", "class": "TEdit" },
        { "name": "CheckBox1", "class": "TCheckBox" }, { "name": "OkButton", "class": "TButton", "ModalResult": "mrOk" } ] })");
    FormPtr<TF_TestBase> form(Form::create<TF_TestBase>());
    // Queued so that the click arrives while the modal loop is already running.
    QTimer::singleShot(0, [&] { form->component<Button>(QStringLiteral("OkButton"))->QPushButton::click(); });
    EXPECT_EQ(form->ShowModal(), mrOk);
}

} // namespace
