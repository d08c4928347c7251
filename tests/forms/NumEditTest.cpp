#include "NumEdit.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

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
Key digit(char c) { return {Qt::Key(Qt::Key_0 + (c - '0')), QString(QLatin1Char(c))}; }

void type(QWidget *widget, const Key &key)
{
    QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QApplication::sendEvent(widget, &press);
}

struct TypingCase {
    const char *name;
    QString text;
    int caret;        // -1: whole text selected
    int decimals;
    Key key;
    QString expected;
    int expectedCaret;
    bool beeps;
};

class NumEditTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(NumEditTyping, FollowsTheKeyTable)
{
    const TypingCase &c = GetParam();
    TNumEdit edit;
    QSignalSpy beeps(&edit, &TNumEdit::beeped);
    edit.setDecimals(c.decimals);
    edit.setText(c.text);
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
    const Case cases[] = {{"-12,50", -12.5}, {"abc", 0}, {"", 0},          {"1.234,5", 1234.5},
                          {"12-3", 123},     {"-0", 0},  {"1,2,3", 1.23}, {"7,", 7}};
    TNumEdit edit;
    for (const Case &c : cases) {
        edit.setText(c.text);
        EXPECT_DOUBLE_EQ(edit.value(), c.value) << c.text.toStdString();
    }
    edit.setObjectName("NumEdit1");
    edit.setText("NumEdit1");
    EXPECT_DOUBLE_EQ(edit.value(), 0);
}

TEST(NumEdit, WritesTheValueInFixedFormatAndShowsItWithSeparators)
{
    TNumEdit edit;
    edit.setValue(1234.5);
    EXPECT_EQ(edit.text(), "1234,50");
    EXPECT_EQ(edit.formattedText(), "1.234,50");
    edit.setValue(-1234567.891);
    EXPECT_EQ(edit.formattedText(), "-1.234.567,89");
    edit.setShowSeparator(false);
    EXPECT_EQ(edit.formattedText(), "-1234567,89");
    edit.setDecimals(0);
    EXPECT_EQ(edit.text(), "-1234568");
    EXPECT_EQ(edit.alignment(), Qt::AlignRight);
}

class NumEditFocus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QHBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    QWidget window;
    TNumEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(NumEditFocus, EnteringShowsThePlainNumberSelectedAndLeavingPaintsItFormatted)
{
    QSignalSpy entered(edit, &TNumEdit::entered);
    QSignalSpy exited(edit, &TNumEdit::exited);
    edit->setText("1234,5");
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
    EXPECT_EQ(entered.count(), 1);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exited.count(), 1);
    EXPECT_EQ(edit->formattedText(), "1.234,50");
    edit->grab(); // paints the formatted value
}

TEST_F(NumEditFocus, AClickIntoTheUnfocusedBoxSelectsTheWholeText)
{
    other->setFocus();
    edit->setValue(42);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "42,00");
}

struct RangeCase {
    double min, max, value;
    bool handler;
    bool leaves;
};

class NumEditRange : public NumEditFocus, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(NumEditRange, OutOfRangeKeepsTheFocusAndSkipsTheExitEvent)
{
    const RangeCase &c = GetParam();
    int handled = 0;
    if (c.handler)
        edit->OnOutOfRange = [&](QObject *sender) { handled += sender == edit ? 1 : 100; };
    QSignalSpy exited(edit, &TNumEdit::exited);
    QSignalSpy beeps(edit, &TNumEdit::beeped);
    edit->setMinValue(c.min);
    edit->setMaxValue(c.max);
    edit->setFocus(Qt::TabFocusReason);
    edit->setValue(c.value);

    QTest::keyClick(edit, Qt::Key_Tab);

    EXPECT_EQ(other->hasFocus(), c.leaves);
    EXPECT_EQ(edit->hasFocus(), !c.leaves);
    EXPECT_EQ(exited.count(), c.leaves ? 1 : 0);
    EXPECT_EQ(handled, !c.leaves && c.handler ? 1 : 0);
    EXPECT_EQ(beeps.count(), !c.leaves && !c.handler ? 1 : 0);
    if (!c.leaves) {
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, NumEditRange,
                         ::testing::Values(RangeCase{1, 10, 11, true, false}, RangeCase{1, 10, 11, false, false},
                                           RangeCase{1, 10, 0.5, false, false}, RangeCase{1, 10, 10, true, true},
                                           RangeCase{0, 0, -99999, true, true}));

TEST(NumEdit, AKeyDownHandlerSeesEnterAndMaySwallowAKey)
{
    TNumEdit edit;
    QList<int> seen;
    QObject::connect(&edit, &TNumEdit::keyDown, [&seen](int &key, Qt::KeyboardModifiers) {
        seen << key;
        if (key == Qt::Key_5)
            key = 0;
    });
    type(&edit, kEnter);
    type(&edit, digit('5'));
    EXPECT_EQ(seen, (QList<int>{Qt::Key_Return, Qt::Key_5}));
    EXPECT_EQ(edit.text(), "");
}

} // namespace
