/*
 * Checks that switching the language on a dispatcher rewrites the texts of windows with a
 * translation component and leaves other windows alone. The fixture gives the derived definition a
 * TsiLang that names its dispatcher by path, and registers a data module holding that dispatcher
 * with Screen so the path can be resolved. Windows already open and windows created later must
 * both show the active language.
 */
#include "TestWindows.h"

#include <lang/LangDispatcher.h>
#include <lang/LangTexts.h>
#include <ui/Dialogs.h>
#include <ui/Screen.h>

#include <gtest/gtest.h>

using namespace zorva::ui;

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeTestWindows(defs);
        // Texts are keyed by component and property, with Self for the window. Each array holds
        // Portuguese, Spanish and English in that order, so Spanish turns B_Ok.Caption into
        // "&Vale".
        defs.write(QStringLiteral("TF_TestDerived"), R"({ "class": "TF_TestDerived", "inherits": "TF_TestBase", "name": "F_TestDerived",
          "components": [ { "name": "siLang_F_TestDerived", "class": "TsiLang", "Dispatcher": "DataModule_Library.siLangDispatcher_Main",
            "Texts": { "B_Ok.Caption": ["&OK", "&Vale", "&Okay"], "Self.Caption": ["Base", "Básica", "Basic"],
                       "FormFind.Caption": ["Procura", "Busca", "Find"] },
            "Strings": { "IDS_0": ["Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"] } } ] })");
        dataModule.setObjectName(QStringLiteral("DataModule_Library"));
        // The dispatcher is a child of dataModule, which deletes it.
        dispatcher = new zorva::lang::LangDispatcher(&dataModule);
        dispatcher->setObjectName(QStringLiteral("siLangDispatcher_Main"));
        // Both object names together form the path in the definition, so they are set and the
        // module is registered before a test creates a window.
        Screen::add(&dataModule);
    }
    // Takes the module off the Screen while it still exists; it is destroyed with the fixture.
    void TearDown() override { Screen::remove(&dataModule); }

    TestDefinitions defs;
    QObject dataModule;
    zorva::lang::LangDispatcher *dispatcher = nullptr;
};

TEST_F(LanguageTest, LanguageSwitchReappliesTheTranslatedWindowsTextsOnly)
{
    FormPtr<TF_TestDerived> translated(Form::create<TF_TestDerived>());
    FormPtr<TF_TestBase> plain(Form::create<TF_TestBase>());
    auto *item = translated->component<MenuItem>(QStringLiteral("FormFind"));

    dispatcher->setActiveLanguage(zorva::lang::LangDispatcher::Spanish);
    EXPECT_EQ(translated->B_Ok->text(), QStringLiteral("&Vale"));
    EXPECT_EQ(translated->caption(), QStringLiteral("Básica"));
    EXPECT_EQ(item->caption(), QStringLiteral("Busca"));
    EXPECT_EQ(translated->translation()->string(QStringLiteral("IDS_0")), QStringLiteral("Desea borrar el registro?"));
    EXPECT_EQ(plain->B_Ok->text(), QStringLiteral("&OK"));
    EXPECT_EQ(plain->translation(), nullptr);

    // A window created while another language is active opens in it.
    dispatcher->setActiveLanguage(zorva::lang::LangDispatcher::English);
    FormPtr<TF_TestDerived> later(Form::create<TF_TestDerived>());
    EXPECT_EQ(later->B_Ok->text(), QStringLiteral("&Okay"));

    EXPECT_EQ(dialogLanguage(), zorva::lang::LangDispatcher::English); // the standard dialogs follow
    // The dialog language follows the dispatcher and is not part of the fixture, so ending on
    // Portuguese also keeps English from carrying over into later tests.
    dispatcher->setActiveLanguage(zorva::lang::LangDispatcher::Portuguese);
    EXPECT_EQ(translated->B_Ok->text(), QStringLiteral("&OK"));
    EXPECT_EQ(translated->caption(), QStringLiteral("Base"));
}

} // namespace
