/*
 * Drives a numeric edit box by simulated keys, by its setters and by real focus changes, and
 * checks its text, caret, value, formatted display and range check. The typing table sends one key
 * per case to a box without a window. The window fixture writes a form definition into a temporary
 * directory, creates the form from it and lets the form's handlers append to a log that the tests
 * compare. Focus tests first wait for an active window, because keyboard focus depends on it. The
 * range suite reuses that fixture and only alters the definition when a case wants a handler.
 */
#include "FormComponents.h"
#include "NumEdit.h"

#include <ui/Definition.h>
#include <ui/Form.h>

#include <QFile>
#include <QTemporaryDir>

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// gtest finds this overload through the argument's namespace, so it has to stay in the global
// namespace beside QString. Without it a failed comparison would not show the text in readable
// form.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A key as the user types it.
struct Key {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

const Key kMinus{Qt::Key_Minus, "-"};
const Key kComma{Qt::Key_Comma, ","};
const Key kPeriod{Qt::Key_Period, "."};
const Key kBackspace{Qt::Key_Backspace, "\b"};
const Key kEnter{Qt::Key_Return, "\r"};
// Adds the distance from '0' to Key_0, so '5' gives Key_5 with the text "5". Only '0' to '9' give
// a matching key code.
Key digit(char c) { return {Qt::Key(Qt::Key_0 + (c - '0')), QString(QLatin1Char(c))}; }

// sendEvent delivers the press directly and returns after it is handled, so the box needs neither
// focus nor a visible window and the caller can check the result at once. No release follows.
void type(QWidget *widget, const Key &key)
{
    QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QApplication::sendEvent(widget, &press);
}

struct TypingCase {
    // Becomes part of the gtest name, so it must be unique in the suite and free of spaces and
    // punctuation.
    const char *name;
    QString text;
    int caret;        // -1: whole text selected
    int decimals;
    Key key;
    QString expected;
    // A negative value skips the caret check.
    int expectedCaret;
    bool beeps;
};

void PrintTo(const TypingCase &c, std::ostream *os)
{
    *os << c.name;
}

class NumEditTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(NumEditTyping, FollowsTheKeyTable)
{
    const TypingCase &c = GetParam();
    TNumEdit edit;
    QSignalSpy beeps(&edit, &TNumEdit::beeped);
    // Changing the decimals can rewrite a text already in the box, so they are set before the text
    // under test.
    edit.setDecimals(c.decimals);
    edit.setText(c.text);
    // setText drops the selection and moves the caret to the end, so the caret or selection is set
    // only after it.
    if (c.caret < 0)
        edit.selectAll();
    else
        edit.setCursorPosition(c.caret);

    type(&edit, c.key);

    EXPECT_EQ(edit.text(), c.expected);
    if (c.expectedCaret >= 0) {
        EXPECT_EQ(edit.cursorPosition(), c.expectedCaret);
    }
    EXPECT_EQ(beeps.count(), c.beeps ? 1 : 0);
}

// Two cases traced: a comma at caret 1 of "12345" gives "1,2345", and two decimals cut that to
// "1,23" with the caret at 2. A 9 at caret 3 of "12,34" gives "12,934", and the last digit drops
// out to leave "12,93".
INSTANTIATE_TEST_SUITE_P(
    Brazil, NumEditTyping,
    ::testing::Values(
        TypingCase{"MinusMakesNegativeKeepingTheDigit", "12,5", 1, 2, kMinus, "-12,5", 2, false},
        TypingCase{"MinusAgainMakesPositive", "-12,5", 2, 2, kMinus, "12,5", 1, false},
        TypingCase{"MinusLeavesZero", "0,00", 0, 2, kMinus, "0,00", 0, false},
        TypingCase{"MinusReplacesAWholeSelection", "12,34", -1, 2, kMinus, "-", 1, false},
        TypingCase{"PeriodTypesTheDecimalComma", "12", 2, 2, kPeriod, "12,", 3, false},
        TypingCase{"SecondCommaMovesBehindTheFirst", "12,5", 1, 2, kComma, "12,5", 3, false},
        TypingCase{"CommaCutsTheDigitsBeyondTheDecimals", "12345", 1, 2, kComma, "1,23", 2, false},
        TypingCase{"CommaRefusedWithoutDecimals", "12", 2, 0, kComma, "12", 2, true},
        TypingCase{"DigitRefusedWithFullDecimalsAtTheEnd", "12,34", 5, 2, digit('5'), "12,34", 5, true},
        TypingCase{"DigitAmongFullDecimalsShiftsTheLastOut", "12,34", 3, 2, digit('9'), "12,93", 4, false},
        TypingCase{"DigitBeforeTheSignRefused", "-12", 0, 2, digit('5'), "-12", 0, true},
        TypingCase{"LetterRefused", "12", 2, 2, Key{Qt::Key_A, "a"}, "12", 2, true},
        TypingCase{"EnterRefused", "12", 2, 2, kEnter, "12", 2, true},
        TypingCase{"DigitAppends", "1", 1, 2, digit('5'), "15", 2, false},
        TypingCase{"DigitReplacesAWholeSelection", "12,34", -1, 2, digit('7'), "7", 1, false},
        TypingCase{"BackspaceAmongFullDecimalsRemovesOneDigit", "12,34", 4, 2, kBackspace, "12,4", 3, false},
        TypingCase{"BackspaceAtTheEnd", "12,34", 5, 2, kBackspace, "12,3", 4, false}),
    [](const ::testing::TestParamInfo<TypingCase> &info) { return std::string(info.param.name); });

TEST(NumEdit, ReadsTheValueFromItsDigitsAndFirstSeparator)
{
    struct Case {
        QString text;
        double value;
    };
    // Points are skipped and the first comma starts the decimals, so "1,2,3" reads as 1.23. A
    // minus counts only in front, so "12-3" is 123. A text without digits reads as 0.
    const Case cases[] = {{"-12,50", -12.5}, {"abc", 0}, {"", 0},          {"1.234,5", 1234.5},
                          {"12-3", 123},     {"-0", 0},  {"1,2,3", 1.23}, {"7,", 7}};
    TNumEdit edit;
    for (const Case &c : cases) {
        edit.setText(c.text);
        EXPECT_DOUBLE_EQ(edit.value(), c.value) << c.text.toStdString();
    }
    edit.setObjectName("NumEdit1");
    // A text equal to the object name counts as no number, so the digit at its end must not be
    // read as 1.
    edit.setText("NumEdit1");
    EXPECT_DOUBLE_EQ(edit.value(), 0);
}

TEST(NumEdit, WritesTheValueInFixedFormatAndShowsItWithSeparators)
{
    TNumEdit edit;
    // No decimals were set, so this also fixes the default of two.
    edit.setValue(1234.5);
    EXPECT_EQ(edit.text(), "1234,50");
    EXPECT_EQ(edit.formattedText(), "1.234,50");
    edit.setValue(-1234567.891);
    EXPECT_EQ(edit.formattedText(), "-1.234.567,89");
    edit.setShowSeparator(false);
    EXPECT_EQ(edit.formattedText(), "-1234567,89");
    // Changing the decimals rewrites the text at once and rounds: 1234567,89 becomes 1234568.
    edit.setDecimals(0);
    EXPECT_EQ(edit.text(), "-1234568");
    EXPECT_EQ(edit.alignment(), Qt::AlignRight);
}

// A window with the box, a plain edit after it and handlers that log.
class TF_NumEditTeste : public zorva::ui::Form
{
    // The macro has to declare staticClass(), which is defined after the class.
    ZORVA_OWNER_CLASS(TF_NumEditTeste)
public:
    using Form::Form;

    TNumEdit *NumEdit1 = nullptr;
    zorva::ui::Edit *Edit1 = nullptr;
    QStringList log;

    void NumEdit1Enter(QObject *) { log << "enter"; }
    void NumEdit1Exit(QObject *) { log << "exit"; }
    // A wrong sender logs "range?" instead, which the exact match in log.count("range") does not
    // count.
    void NumEdit1OutOfRange(QObject *Sender) { log << (Sender == NumEdit1 ? "range" : "range?"); }
};

// These strings link the definition to the members: a handler or component name in the JSON must
// be spelled as it is registered here. The table is built once, on the first call.
const zorva::ui::OwnerClass &TF_NumEditTeste::staticClass()
{
    static const zorva::ui::OwnerClass cls = zorva::ui::OwnerClass::define<TF_NumEditTeste>("TF_NumEditTeste")
                                                 .handler("NumEdit1Enter", &TF_NumEditTeste::NumEdit1Enter)
                                                 .handler("NumEdit1Exit", &TF_NumEditTeste::NumEdit1Exit)
                                                 .handler("NumEdit1OutOfRange", &TF_NumEditTeste::NumEdit1OutOfRange)
                                                 .field("NumEdit1", &TF_NumEditTeste::NumEdit1)
                                                 .field("Edit1", &TF_NumEditTeste::Edit1);
    return cls;
}

class NumEditInWindow : public ::testing::Test
{
protected:
    // The file must be complete and its directory registered before create() looks for the
    // definition. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override
    {
        registerFormComponents();
        zorva::ui::DefinitionStore::addLocation(dir.path());
        QFile file(dir.filePath("TF_NumEditTeste.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(definition());
        file.close();
        form.reset(zorva::ui::Form::create<TF_NumEditTeste>());
        form->Show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Moves the focus off the number box, so that each test starts by entering it; the log is
        // then emptied of whatever these moves wrote.
        form->Edit1->setFocus();
        form->log.clear();
    }

    void TearDown() override
    {
        // The form goes before its definition directory is withdrawn.
        form.reset();
        zorva::ui::DefinitionStore::removeLocation(dir.path());
    }

    // Virtual so that a derived fixture can change the form. SetUp calls it on the finished
    // object, so the override is reached.
    virtual QByteArray definition() const
    {
        return R"({
  "class": "TF_NumEditTeste", "name": "F_NumEditTeste", "ClientWidth": 300, "ClientHeight": 60,
  "components": [
    { "name": "NumEdit1", "class": "TNumEdit", "Left": 8, "Top": 8, "Width": 100, "Height": 21, "TabOrder": 0,
      "OnEnter": "NumEdit1Enter", "OnExit": "NumEdit1Exit" },
    { "name": "Edit1", "class": "TEdit", "Left": 120, "Top": 8, "Width": 100, "Height": 21, "TabOrder": 1 }
  ]
})";
    }

    void leave() { QTest::keyClick(form->NumEdit1, Qt::Key_Tab); }

    QTemporaryDir dir;
    zorva::ui::FormPtr<TF_NumEditTeste> form;
};

TEST_F(NumEditInWindow, EnteringShowsThePlainNumberSelectedAndLeavingPaintsItFormatted)
{
    TNumEdit *edit = form->NumEdit1;
    // One decimal is given on purpose: entering the box has to fill it up to "1234,50".
    edit->setText("1234,5");
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
    leave();
    EXPECT_TRUE(form->Edit1->hasFocus());
    EXPECT_EQ(form->log, (QStringList{"enter", "exit"}));
    EXPECT_EQ(edit->formattedText(), "1.234,50");
    edit->grab(); // paints the formatted value
}

TEST_F(NumEditInWindow, AClickIntoTheUnfocusedBoxSelectsTheWholeText)
{
    form->NumEdit1->setValue(42);
    // The click lands near the left edge, where a plain line edit would only place the caret.
    QTest::mouseClick(form->NumEdit1, Qt::LeftButton, {}, QPoint(5, form->NumEdit1->height() / 2));
    EXPECT_TRUE(form->NumEdit1->hasFocus());
    EXPECT_EQ(form->NumEdit1->selectedText(), "42,00");
}

struct RangeCase {
    double min, max, value;
    // Whether the definition connects OnOutOfRange.
    bool handler;
    bool leaves;
};

void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.value << " in [" << c.min << ", " << c.max << "]" << (c.handler ? " with handler" : "");
}

class NumEditRange : public NumEditInWindow, public ::testing::WithParamInterface<RangeCase>
{
protected:
    QByteArray definition() const override
    {
        QByteArray json = NumEditInWindow::definition();
        // The searched text must match the base definition character for character; otherwise
        // nothing is replaced and the handler is silently not connected.
        if (GetParam().handler)
            json.replace(R"("OnExit": "NumEdit1Exit")", R"("OnExit": "NumEdit1Exit", "OnOutOfRange": "NumEdit1OutOfRange")");
        return json;
    }
};

TEST_P(NumEditRange, OutOfRangeKeepsTheFocusAndSkipsTheExitEvent)
{
    const RangeCase &c = GetParam();
    TNumEdit *edit = form->NumEdit1;
    QSignalSpy beeps(edit, &TNumEdit::beeped);
    edit->setMinValue(c.min);
    edit->setMaxValue(c.max);
    edit->setFocus(Qt::TabFocusReason);
    // The setter takes a value outside the limits without a beep; the check comes only when the
    // focus leaves.
    edit->setValue(c.value);
    form->log.clear();

    leave();

    EXPECT_EQ(form->Edit1->hasFocus(), c.leaves);
    EXPECT_EQ(edit->hasFocus(), !c.leaves);
    EXPECT_EQ(form->log.contains("exit"), c.leaves);
    // A refused exit is reported in one way only: by the handler if there is one, otherwise by a
    // beep.
    EXPECT_EQ(form->log.count("range"), !c.leaves && c.handler ? 1 : 0);
    EXPECT_EQ(beeps.count(), !c.leaves && !c.handler ? 1 : 0);
    if (!c.leaves) {
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

// The value 10 in [1, 10] may leave, so the limits are inclusive. With both limits at 0 there is
// no check, and even -99999 may leave.
INSTANTIATE_TEST_SUITE_P(Limits, NumEditRange,
                         ::testing::Values(RangeCase{1, 10, 11, true, false}, RangeCase{1, 10, 11, false, false},
                                           RangeCase{1, 10, 0.5, false, false}, RangeCase{1, 10, 10, true, true},
                                           RangeCase{0, 0, -99999, true, true}));

// With a plain QWidget as the window there is no form to hold the focus back, so the box has to
// take it back itself. Only the upper limit is set, and 11 exceeds it.
TEST(NumEdit, OutsideAWindowTheRangeIsCheckedAsTheFocusLeaves)
{
    QWidget window;
    auto *edit = new TNumEdit(&window);
    auto *other = new QLineEdit(&window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setMaxValue(10);
    edit->setFocus(Qt::TabFocusReason);
    edit->setValue(11);
    QSignalSpy beeps(edit, &TNumEdit::beeped);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(beeps.count(), 1);
}

} // namespace
