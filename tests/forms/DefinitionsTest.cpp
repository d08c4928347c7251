#include "C_Form5.h"
#include "FormComponents.h"

#include <grid/GridComponents.h>

#include <ui/Accelerators.h>
#include <ui/Definition.h>

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace zorva;

namespace {

// The window classes of this library, for their handler tables. A window
// unit adds its class here.
const ui::OwnerClass *classNamed(const QString &name)
{
    const ui::OwnerClass *classes[] = {
        &TF_Global_Form5::staticClass(),
        &TF_Single_Form5::staticClass(),
    };
    for (const ui::OwnerClass *c : classes)
        if (c->className() == name)
            return c;
    return nullptr;
}

// Objects that are no window but that definitions refer to.
const QStringList externals{
    QStringLiteral("DataModule_Library.siLangDispatcher_Main"),
    QStringLiteral("DataModule_Library.Database1"),
    QStringLiteral("DataModule_Library.cxLocalizer"),
    QStringLiteral("DataModule_Library.Main_StyleRepository"),
};

TEST(DefinitionsTest, EveryStoredDefinitionResolves)
{
    grid::registerComponents();
    registerFormComponents();
    const QStringList classes = ui::DefinitionStore::classNames();
    ASSERT_TRUE(classes.contains(QStringLiteral("TF_Single_Form5")));
    for (const QString &name : classes) {
        const QStringList problems = ui::checkDefinition(name, classNamed(name), externals);
        EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
    }
}

// The components whose caption gives Alt+letter a meaning in their window:
// buttons act on it, a label with a focus control focuses that control.
const QStringList buttonClasses{QStringLiteral("TSpeedButton"), QStringLiteral("TButton"), QStringLiteral("TBitBtn"),
                                QStringLiteral("TCheckBox"), QStringLiteral("TRadioButton")};

// A caption in one language (1 Portuguese, 2 Spanish, 3 English): the
// translation component's text where it has one, else the stored caption.
QString captionIn(const ui::Definition &def, const ui::ComponentDefinition &c, int language)
{
    for (const ui::ComponentDefinition &t : def.components) {
        if (t.className != QLatin1String("TsiLang"))
            continue;
        const QJsonArray texts = t.properties.value(QStringLiteral("Texts")).toObject().value(c.name + QStringLiteral(".Caption")).toArray();
        if (texts.size() >= language)
            return texts.at(language - 1).toString();
    }
    return c.properties.value(QStringLiteral("Caption")).toString();
}

bool shown(const ui::Definition &def, const ui::ComponentDefinition &c)
{
    for (const ui::ComponentDefinition *p = &c; p; p = p->parent.isEmpty() ? nullptr : def.find(p->parent))
        if (!p->properties.value(QStringLiteral("Visible")).toBool(true))
            return false;
    return true;
}

// Every window, in every language: no two buttons share a letter (the key
// would take turns between them). A label may share one with a button or
// with another label: the window gives it to the button, or to the label
// first in tab order, and shows the other plain.
TEST(DefinitionsTest, NoTwoButtonsOfAWindowShareAnAcceleratorInAnyLanguage)
{
    const char *languages[] = {"Portuguese", "Spanish", "English"};
    QStringList clashes;
    for (const QString &name : ui::DefinitionStore::classNames()) {
        const ui::Definition def = ui::DefinitionStore::load(name);
        for (int language = 1; language <= 3; ++language) {
            QList<ui::AcceleratorClaim> claims;
            for (const ui::ComponentDefinition &c : def.components) {
                const bool button = buttonClasses.contains(c.className);
                const bool label = c.className == QLatin1String("TLabel") && c.properties.contains(QStringLiteral("FocusControl"));
                if ((button || label) && shown(def, c))
                    claims.append({c.name, ui::acceleratorOf(captionIn(def, c, language)), button, 0});
            }
            QStringList found;
            ui::settleAccelerators(claims, &found);
            for (const QString &clash : std::as_const(found))
                clashes << QStringLiteral("%1 (%2): %3").arg(name, QLatin1String(languages[language - 1]), clash);
        }
    }
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}

// --language changes only what a window's stored definition (with the one
// it inherits) carries in Spanish and English: the browse window's buttons
// and menu and the record editor's two questions. Every other window stays
// in Portuguese; the README names these.
TEST(DefinitionsTest, OnlyTheBrowseAndEditorWindowsCarrySpanishAndEnglishTexts)
{
    QStringList traduzidas;
    for (const QString &name : ui::DefinitionStore::classNames()) {
        const ui::Definition def = ui::DefinitionStore::load(name);
        for (const ui::ComponentDefinition &c : def.components) {
            if (c.className == QLatin1String("TsiLang")
                && !(c.properties.value(QStringLiteral("Texts")).toObject().isEmpty()
                     && c.properties.value(QStringLiteral("Strings")).toObject().isEmpty())) {
                traduzidas << name;
                break;
            }
        }
    }
    traduzidas.sort();
    EXPECT_EQ(traduzidas, (QStringList{QStringLiteral("TF_DetailGrid5"), QStringLiteral("TF_EntryGrid5"),
                                       QStringLiteral("TF_ImportacaoProduto"), QStringLiteral("TF_ImportacaoProdutoDetalhe")}))
        << traduzidas.join(u' ').toStdString();
}

} // namespace
