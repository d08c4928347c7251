#pragma once

#include <ui/Edit.h>

// A one-line edit box for numbers. With the focus it shows the plain number
// for typing; without it, it paints the number with its decimals and,
// optionally, thousand separators. It filters typed keys, toggles the sign
// with "-", keeps the decimals within their number and checks its range when
// the focus leaves. Separators come from the system's format settings.
//
// In a window, the value's range is checked when the window's focus tracking
// lets the box go: out of range, the box keeps the focus and its OnExit does
// not run.
class TNumEdit : public zorva::ui::Edit
{
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *parent = nullptr);
    ~TNumEdit() override;

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);
    // Both 0: no range.
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }

    // The number read from the text: its digits and first decimal separator,
    // negative when the text starts with "-"; 0 when the text is the control's
    // name or holds no digits.
    double value() const;
    void setValue(double value);

    // What the control paints while it does not have the focus.
    QString formattedText() const;

    // Runs when the value is out of range as the focus leaves; without it the
    // control beeps.
    zorva::ui::NotifyEvent OnOutOfRange;

    // The range check as the focus leaves: out of range, OnOutOfRange runs
    // (or the control beeps), the focus comes back with the text selected
    // and the exit is refused (a silent abort).
    void storePendingEdit() override;

signals:
    // A typed key was refused.
    void beeped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString fixedText(double value) const;
    bool inRange(double value) const;
    bool wholeTextSelected() const;
    int caret() const;
    void beep();
    // Applies the typing rules to one typed character; false when the key
    // was consumed (refused or handled here).
    bool acceptChar(QChar &key);

    Qt::Alignment m_alignment = Qt::AlignRight;
    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool checkRange();

    bool m_selectOnMousePress = false;
};
