/*
 * Turns colour and font descriptions held as JSON values into Qt palette and font settings on a
 * widget, and reads the colours back. A colour may be a number, a known name or a hexadecimal
 * string, and all of these end up as a QColor. Which palette role carries the colour depends on
 * the kind of widget, so the setters and getters share one test for it. An invalid QColor means
 * "leave the widget's colour alone" to both setters.
 */
#include "ui/Style.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QWidget>

namespace zorva::ui {

namespace {

// Names match case-sensitively. The table is built on the first call and shared by later ones.
const QHash<QString, QColor> &namedColors()
{
    static const QHash<QString, QColor> colors{
        {QStringLiteral("clBlack"), QColor(0, 0, 0)},       {QStringLiteral("clMaroon"), QColor(128, 0, 0)},
        {QStringLiteral("clGreen"), QColor(0, 128, 0)},     {QStringLiteral("clOlive"), QColor(128, 128, 0)},
        {QStringLiteral("clNavy"), QColor(0, 0, 128)},      {QStringLiteral("clPurple"), QColor(128, 0, 128)},
        {QStringLiteral("clTeal"), QColor(0, 128, 128)},    {QStringLiteral("clGray"), QColor(128, 128, 128)},
        {QStringLiteral("clSilver"), QColor(192, 192, 192)}, {QStringLiteral("clRed"), QColor(255, 0, 0)},
        {QStringLiteral("clLime"), QColor(0, 255, 0)},      {QStringLiteral("clYellow"), QColor(255, 255, 0)},
        {QStringLiteral("clBlue"), QColor(0, 0, 255)},      {QStringLiteral("clFuchsia"), QColor(255, 0, 255)},
        {QStringLiteral("clAqua"), QColor(0, 255, 255)},    {QStringLiteral("clWhite"), QColor(255, 255, 255)},
        {QStringLiteral("clMoneyGreen"), QColor(192, 220, 192)}, {QStringLiteral("clSkyBlue"), QColor(166, 202, 240)},
        {QStringLiteral("clCream"), QColor(255, 251, 240)}, {QStringLiteral("clMedGray"), QColor(160, 160, 164)},
        // System colours, with the classic desktop scheme's values.
        {QStringLiteral("clBtnFace"), QColor(240, 240, 240)}, {QStringLiteral("clWindow"), QColor(255, 255, 255)},
        {QStringLiteral("clWindowText"), QColor(0, 0, 0)},  {QStringLiteral("clMenu"), QColor(240, 240, 240)},
        {QStringLiteral("clMenuText"), QColor(0, 0, 0)},    {QStringLiteral("clBtnText"), QColor(0, 0, 0)},
        {QStringLiteral("clHighlight"), QColor(10, 36, 106)}, {QStringLiteral("clHighlightText"), QColor(255, 255, 255)},
        {QStringLiteral("clInfoBk"), QColor(255, 255, 225)}, {QStringLiteral("clInfoText"), QColor(0, 0, 0)},
        {QStringLiteral("clGrayText"), QColor(109, 109, 109)}, {QStringLiteral("clBtnShadow"), QColor(160, 160, 160)},
        {QStringLiteral("clBtnHighlight"), QColor(255, 255, 255)}, {QStringLiteral("clActiveCaption"), QColor(153, 180, 209)},
        {QStringLiteral("clInactiveCaption"), QColor(191, 205, 219)},
    };
    return colors;
}

// These widgets paint their content area with the Base role and their text with Text; others are
// treated as using Window and WindowText.
bool isTextArea(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractScrollArea *>(widget)
        || qobject_cast<const QComboBox *>(widget);
}

} // namespace

// Red sits in the lowest byte and blue in the third; higher bits are ignored. For example 0xF0CAA6
// gives red 0xA6 (166), green 0xCA (202) and blue 0xF0 (240), the same as clSkyBlue.
QColor colorFromNumber(qint64 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// An invalid colour comes back in two cases that only ok tells apart: clNone and clDefault are
// understood and leave it true, while an unreadable value sets it to false. ok may be null.
QColor colorFromValue(const QJsonValue &value, bool *ok)
{
    if (ok)
        *ok = true;
    // A number beyond the 64-bit range names no colour (converting it is undefined).
    if (value.isDouble() && value.toDouble() >= -0x1p63 && value.toDouble() < 0x1p63)
        return colorFromNumber(qint64(value.toDouble()));
    const QString name = value.toString();
    if (name == QLatin1String("clNone") || name == QLatin1String("clDefault"))
        return {};
    const auto it = namedColors().find(name);
    if (it != namedColors().end())
        return *it;
    // "$0000FF" parses as 255, which is pure red because of the byte order.
    if (name.startsWith(QLatin1Char('$'))) {
        bool hex = false;
        const qint64 number = name.mid(1).toLongLong(&hex, 16);
        if (hex)
            return colorFromNumber(number);
    }
    if (ok)
        *ok = false;
    return {};
}

void setControlColor(QWidget *widget, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(isTextArea(widget) ? QPalette::Base : QPalette::Window, color);
    // Button faces are painted from their own role, so it has to follow Window.
    if (!isTextArea(widget))
        palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
    // A plain child widget doesn't fill its background by default, so the new Window colour would
    // not show; text areas paint their Base themselves.
    widget->setAutoFillBackground(!isTextArea(widget));
}

// Reads the same role that setControlColor() writes.
QColor controlColor(const QWidget *widget)
{
    return widget->palette().color(isTextArea(widget) ? QPalette::Base : QPalette::Window);
}

void setFontColor(QWidget *widget, const QColor &color)
{
    if (!color.isValid())
        return;
    // The disabled look keeps the style's own greyed text, so that a
    // disabled control looks disabled whatever its colour.
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Labels, text areas and buttons each draw text from a different role, so setting all
        // three spares a case per widget kind.
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    widget->setPalette(palette);
}

QColor fontColor(const QWidget *widget)
{
    return widget->palette().color(isTextArea(widget) ? QPalette::Text : QPalette::WindowText);
}

// False means an unknown key or an unreadable colour; the widget's font is then unchanged, since
// the gathered font is set only after the loop. Attributes without a key keep their current value.
bool applyFont(QWidget *widget, const QJsonValue &value)
{
    const QJsonObject font = value.toObject();
    QFont f = widget->font();
    // QJsonObject iterates in key order, so Size comes after Height and wins when both are
    // present.
    for (auto it = font.begin(); it != font.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("Name")) {
            f.setFamily(it.value().toString());
        } else if (key == QLatin1String("Size")) {
            f.setPointSize(it.value().toInt());
        } else if (key == QLatin1String("Height")) {
            // A negative height is the character height in pixels.
            f.setPixelSize(qAbs(it.value().toInt()));
        } else if (key == QLatin1String("Style")) {
            // The list replaces all four flags: ["fsBold"] turns bold on and the other three off.
            const QJsonArray styles = it.value().toArray();
            f.setBold(styles.contains(QStringLiteral("fsBold")));
            f.setItalic(styles.contains(QStringLiteral("fsItalic")));
            f.setUnderline(styles.contains(QStringLiteral("fsUnderline")));
            f.setStrikeOut(styles.contains(QStringLiteral("fsStrikeOut")));
        } else if (key == QLatin1String("Color")) {
            bool ok = false;
            const QColor c = colorFromValue(it.value(), &ok);
            if (!ok)
                return false;
            setFontColor(widget, c);
        } else if (key != QLatin1String("Charset") && key != QLatin1String("Pitch")) {
            // Charset and Pitch are accepted without effect; other unhandled keys are refused.
            return false;
        }
    }
    widget->setFont(f);
    return true;
}

} // namespace zorva::ui
