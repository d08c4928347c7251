/*
 * Checks that texts kept in Portuguese, Spanish and English, in that order, follow the language of
 * a LangDispatcher. On a switch, LangTexts passes each property text to the applier callback,
 * while named strings are only looked up when string() is called. Portuguese is the fallback for
 * an empty translation, for a language out of range and where no dispatcher is set. Qt's own texts
 * follow the dispatcher too, for as long as it lives.
 */
#include <lang/LangDispatcher.h>
#include <lang/LangTexts.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace zorva::lang;

namespace {

TEST(LangTextsTest, DispatcherSwitchReappliesTextsAndNamedStrings)
{
    LangDispatcher dispatcher;
    LangTexts texts;
    QStringList applied;
    // The key given to addText() arrives split at the dot, as component and property; the callback
    // joins them again to record each call.
    texts.setApplier([&](const QString &c, const QString &p, const QString &t) { applied << c + QLatin1Char('.') + p + QLatin1Char('=') + t; });
    texts.addText(QStringLiteral("B_Exclui.Caption"), {QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete")});
    texts.addText(QStringLiteral("Self.Caption"), {QStringLiteral("Lista"), QString(), QStringLiteral("List")});
    texts.addString(QStringLiteral("IDS_0"), {QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")});
    texts.setDispatcher(&dispatcher);
    texts.applyActive(); // Portuguese: the stored texts are in place already
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(texts.string(QStringLiteral("IDS_0")), QStringLiteral("Listagem "));

    // The switch alone calls the applier, in the order the texts were added. Self.Caption has no
    // Spanish text and so arrives as "Lista"; IDS_0 is a named string and does not reach the
    // applier.
    dispatcher.setActiveLanguage(LangDispatcher::Spanish);
    EXPECT_EQ(applied, (QStringList{QStringLiteral("B_Exclui.Caption=&Borra"), QStringLiteral("Self.Caption=Lista")}));
    EXPECT_EQ(texts.string(QStringLiteral("IDS_0")), QStringLiteral("Listado"));
    // An unknown name gives the default passed with it.
    EXPECT_EQ(texts.string(QStringLiteral("IDS_9"), QStringLiteral("x")), QStringLiteral("x"));

    applied.clear();
    dispatcher.setActiveLanguage(7); // out of range: Portuguese
    EXPECT_EQ(dispatcher.activeLanguage(), LangDispatcher::Portuguese);
    // Returning to Portuguese does call the applier, unlike the first applyActive(), because the
    // Spanish texts have to be replaced.
    EXPECT_EQ(applied, (QStringList{QStringLiteral("B_Exclui.Caption=&Exclui"), QStringLiteral("Self.Caption=Lista")}));
}

TEST(LangTextsTest, WithoutDispatcherTextsStayPortuguese)
{
    LangTexts texts;
    texts.addString(QStringLiteral("IDS_1"), {QStringLiteral("Dados alterados. Deseja gravar o registro?"), QStringLiteral("Desea gravar el registro?")});
    EXPECT_EQ(texts.language(), LangDispatcher::Portuguese);
    EXPECT_EQ(texts.string(QStringLiteral("IDS_1")), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    // English is number 3 and the third text of a list, so a language number is not a list index,
    // which starts at 0.
    EXPECT_EQ(LangDispatcher().languageName(3), QStringLiteral("English"));
}

// Qt's own dialogs speak the dispatcher's language (Qt's translations are
// a dependency of the system, installed with it).
TEST(LangTextsTest, QtsOwnTextsFollowTheDispatcher)
{
    // Looks the text up at each call, so it sees the translators installed at that moment.
    auto qt = [](const char *text) { return QCoreApplication::translate("QFileDialog", text); };
    {
        LangDispatcher dispatcher;
        EXPECT_EQ(qt("Look in:"), QStringLiteral("Procurar em:"));
        EXPECT_EQ(qt("File &name:"), QStringLiteral("&Nome do arquivo:"));
        dispatcher.setActiveLanguage(LangDispatcher::Spanish);
        EXPECT_EQ(qt("Look in:"), QStringLiteral("Ver en:"));
        dispatcher.setActiveLanguage(LangDispatcher::English);
        EXPECT_EQ(qt("Look in:"), QStringLiteral("Look in:"));
    }
    EXPECT_EQ(qt("Look in:"), QStringLiteral("Look in:")); // gone with the dispatcher
}

} // namespace
