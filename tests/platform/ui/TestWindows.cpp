/*
 * Supplies the windows that the tests of this folder share: a temporary definition folder, two
 * stock JSON definitions and the classes TF_TestBase and TF_TestDerived behind them. The JSON
 * names handlers and components as text, and staticClass() maps those names to methods and fields,
 * so the two sides must be changed together. Most handlers only append to `log`, whose exact texts
 * the tests compare; the close handlers instead obey flags that a test sets on the form.
 */
#include "TestWindows.h"

#include <ui/Definition.h>

#include <QFile>

#include <stdexcept>

using namespace zorva::ui;

TestDefinitions::TestDefinitions()
{
    // From here on the store looks for definitions in this object's folder as well, so the object
    // must exist before a window is created.
    DefinitionStore::addLocation(m_dir.path());
}

TestDefinitions::~TestDefinitions()
{
    // Runs before the member m_dir is destroyed, so the store lets go of the folder while it still
    // exists.
    DefinitionStore::removeLocation(m_dir.path());
}

void TestDefinitions::write(const QString &className, const QByteArray &json)
{
    // The file is named after the class, and WriteOnly truncates, so a second write for the same
    // class replaces the first. The file is closed when it goes out of scope, so the text is
    // complete once write() returns.
    QFile file(m_dir.filePath(className + QStringLiteral(".json")));
    file.open(QIODevice::WriteOnly);
    file.write(json);
}

void writeTestWindows(TestDefinitions &definitions)
{
    // PopupForm and PopupEdit are referred to before they appear, so references can be resolved
    // only when all components exist. The panel heights of 40 and 30, the tab orders, the shared
    // Ctrl+F and the disabled Ctrl+G are all relied on by tests.
    definitions.write(QStringLiteral("TF_TestBase"), R"({
  "class": "TF_TestBase", "name": "F_TestBase",
  "Caption": "Base", "ClientWidth": 300, "ClientHeight": 200,
  "KeyPreview": true, "PopupMenu": "PopupForm",
  "OnKeyDown": "FormKeyDown", "OnCloseQuery": "FormCloseQuery", "OnClose": "FormClose",
  "components": [
    { "name": "Panel1", "class": "TPanel", "Align": "alTop", "Height": 40,
      "components": [
        { "name": "B_Ok", "class": "TSpeedButton", "Left": 0, "Width": 60, "Height": 26, "Caption": "&OK", "OnClick": "B_OkClick" },
        { "name": "B_Throw", "class": "TSpeedButton", "Left": 60, "Width": 60, "Height": 26, "OnClick": "B_ThrowClick" },
        { "name": "B_Abort", "class": "TSpeedButton", "Left": 120, "Width": 60, "Height": 26, "OnClick": "B_AbortClick" }
      ] },
    { "name": "Panel3", "class": "TPanel", "Align": "alBottom", "Height": 30 },
    { "name": "Panel2", "class": "TPanel", "Align": "alClient",
      "components": [
        { "name": "Edit1", "class": "TEdit", "Left": 8, "Top": 8, "Width": 100, "TabOrder": 0, "PopupMenu": "PopupEdit", "OnKeyDown": "Edit1KeyDown" },
        { "name": "Edit2", "class": "TEdit", "Left": 8, "Top": 40, "Width": 100, "TabOrder": 1 },
        { "name": "CheckBox1", "class": "TCheckBox", "Left": 8, "Top": 70, "Caption": "Marca", "TabOrder": 2, "OnClick": "CheckBox1Click" }
      ] },
    { "name": "PopupForm", "class": "TPopupMenu", "components": [
        { "name": "FormFind", "class": "TMenuItem", "Caption": "Procura", "ShortCut": "Ctrl+F", "OnClick": "FormItemClick" },
        { "name": "FormG", "class": "TMenuItem", "Caption": "G", "ShortCut": "Ctrl+G", "OnClick": "FormItemClick" }
      ] },
    { "name": "PopupEdit", "class": "TPopupMenu", "components": [
        { "name": "EditHome", "class": "TMenuItem", "Caption": "Início", "ShortCut": "Ctrl+Home", "OnClick": "EditItemClick" },
        { "name": "EditFind", "class": "TMenuItem", "Caption": "Procura", "ShortCut": "Ctrl+F", "OnClick": "EditFindClick" },
        { "name": "EditG", "class": "TMenuItem", "Caption": "G", "ShortCut": "Ctrl+G", "Enabled": false, "OnClick": "EditFindClick" }
      ] }
  ]
})");
    // B_Ok and Panel3 carry no class because they change components of the base. Label1 is new and
    // therefore names its class.
    definitions.write(QStringLiteral("TF_TestDerived"), R"({
  "class": "TF_TestDerived", "inherits": "TF_TestBase", "name": "F_TestDerived",
  "Caption": "Derivada",
  "components": [
    { "name": "B_Ok", "Caption": "&Certo" },
    { "name": "Panel3", "components": [ { "name": "Label1", "class": "TLabel", "Caption": "&Nome" } ] }
  ]
})");
}

const OwnerClass &TF_TestBase::staticClass()
{
    // Built once, on the first call, and shared from then on. Each string must match the JSON
    // exactly: an unknown handler name is a load error, and so is a field without a component.
    static const OwnerClass cls = OwnerClass::define<TF_TestBase>("TF_TestBase")
                                      .handler("B_OkClick", &TF_TestBase::B_OkClick)
                                      .handler("B_ThrowClick", &TF_TestBase::B_ThrowClick)
                                      .handler("B_AbortClick", &TF_TestBase::B_AbortClick)
                                      .handler("CheckBox1Click", &TF_TestBase::CheckBox1Click)
                                      .handler("FormItemClick", &TF_TestBase::FormItemClick)
                                      .handler("EditItemClick", &TF_TestBase::EditItemClick)
                                      .handler("EditFindClick", &TF_TestBase::EditFindClick)
                                      .handler("FormKeyDown", &TF_TestBase::FormKeyDown)
                                      .handler("Edit1KeyDown", &TF_TestBase::Edit1KeyDown)
                                      .handler("FormCloseQuery", &TF_TestBase::FormCloseQuery)
                                      .handler("FormClose", &TF_TestBase::FormClose)
                                      .field("B_Ok", &TF_TestBase::B_Ok)
                                      .field("Edit1", &TF_TestBase::Edit1)
                                      .field("Edit2", &TF_TestBase::Edit2)
                                      .field("CheckBox1", &TF_TestBase::CheckBox1);
    return cls;
}

void TF_TestBase::B_OkClick(QObject *)
{
    log << QStringLiteral("base");
}

void TF_TestBase::B_ThrowClick(QObject *)
{
    throw std::runtime_error("Falha de teste");
}

void TF_TestBase::B_AbortClick(QObject *)
{
    // Leaves the handler by an exception that the guard swallows without a message, unlike the one
    // thrown by B_ThrowClick.
    Abort();
}

void TF_TestBase::CheckBox1Click(QObject *)
{
    // The state is printed as a number, "check 1" or "check 0".
    log << QStringLiteral("check %1").arg(CheckBox1->isChecked());
}

void TF_TestBase::FormItemClick(QObject *Sender)
{
    // Both items of the form's menu share this handler, so the sender's name tells which one ran.
    log << QStringLiteral("form ") + Sender->objectName();
}

void TF_TestBase::EditItemClick(QObject *)
{
    log << QStringLiteral("edit home");
}

void TF_TestBase::EditFindClick(QObject *Sender)
{
    log << QStringLiteral("edit ") + Sender->objectName();
}

void TF_TestBase::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // Key is a reference and is left untouched, so the key goes on to the focused control.
    log << QStringLiteral("preview %1").arg(Key);
}

void TF_TestBase::Edit1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    log << QStringLiteral("edit key %1").arg(Key);
    // Setting the key to 0 tells the caller that it has been dealt with, and the edit does not
    // receive it.
    if (Key == VK_F3)
        Key = 0;
}

void TF_TestBase::FormCloseQuery(QObject *, bool &CanClose)
{
    CanClose = !refuseClose;
}

void TF_TestBase::FormClose(QObject *, CloseAction &Action)
{
    // Throws before Action is assigned, so a failed close never delivers an action.
    if (failClose)
        throw std::runtime_error("Falha ao fechar");
    Action = closeAction;
}

const OwnerClass &TF_TestDerived::staticClass()
{
    // Passing the base's class links the two: handlers and fields that are not repeated here come
    // from TF_TestBase, while B_OkClick, registered again, takes the place of the base's entry.
    static const OwnerClass cls = OwnerClass::define<TF_TestDerived>("TF_TestDerived", &TF_TestBase::staticClass())
                                      .handler("B_OkClick", &TF_TestDerived::B_OkClick);
    return cls;
}

void TF_TestDerived::B_OkClick(QObject *Sender)
{
    // The qualified call runs the base's body first, so one click logs "base" and then "derived".
    TF_TestBase::B_OkClick(Sender);
    log << QStringLiteral("derived");
}
