// Alt+letter in a window: a button's letter holds over a label's, of two
// labels the one whose control comes first in tab order holds, and a label
// underlines its letter only where the letter works.
#include "TestWindows.h"

#include <ui/Accelerators.h>
#include <ui/Label.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorva::ui;

namespace {

// A form with two buttons whose handlers only write to `log`, so a test can tell which button was
// clicked, and how often.
class TF_TestAccel : public Form {
    ZORVA_OWNER_CLASS(TF_TestAccel)
public:
    using Form::Form;
    SpeedButton *B_Novo = nullptr;
    SpeedButton *B_Cancelar = nullptr;
    QStringList log;
    void B_NovoClick(QObject *) { log << QStringLiteral("novo"); }
    void B_CancelarClick(QObject *) { log << QStringLiteral("cancelar"); }
};

// Ties the names used in the form definition to C++ members: the handler names match the `OnClick`
// values, and the field names match the components. A button renamed in the definition must be
// renamed here too.
const OwnerClass &TF_TestAccel::staticClass()
{
    static const OwnerClass cls = OwnerClass::define<TF_TestAccel>("TF_TestAccel")
                                      .handler("B_NovoClick", &TF_TestAccel::B_NovoClick)
                                      .handler("B_CancelarClick", &TF_TestAccel::B_CancelarClick)
                                      .field("B_Novo", &TF_TestAccel::B_Novo)
                                      .field("B_Cancelar", &TF_TestAccel::B_Cancelar);
    return cls;
}

// Builds a fresh form for each test, with the focus in `edtCampo`, and offers helpers that report
// what a key did and what a label shows.
class AcceleratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The definition is written before the form that uses it is created. Its captions set up
        // the conflicts: N and C are claimed by a button and a label, X by two labels, and Z by a
        // hidden button and a label. `lblXis` is defined before `lblXadrez`, but its control has
        // tab order 4 against 3, so definition order and tab order give different winners.
        defs.write(QStringLiteral("TF_TestAccel"), R"({
  "class": "TF_TestAccel", "name": "F_TestAccel", "ClientWidth": 400, "ClientHeight": 200,
  "components": [
    { "name": "Barra", "class": "TPanel", "Align": "alTop", "Height": 30, "components": [
      { "name": "B_Novo", "class": "TSpeedButton", "Left": 0, "Width": 60, "Caption": "&Novo", "OnClick": "B_NovoClick" },
      { "name": "B_Cancelar", "class": "TSpeedButton", "Left": 60, "Width": 60, "Caption": "&Cancelar", "OnClick": "B_CancelarClick" },
      { "name": "B_Oculto", "class": "TSpeedButton", "Left": 120, "Width": 60, "Caption": "&Zeta", "Visible": false } ] },
    { "name": "Filtro", "class": "TPanel", "Align": "alClient", "components": [
      { "name": "lblCampo", "class": "TLabel", "Left": 8, "Top": 4, "Caption": "&Campo", "FocusControl": "edtCampo" },
      { "name": "edtCampo", "class": "TEdit", "Left": 8, "Top": 20, "TabOrder": 0 },
      { "name": "lblOperador", "class": "TLabel", "Left": 120, "Top": 4, "Caption": "&Operador", "FocusControl": "edtOperador" },
      { "name": "edtOperador", "class": "TEdit", "Left": 120, "Top": 20, "TabOrder": 1 },
      { "name": "lblConteudo", "class": "TLabel", "Left": 240, "Top": 4, "Caption": "Co&nteúdo", "FocusControl": "edtConteudo" },
      { "name": "edtConteudo", "class": "TEdit", "Left": 240, "Top": 20, "TabOrder": 2 },
      { "name": "lblXis", "class": "TLabel", "Left": 8, "Top": 50, "Caption": "&Xis", "FocusControl": "edtXis" },
      { "name": "edtXis", "class": "TEdit", "Left": 8, "Top": 66, "TabOrder": 4 },
      { "name": "lblXadrez", "class": "TLabel", "Left": 120, "Top": 50, "Caption": "&Xadrez", "FocusControl": "edtXadrez" },
      { "name": "edtXadrez", "class": "TEdit", "Left": 120, "Top": 66, "TabOrder": 3 },
      { "name": "lblZeta", "class": "TLabel", "Left": 240, "Top": 50, "Caption": "&Zeta", "FocusControl": "edtZeta" },
      { "name": "edtZeta", "class": "TEdit", "Left": 240, "Top": 66, "TabOrder": 5 } ] }
  ]
})");
        form.reset(Form::create<TF_TestAccel>());
        form->Show();
        QApplication::setActiveWindow(form.get());
        // Key events and focus depend on an active window, so the setup stops here if the window
        // does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->component<QWidget>(QStringLiteral("edtCampo"))->setFocus();
    }

    Label *label(const char *name) { return form->component<Label>(QLatin1String(name)); }
    // What Alt+letter did: the buttons clicked, and the control with the focus.
    QString alt(Qt::Key key)
    {
        // Clearing the log limits the result to this one key. The text is "clicks|focus":
        // "novo|edtCampo" means the button fired and the focus stayed, "|edtOperador" that only
        // the focus moved.
        form->log.clear();
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QTest::qWait(250); // a button's shortcut clicks it as a press and a release
        return form->log.join(u' ') + u'|' + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    // Whether the user sees a line under the label's letter: the window's
    // picture where the label is (controls placed over it included) differs
    // from the one with the letter plain.
    bool underlined(Label *l)
    {
        const QRect where(l->mapTo(form.get(), QPoint()), l->size());
        const QImage shown = form->grab(where).toImage();
        // Flips the flag to get the other picture, then flips it back, so the label ends as it
        // began. Comparing pictures alone would not tell which of the two has the line, so the
        // flag must be on as well.
        l->setAcceleratorActive(!l->acceleratorActive());
        const QImage other = form->grab(where).toImage();
        l->setAcceleratorActive(!l->acceleratorActive());
        return l->acceleratorActive() && shown != other;
    }

    // Declared before `form`, so it is destroyed after it and the definitions outlive the form
    // built from them.
    TestDefinitions defs;
    FormPtr<TF_TestAccel> form;
};

TEST_F(AcceleratorTest, AButtonsLetterHoldsOverALabelsAndTheFirstLabelInTabOrderOverAnother)
{
    // The steps share one form, and the focus carries over from one to the next. For C the focus
    // alone proves little, as `edtCampo` has it already; the logged click shows that the button
    // won.
    EXPECT_EQ(alt(Qt::Key_N), QStringLiteral("novo|edtCampo"));       // "&Novo" over "Co&nteúdo"
    EXPECT_EQ(alt(Qt::Key_C), QStringLiteral("cancelar|edtCampo"));   // "&Cancelar" over "&Campo"
    EXPECT_EQ(alt(Qt::Key_O), QStringLiteral("|edtOperador"));
    EXPECT_EQ(alt(Qt::Key_X), QStringLiteral("|edtXadrez"));          // first in tab order
    EXPECT_EQ(alt(Qt::Key_Z), QStringLiteral("|edtZeta"));            // a hidden button holds nothing

    for (const char *held : {"lblOperador", "lblXadrez", "lblZeta"})
        EXPECT_TRUE(underlined(label(held))) << held;
    // A label that loses its letter also loses the ampersand from its text, so both the flag and
    // the text are checked.
    for (const char *lost : {"lblCampo", "lblConteudo", "lblXis"}) {
        EXPECT_FALSE(label(lost)->acceleratorActive()) << lost;
        EXPECT_FALSE(label(lost)->text().contains(u'&')) << lost;
    }
}

// Changes captions and visibility while the form is shown, so the letters have to be settled again
// after each change and not just once at creation.
TEST_F(AcceleratorTest, ALetterGoesBackToTheLabelWhenTheButtonLetsItGo)
{
    form->B_Cancelar->setCaption(QStringLiteral("&Desfaz"));
    form->B_Novo->hide();
    // The focus is still in `edtCampo` from the setup, so this line shows that no button fired;
    // the underline check below shows that the label has its letter back.
    EXPECT_EQ(alt(Qt::Key_C), QStringLiteral("|edtCampo"));
    EXPECT_EQ(alt(Qt::Key_N), QStringLiteral("|edtConteudo"));
    EXPECT_TRUE(underlined(label("lblCampo")));
    EXPECT_TRUE(underlined(label("lblConteudo")));
    form->B_Novo->show();
    // The focus stays in `edtConteudo` from the step before, because the click on the button does
    // not move it.
    EXPECT_EQ(alt(Qt::Key_N), QStringLiteral("novo|edtConteudo"));
    EXPECT_FALSE(label("lblConteudo")->acceleratorActive());
}

TEST(AcceleratorRuleTest, TwoButtonsOnOneLetterAreAClash)
{
    // The letter comes back in upper case. A doubled ampersand is a literal one and marks nothing,
    // so the second text gives a null character, and in the third the search goes on past the pair
    // to B.
    EXPECT_EQ(acceleratorOf(QStringLiteral("En&contra")), QChar(u'C'));
    EXPECT_EQ(acceleratorOf(QStringLiteral("A && B")), QChar());
    EXPECT_EQ(acceleratorOf(QStringLiteral("A && &B")), QChar(u'B'));
    QStringList clashes;
    // On C, both buttons keep their claims and `lblCampo` is dropped, although its last number, 0,
    // is the lowest. `lblOperador` has O to itself and stays. The three that remain are in input
    // order.
    const QList<AcceleratorClaim> held = settleAccelerators(
        {{QStringLiteral("B_Localiza"), u'C', true, 3}, {QStringLiteral("lblCampo"), u'C', false, 0},
         {QStringLiteral("B_Filtro"), u'C', true, 4}, {QStringLiteral("lblOperador"), u'O', false, 1}},
        &clashes);
    QStringList names;
    for (const AcceleratorClaim &c : held)
        names << c.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("B_Localiza"), QStringLiteral("B_Filtro"), QStringLiteral("lblOperador")}));
    // Only the two buttons are reported as a clash; a label that gives way to a button is a normal
    // outcome and is not listed.
    EXPECT_EQ(clashes, QStringList{QStringLiteral("B_Localiza/B_Filtro: &C")});
}

} // namespace
