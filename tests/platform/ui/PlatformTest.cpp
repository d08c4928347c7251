#include "TestWindows.h"

#include <ui/ClassRegistry.h>
#include <ui/Form.h>
#include <ui/SpeedButton.h>
#include <ui/ToolBar.h>
#include <ui/Dialogs.h>
#include <ui/Keys.h>
#include <ui/ScriptedDialogs.h>
#include <ui/Screen.h>
#include <ui/Style.h>
#include <ui/WaitCursor.h>

#include <QCheckBox>
#include <QCursor>
#include <QLayout>
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace zorva::ui;

namespace {

TEST(ShortCutTest, PlatformShortcutTextsParseAndPrint)
{
    struct Case {
        const char *text;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *printed;
    } cases[] = {
        {"Esc", VK_ESCAPE, {}, "Esc"},
        {"Enter", VK_RETURN, {}, "Enter"},
        {"Insert", VK_INSERT, {}, "Ins"},
        {"Ctrl+Delete", VK_DELETE, Qt::ControlModifier, "Ctrl+Del"},
        {"Alt+Enter", VK_RETURN, Qt::AltModifier, "Alt+Enter"},
        {"Alt+F4", VK_F4, Qt::AltModifier, "Alt+F4"},
        {"Ctrl+S", 'S', Qt::ControlModifier, "Ctrl+S"},
        {"F3", VK_F3, {}, "F3"},
    };
    for (const Case &c : cases) {
        bool ok = false;
        const ShortCut s = ShortCut::fromText(QLatin1String(c.text), &ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(s.key, c.key) << c.text;
        EXPECT_EQ(s.modifiers, c.modifiers) << c.text;
        EXPECT_EQ(s.toText(), QLatin1String(c.printed));
    }
    bool ok = true;
    EXPECT_TRUE(ShortCut::fromText(QStringLiteral("Hyper+X"), &ok).isEmpty() || !ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(virtualKey(Qt::Key_Enter), VK_RETURN);
    EXPECT_EQ(virtualKey(Qt::Key_F3), 114);
}

struct Animal {
    virtual ~Animal() = default;
    virtual QString sound() const = 0;
};
struct Dog : Animal {
    QString sound() const override { return QStringLiteral("au"); }
};

TEST(ClassRegistryTest, ClassesAreCreatedByTheirRegisteredName)
{
    RegisterClass<Animal, Dog>(QStringLiteral("TDog"));
    ASSERT_NE(GetClass(QStringLiteral("tdog")), nullptr);
    EXPECT_EQ(GetClass(QStringLiteral("TCat")), nullptr);
    auto dog = CreateRegistered<Animal>(QStringLiteral("TDog"));
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->sound(), QStringLiteral("au"));
    EXPECT_FALSE(CreateRegistered<Dog>(QStringLiteral("TDog"))); // registered under another base
}

TEST(DialogServiceTest, ScriptedAnswersAndRecordedQuestions)
{
    ScriptedDialogs dialogs;
    dialogs.answer(IDYES);
    dialogs.answerFile(QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja excluir registro?"), MsgType::Confirmation, Buttons::YesNo), IDYES);
    EXPECT_EQ(OpenFileDialog(QStringLiteral("*.*")), QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(MessageBox(QStringLiteral("Falha ao gravar"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(dialogs.unanswered(), 1);
    ASSERT_EQ(dialogs.requests().size(), 3);
    EXPECT_EQ(dialogs.requests()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs.requests()[2].caption, QStringLiteral("Erro"));
    EXPECT_EQ(dialogs.requests()[2].type, MsgType::Error);
}

TEST(DialogServiceTest, StandardCaptionsFollowTheDialogLanguage)
{
    ScriptedDialogs dialogs;
    MessageDlg(QStringLiteral("x"), MsgType::Warning, Buttons::Ok);
    setDialogLanguage(2);
    MessageDlg(QStringLiteral("x"), MsgType::Warning, Buttons::Ok);
    EXPECT_EQ(dialogText(DialogButton::Yes), QStringLiteral("&Sí"));
    setDialogLanguage(9);
    EXPECT_EQ(dialogLanguage(), 1);
    EXPECT_EQ(dialogText(DialogButton::No), QStringLiteral("&Não"));
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(dialogs.requests()[1].caption, QStringLiteral("Advertencia"));
}

TEST(ScreenTest, ObjectsOwnedByTheApplicationAreFoundByName)
{
    auto *module = new QObject(QCoreApplication::instance());
    module->setObjectName(QStringLiteral("DataModule_Teste"));
    auto *child = new QObject(module);
    child->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    EXPECT_EQ(Screen::resolve(QStringLiteral("datamodule_teste.siLangDispatcher_Main")), child);
    EXPECT_EQ(Screen::resolve(QStringLiteral("DataModule_Teste.Nada")), nullptr);
    delete module;
    EXPECT_EQ(Screen::find(QStringLiteral("DataModule_Teste")), nullptr);
}

TEST(StyleTest, PlatformColoursAreBlueGreenRed)
{
    EXPECT_EQ(colorFromValue(QJsonValue(6956042)), QColor(10, 36, 106));
    EXPECT_EQ(colorFromValue(QJsonValue(QStringLiteral("clPurple"))), QColor(128, 0, 128));
    EXPECT_EQ(colorFromValue(QJsonValue(QStringLiteral("$000000FF"))), QColor(255, 0, 0));
    bool ok = true;
    colorFromValue(QJsonValue(QStringLiteral("clPink")), &ok);
    EXPECT_FALSE(ok);
    ok = true;
    colorFromValue(QJsonValue(1e300), &ok);
    EXPECT_FALSE(ok);
}

TEST(WaitCursorTest, DefaultCursorComesBackAlsoOnFailure)
{
    try {
        WaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("falha");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Designed sizes come from another platform's fonts: what the user reads
// is never cut, and a disabled control looks disabled whatever its colour.
TEST(StyleTest, CaptionsAreWholeAndDisabledColouredButtonsLookDisabled)
{
    TF_TestBase form; // a window without a stored definition
    form.resize(200, 100);
    auto *caixa = new QCheckBox(QStringLiteral("Cancelados com um texto longo"), &form);
    caixa->setGeometry(150, 10, 40, 17);
    auto *barra = new ToolBar(&form);
    barra->setGeometry(0, 40, 200, 26);
    auto *b1 = new SpeedButton(barra);
    b1->setCaption(QStringLiteral("&Desfaz Importação"));
    b1->setGeometry(0, 0, 30, 26);
    auto *b2 = new SpeedButton(barra);
    b2->setCaption(QStringLiteral("Sair"));
    b2->setGeometry(30, 0, 70, 26);
    barra->layout()->addWidget(b1);
    barra->layout()->addWidget(b2);
    setFontColor(b2, QColor(Qt::blue));
    form.Show();
    barra->arrange();
    EXPECT_GE(caixa->width(), caixa->sizeHint().width());
    EXPECT_GE(form.width(), 150 + caixa->sizeHint().width());
    EXPECT_GE(b1->width(), b1->sizeHint().width());
    EXPECT_EQ(b2->x(), b1->width()); // the next one moves along, never over it
    EXPECT_EQ(b2->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::blue));
    EXPECT_NE(b2->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::blue));
    form.Hide();
}

// A maximized window opens maximized where the screen holds its controls;
// where it cannot, it opens at its own size, every caption whole.
TEST(StyleTest, AMaximizedWindowTooWideForTheScreenOpensAtItsOwnSize)
{
    const int tela = QGuiApplication::primaryScreen()->availableGeometry().width();
    for (const int direita : {tela / 2, tela + 100}) {
        TF_TestBase form;
        form.resize(300, 100);
        auto *caixa = new QCheckBox(QStringLiteral("Cancelados"), &form);
        caixa->setGeometry(direita - 40, 10, 40, 17);
        form.setMaximized(true);
        form.Show();
        const bool cabe = direita < tela;
        EXPECT_EQ(form.isMaximized(), cabe) << direita;
        EXPECT_GE(form.width(), caixa->x() + caixa->sizeHint().width()) << direita;
        form.Hide();
    }
}

} // namespace
