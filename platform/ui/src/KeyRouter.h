#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace zorva::ui {

class Form;

// Routes keys typed in a window in the platform's order: the shortcuts of
// the pop-up menus from the focused control up to the window (the first
// enabled item wins and takes the key), then the window's key preview
// (OnKeyDown, OnKeyPress), then the control's own key events, and only
// then the control. Also turns focus changes inside a window into the
// controls' OnExit and OnEnter. Installed once on the application as an
// event filter (the host owns the QApplication).
class KeyRouter : public QObject {
public:
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyRouter(QObject *parent);
    static bool route(Form *form, QWidget *target, QKeyEvent *event);
};

} // namespace zorva::ui
