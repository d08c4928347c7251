/*
 * Exercises the JSON window definitions: how a derived definition is merged over its base, how a
 * window is built from the result, and how faults are refused. Each test gets a fresh temporary
 * folder into which SetUp writes the two stock definitions; a test that needs another shape
 * overwrites one of them before it loads. Three routes are compared: loading through
 * DefinitionStore alone, building a window with Form::create, and checkDefinition, which reports
 * problems as a list where creation would throw.
 */
#include "TestWindows.h"

#include <ui/Definition.h>
#include <ui/ComboBox.h>
#include <ui/Label.h>

#include <gtest/gtest.h>

using namespace zorva::ui;

namespace {

class DefinitionTest : public ::testing::Test {
protected:
    void SetUp() override { writeTestWindows(defs); }
    TestDefinitions defs;
};

TEST_F(DefinitionTest, DerivedDefinitionKeepsBaseComponentsAndOverridesByName)
{
    const Definition def = DefinitionStore::load(QStringLiteral("TF_TestDerived"));
    EXPECT_EQ(def.instanceName, QStringLiteral("F_TestDerived"));
    // The chain runs from the derived class to its base.
    EXPECT_EQ(def.classChain, (QStringList{QStringLiteral("TF_TestDerived"), QStringLiteral("TF_TestBase")}));
    EXPECT_EQ(def.properties.value(QStringLiteral("Caption")).toString(), QStringLiteral("Derivada"));
    // KeyPreview is written in the base definition only, so it shows that properties the derived
    // file leaves out survive the merge.
    EXPECT_TRUE(def.properties.value(QStringLiteral("KeyPreview")).toBool());
    const ComponentDefinition *ok = def.find(QStringLiteral("B_Ok"));
    ASSERT_NE(ok, nullptr);
    // The derived entry for B_Ok holds a name and a Caption and nothing else. The parent and
    // OnClick checked here can only come from the base entry of the same name.
    EXPECT_EQ(ok->parent, QStringLiteral("Panel1"));
    EXPECT_EQ(ok->properties.value(QStringLiteral("Caption")).toString(), QStringLiteral("&Certo"));
    EXPECT_EQ(ok->properties.value(QStringLiteral("OnClick")).toString(), QStringLiteral("B_OkClick"));
    const ComponentDefinition *label = def.find(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    // The derived file reopens Panel3 by name, without a class, and nests Label1 in it.
    EXPECT_EQ(label->parent, QStringLiteral("Panel3"));
}

TEST_F(DefinitionTest, DerivedWindowIsBuiltWithInheritedAndOwnComponents)
{
    FormPtr<TF_TestDerived> form(Form::create<TF_TestDerived>());
    EXPECT_EQ(form->objectName(), QStringLiteral("F_TestDerived"));
    EXPECT_EQ(form->caption(), QStringLiteral("Derivada"));
    EXPECT_EQ(form->B_Ok->text(), QStringLiteral("&Certo"));
    // The label is defined as "&Nome" and shows "Nome", while a button's text keeps its ampersand,
    // as in "&Certo" above.
    EXPECT_EQ(form->component<Label>(QStringLiteral("Label1"))->text(), QStringLiteral("Nome"));
    EXPECT_EQ(form->findComponent(QStringLiteral("nope")), nullptr);
    // The name exists but is a button, so asking for it as an Edit throws. findComponent instead
    // answers null for an unknown name.
    EXPECT_THROW(form->component<Edit>(QStringLiteral("B_Ok")), LoadError);
}

// A broken definition never becomes a window: each fault is a load error
// that names what is wrong.
TEST_F(DefinitionTest, BrokenDefinitionsAreLoadErrors)
{
    // `component` is the JSON of the one component added to the derived window; `expected` is the
    // part of it that the error message has to quote.
    struct Case {
        const char *what;
        const char *component;
        const char *expected;
    } cases[] = {
        {"unknown class", R"({ "name": "X1", "class": "TNoSuchThing" })", "TNoSuchThing"},
        {"unknown property", R"({ "name": "X1", "class": "TEdit", "Colour": "clRed" })", "Colour"},
        {"unknown handler", R"({ "name": "X1", "class": "TSpeedButton", "OnClick": "NoSuchClick" })", "NoSuchClick"},
        {"handler of another signature", R"({ "name": "X1", "class": "TSpeedButton", "OnClick": "FormKeyDown" })", "FormKeyDown"},
        {"reference to nothing", R"({ "name": "X1", "class": "TEdit", "PopupMenu": "Missing" })", "Missing"},
        {"reference to a closed window", R"({ "name": "X1", "class": "TEdit", "PopupMenu": "F_Closed.Menu" })", "F_Closed.Menu"},
        {"bad value", R"({ "name": "X1", "class": "TEdit", "Align": "alMiddle" })", "alMiddle"},
        {"bad shortcut", R"({ "name": "M", "class": "TPopupMenu", "components": [ { "name": "I", "class": "TMenuItem", "ShortCut": "Ctrl+Nothing" } ] })", "Ctrl+Nothing"},
    };
    for (const Case &c : cases) {
        // Each round replaces the whole derived file, so the create below must see the new text
        // and not the definition of the round before.
        defs.write(QStringLiteral("TF_TestDerived"), QByteArray(R"({ "class": "TF_TestDerived", "inherits": "TF_TestBase", "name": "F_TestDerived", "components": [ )")
                                                          + c.component + " ] }");
        try {
            // Free is reached only if a broken definition loads after all; it releases that window
            // before the failure is recorded.
            Form::create<TF_TestDerived>()->Free();
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const LoadError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.expected))) << c.what << ": " << e.what();
        }
    }
}

TEST_F(DefinitionTest, ClassFieldWithoutComponentIsALoadError)
{
    // TF_TestBase registers the fields B_Ok, Edit1, Edit2 and CheckBox1. With an empty component
    // list none of them can be filled.
    defs.write(QStringLiteral("TF_TestBase"), R"({ "class": "TF_TestBase", "name": "F_TestBase", "components": [] })");
    EXPECT_THROW(Form::create<TF_TestBase>(), LoadError);
    EXPECT_FALSE(checkDefinition(QStringLiteral("TF_TestBase"), &TF_TestBase::staticClass()).isEmpty());
}

TEST_F(DefinitionTest, CheckerFindsWhatLoadingWouldRefuse)
{
    EXPECT_EQ(checkDefinition(QStringLiteral("TF_TestDerived"), &TF_TestDerived::staticClass()), QStringList());
    // E names a menu through F_TestBase, the base's window name, and that is accepted in the
    // derived window. F names a window outside the chain and is refused, as is B_Ok's unknown
    // handler, which makes two problems in component order.
    defs.write(QStringLiteral("TF_TestDerived"), R"({ "class": "TF_TestDerived", "inherits": "TF_TestBase", "name": "F_TestDerived",
        "components": [ { "name": "B_Ok", "OnClick": "Nothing" }, { "name": "E", "class": "TEdit", "PopupMenu": "F_TestBase.PopupEdit" },
                        { "name": "F", "class": "TEdit", "PopupMenu": "F_Other.PopupEdit" } ] })");
    const QStringList problems = checkDefinition(QStringLiteral("TF_TestDerived"), &TF_TestDerived::staticClass());
    // Must stop the test on a wrong count, because the lines below index the list.
    ASSERT_EQ(problems.size(), 2) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems[0].contains(QLatin1String("Nothing")));
    EXPECT_TRUE(problems[1].contains(QLatin1String("F_Other.PopupEdit")));
}

TEST_F(DefinitionTest, PropertiesThatNeedOthersAreAppliedAfterThem)
{
    // ItemIndex and Text are written ahead of Items, yet neither can match anything until the list
    // is filled. Index 2 then selects the third entry, "Finalizado", and the text "CSV" is found
    // at index 1.
    defs.write(QStringLiteral("TF_TestDerived"), R"({ "class": "TF_TestDerived", "inherits": "TF_TestBase", "name": "F_TestDerived",
        "components": [ { "name": "Combo", "class": "TComboBox", "Style": "csDropDownList", "ItemIndex": 2, "Items": ["Contendo", "Iniciado", "Finalizado"] },
                        { "name": "Layout", "class": "TcxComboBox", "Text": "CSV", "Items": ["Velmonta ERP", "CSV"] } ] })");
    FormPtr<TF_TestDerived> form(Form::create<TF_TestDerived>());
    EXPECT_EQ(form->component<ComboBox>(QStringLiteral("Combo"))->currentText(), QStringLiteral("Finalizado"));
    EXPECT_EQ(form->component<ComboBox>(QStringLiteral("Layout"))->itemIndex(), 1);
}

TEST_F(DefinitionTest, CircularInheritanceIsRefused)
{
    // The stock derived definition already inherits TF_TestBase, so this closes the loop Derived,
    // Base, Derived. Loading has to notice the repeat and throw instead of following it for ever.
    defs.write(QStringLiteral("TF_TestBase"), R"({ "class": "TF_TestBase", "inherits": "TF_TestDerived", "name": "F_TestBase" })");
    EXPECT_THROW(DefinitionStore::load(QStringLiteral("TF_TestDerived")), LoadError);
}

} // namespace
