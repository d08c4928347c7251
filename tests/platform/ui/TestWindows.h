#pragma once

#include <ui/CheckBox.h>
#include <ui/Edit.h>
#include <ui/Form.h>
#include <ui/Memo.h>
#include <ui/MenuItem.h>
#include <ui/Panel.h>
#include <ui/SpeedButton.h>

#include <QStringList>
#include <QTemporaryDir>

// Windows defined for the runtime's tests: a base with buttons, edits, a
// check box and two pop-up menus, and a derived window that replaces one
// handler. Their definitions are written to a temporary folder that the
// definition store searches first.
class TestDefinitions {
public:
    TestDefinitions();
    ~TestDefinitions();
    void write(const QString &className, const QByteArray &json);
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

class TF_TestBase : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_TestBase)
public:
    using Form::Form;

    zorva::ui::SpeedButton *B_Ok = nullptr;
    zorva::ui::Edit *Edit1 = nullptr;
    zorva::ui::Edit *Edit2 = nullptr;
    zorva::ui::CheckBox *CheckBox1 = nullptr;
    QStringList log;

    void B_OkClick(QObject *Sender);
    void B_ThrowClick(QObject *Sender);
    void B_AbortClick(QObject *Sender);
    void CheckBox1Click(QObject *Sender);
    void FormItemClick(QObject *Sender);
    void EditItemClick(QObject *Sender);
    void EditFindClick(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void Edit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void FormClose(QObject *Sender, zorva::ui::CloseAction &Action);

    bool refuseClose = false;
    bool failClose = false;
    zorva::ui::CloseAction closeAction = zorva::ui::CloseAction::Hide;
};

class TF_TestDerived : public TF_TestBase {
    ZORVA_OWNER_CLASS(TF_TestDerived)
public:
    using TF_TestBase::TF_TestBase;

    void B_OkClick(QObject *Sender);
};

// The definitions of the two windows above.
void writeTestWindows(TestDefinitions &definitions);
