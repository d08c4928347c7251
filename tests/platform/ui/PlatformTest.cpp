/*
 * Checks the smaller platform services one by one: shortcut texts, the class registry, dialogs,
 * lookup by name, colours, the wait cursor and the sizing of controls and windows. Most dialog
 * tests use ScriptedDialogs, which answers from prepared replies and records each request; one
 * opens Qt's real file dialog and drives it from a timer. The dialog language and the start folder
 * outlive a single test, so tests that change them put them back.
 */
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

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QLayout>
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace zorva::ui;

namespace {

TEST(ShortCutTest, PlatformShortcutTextsParseAndPrint)
{
    // `text` is what is parsed and `printed` what comes back, which may be shorter: "Ctrl+Delete"
    // prints as "Ctrl+Del". A letter's key is its capital's character code.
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
        // Starts out false so that success has to be reported; the failing case below starts from
        // true for the opposite reason.
        bool ok = false;
        const ShortCut s = ShortCut::fromText(QLatin1String(c.text), &ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(s.key, c.key) << c.text;
        EXPECT_EQ(s.modifiers, c.modifiers) << c.text;
        EXPECT_EQ(s.toText(), QLatin1String(c.printed));
    }
    bool ok = true;
    // What the returned shortcut holds after a failure is left open; the flag is what counts.
    EXPECT_TRUE(ShortCut::fromText(QStringLiteral("Hyper+X"), &ok).isEmpty() || !ok);
    EXPECT_FALSE(ok);
    // Qt tells the keypad's Enter from Return, but both map to the same virtual key.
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
    // Lookup ignores case: "tdog" finds the class registered as "TDog".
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
    // No answer is left for this third question, so it counts as unanswered and gives IDCANCEL,
    // although only an OK button was offered.
    EXPECT_EQ(MessageBox(QStringLiteral("Falha ao gravar"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(dialogs.unanswered(), 1);
    ASSERT_EQ(dialogs.requests().size(), 3);
    EXPECT_EQ(dialogs.requests()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs.requests()[2].caption, QStringLiteral("Erro"));
    // The type is derived from the MB_ICONERROR flag.
    EXPECT_EQ(dialogs.requests()[2].type, MsgType::Error);
}

// The open-file dialog starts where the last file was picked, or before any
// pick in the folder the host named; a dialog with a folder of its own keeps it.
TEST(DialogServiceTest, TheOpenFileDialogStartsInTheFolderOfTheLastPick)
{
    ScriptedDialogs dialogs;
    setFileDialogFolder(QStringLiteral("/demo/arquivos"));
    // The only file answer, used up by the first call. The three calls after it count as
    // cancelled.
    dialogs.answerFile(QStringLiteral("/outra/pasta/csv.txt"));
    EXPECT_EQ(OpenFileDialog(QStringLiteral("*.*")), QStringLiteral("/outra/pasta/csv.txt"));
    OpenFileDialog(QStringLiteral("*.*")); // cancelled: the folder stays
    OpenFileDialog(QStringLiteral("*.*"), QStringLiteral("/propria"));
    OpenFileDialog(QStringLiteral("*.*"));
    ASSERT_EQ(dialogs.requests().size(), 4);
    EXPECT_EQ(dialogs.requests()[0].initialDir, QStringLiteral("/demo/arquivos"));
    // The folder part of "/outra/pasta/csv.txt", picked in the first request.
    EXPECT_EQ(dialogs.requests()[1].initialDir, QStringLiteral("/outra/pasta"));
    EXPECT_EQ(dialogs.requests()[2].initialDir, QStringLiteral("/propria"));
    // The folder passed explicitly served its own request only and did not replace the remembered
    // one.
    EXPECT_EQ(dialogs.requests()[3].initialDir, QStringLiteral("/outra/pasta"));
    // Clears the folder, which would otherwise carry over into later tests.
    setFileDialogFolder(QString());
}

// Qt's own file dialog names a folder's type and shows the file times in the
// dialog language (Qt's translations leave "Folder" and the system locale's
// dates in English).
TEST(DialogServiceTest, TheFileDialogShowsFolderTypesAndTimesInTheDialogLanguage)
{
    // A real folder with one subfolder and one file: the two rows awaited below.
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("arquivos")));
    QFile arquivo(pasta.filePath(QStringLiteral("csv.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // Read back from the disk, as the dialog's model does, so both sides start from the same time
    // stamp.
    const QDateTime quando = QFileInfo(arquivo).lastModified();
    const struct {
        int language;
        const char *folder;
        QLocale locale;
    } cases[] = {{1, "Pasta", QLocale(QLocale::Portuguese, QLocale::Brazil)},
                 {2, "Carpeta", QLocale(QLocale::Spanish, QLocale::Spain)}};
    for (const auto &c : cases) {
        setDialogLanguage(c.language);
        QString tipo, data;
        // ask() blocks until the dialog closes, so the inspection is queued and runs inside the
        // dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            QAbstractProxyModel *proxy = dialogo->proxyModel();
            auto *arquivos = proxy ? qobject_cast<QFileSystemModel *>(proxy->sourceModel()) : nullptr;
            if (arquivos) {
                // The folder's rows come from a thread of Qt's.
                EXPECT_TRUE(QTest::qWaitFor([&] { return arquivos->rowCount(arquivos->index(pasta.path())) == 2; }));
                // In a QFileSystemModel column 2 is the type and column 3 the modification date.
                // The cells are read through the proxy, because that is the model whose texts the
                // dialog shows.
                tipo = proxy->mapFromSource(arquivos->index(pasta.filePath(QStringLiteral("arquivos")), 2)).data().toString();
                data = proxy->mapFromSource(arquivos->index(arquivo.fileName(), 3)).data().toString();
            }
            // Ends the dialog so that ask() returns. It stands outside the model check, as the
            // dialog must close even when there was nothing to read.
            dialogo->reject();
        });
        dialogService().ask({DialogRequest::OpenFile, QStringLiteral("Abrir"), {}, MsgType::Information, Buttons::Ok,
                             QStringLiteral("*.*"), pasta.path(), {}});
        EXPECT_EQ(tipo, QLatin1String(c.folder));
        EXPECT_EQ(data, c.locale.toString(quando, QLocale::ShortFormat));
    }
    setDialogLanguage(1);
}

TEST(DialogServiceTest, StandardCaptionsFollowTheDialogLanguage)
{
    ScriptedDialogs dialogs;
    MessageDlg(QStringLiteral("x"), MsgType::Warning, Buttons::Ok);
    setDialogLanguage(2);
    MessageDlg(QStringLiteral("x"), MsgType::Warning, Buttons::Ok);
    EXPECT_EQ(dialogText(DialogButton::Yes), QStringLiteral("&Sí"));
    // 9 is not a known language and falls back to 1, which also restores the language for later
    // tests.
    setDialogLanguage(9);
    EXPECT_EQ(dialogLanguage(), 1);
    EXPECT_EQ(dialogText(DialogButton::No), QStringLiteral("&Não"));
    ASSERT_EQ(dialogs.requests().size(), 2);
    // A request keeps the caption of the language active when it was asked: the first came under
    // language 1, the second under 2.
    EXPECT_EQ(dialogs.requests()[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(dialogs.requests()[1].caption, QStringLiteral("Advertencia"));
}

TEST(ScreenTest, ObjectsOwnedByTheApplicationAreFoundByName)
{
    // The module is never added to the Screen by hand; being a child of the application object is
    // enough for it to be found.
    auto *module = new QObject(QCoreApplication::instance());
    module->setObjectName(QStringLiteral("DataModule_Teste"));
    auto *child = new QObject(module);
    child->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // The case of the module's name does not matter: the path starts with "datamodule_teste".
    EXPECT_EQ(Screen::resolve(QStringLiteral("datamodule_teste.siLangDispatcher_Main")), child);
    EXPECT_EQ(Screen::resolve(QStringLiteral("DataModule_Teste.Nada")), nullptr);
    delete module;
    EXPECT_EQ(Screen::find(QStringLiteral("DataModule_Teste")), nullptr);
}

TEST(StyleTest, PlatformColoursAreBlueGreenRed)
{
    // The low byte is red: 6956042 is 0x6A240A, which gives red 0x0A = 10, green 0x24 = 36 and
    // blue 0x6A = 106.
    EXPECT_EQ(colorFromValue(QJsonValue(6956042)), QColor(10, 36, 106));
    EXPECT_EQ(colorFromValue(QJsonValue(QStringLiteral("clPurple"))), QColor(128, 0, 128));
    EXPECT_EQ(colorFromValue(QJsonValue(QStringLiteral("$000000FF"))), QColor(255, 0, 0));
    bool ok = true;
    colorFromValue(QJsonValue(QStringLiteral("clPink")), &ok);
    EXPECT_FALSE(ok);
    ok = true;
    // Far outside the range of an integer, where a plain conversion from double is undefined in
    // C++, so the value must be refused.
    colorFromValue(QJsonValue(1e300), &ok);
    EXPECT_FALSE(ok);
}

TEST(WaitCursorTest, DefaultCursorComesBackAlsoOnFailure)
{
    try {
        // Lives inside the try block, so unwinding destroys it, and restores the cursor, before
        // the catch is entered.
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
    // Designed to end at 150 + 40 = 190, inside the 200 wide window. Widening it to fit its
    // caption pushes it past the edge, so the window has to grow as well.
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
    // Places the buttons at once, so the positions checked below do not wait for a layout pass.
    barra->arrange();
    EXPECT_GE(caixa->width(), caixa->sizeHint().width());
    EXPECT_GE(form.width(), 150 + caixa->sizeHint().width());
    EXPECT_GE(b1->width(), b1->sizeHint().width());
    EXPECT_EQ(b2->x(), b1->width()); // the next one moves along, never over it
    EXPECT_EQ(b2->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::blue));
    // setFontColor must leave the disabled group with a colour of its own, or a disabled button
    // would look enabled.
    EXPECT_NE(b2->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::blue));
    form.Hide();
}

// A maximized window opens maximized where the screen holds its controls;
// where it cannot, it opens at its own size, every caption whole.
TEST(StyleTest, AMaximizedWindowTooWideForTheScreenOpensAtItsOwnSize)
{
    const int tela = QGuiApplication::primaryScreen()->availableGeometry().width();
    // The right edge of the check box, once at half the screen and once 100 beyond it. On a screen
    // 1000 wide that is 500, which opens maximized, and 1100, which does not.
    for (const int direita : {tela / 2, tela + 100}) {
        TF_TestBase form;
        form.resize(300, 100);
        auto *caixa = new QCheckBox(QStringLiteral("Cancelados"), &form);
        // Starts 40 before `direita` and is 40 wide, so its designed right edge is exactly
        // `direita`.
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
