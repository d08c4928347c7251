#pragma once

#include <QColor>
#include <QJsonValue>

class QWidget;

namespace zorva::ui {

// A colour as the platform stores it: a name ("clWhite", "clBtnFace",
// "clHighlight" ...) or a number 0x00BBGGRR (6956042 is red 10, green 36,
// blue 106). An invalid QColor for clNone/clDefault; *ok false when unknown.
QColor colorFromValue(const QJsonValue &value, bool *ok = nullptr);
QColor colorFromNumber(qint64 bgr);

// The background of a control (the text area of edits and lists, the face
// of panels and windows).
void setControlColor(QWidget *widget, const QColor &color);
QColor controlColor(const QWidget *widget);
void setFontColor(QWidget *widget, const QColor &color);
QColor fontColor(const QWidget *widget);
// A stored font: {"Name", "Size", "Height", "Style": ["fsBold", ...], "Color"};
// false when it holds something unknown.
bool applyFont(QWidget *widget, const QJsonValue &font);

} // namespace zorva::ui
