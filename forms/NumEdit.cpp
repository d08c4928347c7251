/*
 * A line edit that holds a number purely as its text: value() parses the text and setValue()
 * rewrites it, with no separate numeric field to keep in step. A key press is turned into a
 * character, acceptChar applies the typing rules, and only then is the edit carried out. While
 * another control has the focus, the box paints a formatted copy and leaves the text plain.
 * Leaving the box ends in checkRange, reached through storePendingEdit in a window or
 * focusOutEvent elsewhere.
 */
#include "NumEdit.h"

#include "data/FormatFloat.h"

#include <ui/Form.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

QChar decimalSeparator()
{
    return zorva::data::formatSettings().decimalSeparator;
}

// QChar::isDigit would also let in the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Ctrl+C, Backspace, Ctrl+V, Ctrl+X: the control characters the box takes.
bool isEditingControl(QChar c)
{
    return c == QChar(3) || c == QChar(8) || c == QChar(22) || c == QChar(24);
}

// The character a key types, as a character-level key handler sees it;
// a null character for keys that type none (arrows, Home, Delete ...).
QChar typedChar(const QKeyEvent &event)
{
    const int key = event.key();
    if (key == Qt::Key_Backspace)
        return QChar(8);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QChar(13);
    if (key == Qt::Key_Escape)
        return QChar(27);
    // Ctrl with a letter gives the letter's place in the alphabet: Ctrl+C is 3, Ctrl+V 22, Ctrl+X
    // 24.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return text.at(0);
    return {};
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : Edit(parent)
{
    QLineEdit::setAlignment(m_alignment);
}

TNumEdit::~TNumEdit() = default;

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped; paintEvent adds its own vertical centring.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    QLineEdit::setAlignment(m_alignment);
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    m_decimals = std::clamp(decimals, 0, 18);
    // The text is read back and rewritten with the new number of decimals, so going from 2 to 1
    // turns 1.25 into one decimal for good. Set the decimals before the value when precision
    // matters.
    setValue(value());
}

void TNumEdit::setShowSeparator(bool on)
{
    m_showSeparator = on;
    update();
}

double TNumEdit::value() const
{
    const QString content = text();
    // A box still showing its own name would otherwise be read by its digits: "NumEdit1" would
    // give 1.
    if (!objectName().isEmpty() && content == objectName())
        return 0;
    const QChar separator = decimalSeparator();
    // The leading zero makes empty text read as 0 and a bare ",5" as 0.5. Other characters are
    // skipped, so with a decimal comma "-1.234,5" collects "01234.5" and gives -1234.5.
    QString number = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : content) {
        if (isAsciiDigit(c)) {
            number += c;
        } else if (c == separator && !separatorSeen) {
            number += QLatin1Char('.');
            separatorSeen = true;
        }
    }
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    const double result = number.toDouble();
    // A lone "-" leaves number at "0" and gives plain 0, not negative zero.
    return number != QLatin1String("0") && content.startsWith(QLatin1Char('-')) ? -result : result;
}

void TNumEdit::setValue(double value)
{
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::fixedText(double value) const
{
    // Negative zero also equals 0, so it is replaced by 0.0 and prints without a minus sign.
    QString result = QString::number(value == 0 ? 0.0 : value, 'f', m_decimals);
    return result.replace(QLatin1Char('.'), decimalSeparator());
}

QString TNumEdit::formattedText() const
{
    const double v = value();
    if (!m_showSeparator)
        return fixedText(v);
    // Thousand grouping and a fixed number of decimals.
    QString format = QStringLiteral(",0");
    if (m_decimals > 0)
        format += QLatin1Char('.') + QString(m_decimals, QLatin1Char('0'));
    return zorva::data::formatFloat(format, v == 0 ? 0.0 : v);
}

bool TNumEdit::inRange(double value) const
{
    // With only the maximum set, say to 100, the range is 0 to 100 and negative numbers are out.
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    return m_minValue <= value && value <= m_maxValue;
}

bool TNumEdit::wholeTextSelected() const
{
    // A selection is one unbroken stretch, so comparing lengths is enough. Empty text counts as
    // wholly selected, which lets "-" start a number in an empty box.
    return selectedText().length() == text().length();
}

int TNumEdit::caret() const
{
    // With a selection, typing replaces it, so its start is where the new character lands.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TNumEdit::beep()
{
    emit beeped();
    QApplication::beep();
}

// On true, keyPressEvent carries out the edit with key, which may have been changed here from a
// comma or period to the system's separator.
bool TNumEdit::acceptChar(QChar &key)
{
    const QChar separator = decimalSeparator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = separator;
    const double current = value();

    // 1. Filter.
    const bool known = isEditingControl(key) || isAsciiDigit(key) || key == QLatin1Char('-') || key == separator;
    // Nothing may go in front of the minus sign, since value() sees a negative number only when
    // the text starts with it.
    const bool beforeSign = current < 0 && caret() == 0 && !hasSelectedText() && key != QLatin1Char('-');
    if (!known || beforeSign || (key == separator && m_decimals == 0)) {
        beep();
        return false;
    }

    const QString content = text();
    // 2. The sign toggles; the caret stays at its digit.
    if (key == QLatin1Char('-')) {
        // The typed "-" then replaces the whole text and starts a new negative number.
        if (wholeTextSelected())
            return true;
        const int at = caret();
        // "12" with the caret at 1 becomes "-12" with the caret at 2. At zero neither branch
        // applies and the key is swallowed without a beep.
        if (current > 0) {
            setText(QLatin1Char('-') + content);
            setCursorPosition(at + 1);
        } else if (current < 0) {
            setText(content.mid(1));
            setCursorPosition(std::max(0, at - 1));
        }
        return false;
    }

    // 3. One decimal separator, with no more decimals behind it than allowed.
    if (key == separator) {
        // A second separator is not inserted; the caret jumps behind the existing one.
        if (content.contains(separator) && !wholeTextSelected()) {
            setCursorPosition(content.indexOf(separator) + 1);
            return false;
        }
        const int at = caret();
        // With 2 decimals, a separator typed at position 2 of "123456" first cuts the text to
        // "1234"; the insertion then gives "12,34".
        if (!wholeTextSelected() && at + m_decimals < content.length()) {
            setText(content.left(at + m_decimals));
            setCursorPosition(at);
        }
        return true;
    }

    // Editing keys insert nothing, so the decimal limit does not apply to
    // them (it would cut a digit on every Backspace among the decimals).
    if (isEditingControl(key))
        return true;

    // 4. Decimal limit: typing among full decimals shifts the last one out;
    // at the end nothing more goes in.
    const int separatorAt = content.indexOf(separator) + 1;
    const int at = caret();
    // separatorAt is the position just behind the separator, or 0 without one. With 2 decimals,
    // typing 9 at position 2 of "1,23" cuts it to "1,2" and then gives "1,92"; at position 4 the
    // key is refused.
    if (separatorAt > 0 && at >= separatorAt && !hasSelectedText() && content.length() - separatorAt >= m_decimals) {
        if (at < content.length()) {
            setText(content.left(content.length() - 1));
            setCursorPosition(at);
        } else {
            beep();
            return false;
        }
    }
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    QChar typed = typedChar(*event);
    if (typed.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // Nothing has been edited yet at this point, so returning here drops the key completely.
    if (!acceptChar(typed))
        return;
    switch (typed.unicode()) {
    case 3:
        copy();
        break;
    case 22:
        paste();
        break;
    case 24:
        cut();
        break;
    case 8:
        backspace();
        break;
    default:
        insert(QString(typed));
        break;
    }
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    setText(fixedText(value()));
    QLineEdit::focusInEvent(event);
    selectAll();
    // The press that brought the focus would put the caret down and lose the selection, so
    // mousePressEvent selects everything again, once.
    m_selectOnMousePress = event->reason() == Qt::MouseFocusReason;
}

bool TNumEdit::checkRange()
{
    if (inRange(value()))
        return true;
    // The handler may change the value, but the exit is still refused this time; the next attempt
    // to leave checks again.
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        beep();
    selectAll();
    setFocus(Qt::OtherFocusReason);
    return false;
}

void TNumEdit::storePendingEdit()
{
    if (!checkRange())
        zorva::ui::Abort();
    update();
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    update();
    // A window checks the range through its focus tracking; a box outside
    // one checks it here. Another window or a pop-up taking the focus is not
    // leaving the box.
    if (zorva::ui::Form::formOf(this) || event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason)
        return;
    checkRange();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectOnMousePress && event->button() == Qt::LeftButton)
        selectAll();
    m_selectOnMousePress = false;
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // The edit's own text margins and its 2-pixel inner margin.
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 0, -2, 0);
    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(m_alignment | Qt::AlignVCenter), formattedText());
}
