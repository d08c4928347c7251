/*
 * A single application-wide filter sees key presses before their receiver and offers them to menu
 * shortcuts and form and control handlers in turn. Returning true ends the key's journey; false
 * lets Qt deliver it. The same object passes focus changes within one form to that form's
 * trackFocus().
 */
#include "KeyRouter.h"

#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/MenuItem.h"
#include "ui/PopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace zorva::ui {

KeyRouter::KeyRouter(QObject *parent) : QObject(parent)
{
}

void KeyRouter::install()
{
    // The router is a child of the application and dies with it; the QPointer then reads null, so
    // a later application gets a new one. With no application yet, nothing is installed and a
    // later call tries again.
    static QPointer<KeyRouter> router;
    if (router || !qApp)
        return;
    router = new KeyRouter(qApp);
    qApp->installEventFilter(router);
    connect(qApp, &QApplication::focusChanged, router, [](QWidget *old, QWidget *now) {
        Form *form = Form::formOf(now);
        // Both controls must be in the same form: moving to another window runs no exit or enter.
        if (form && form == Form::formOf(old) && !form->m_defocusing)
            runGuarded(form, [&] { form->trackFocus(old, now); });
    });
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    Form *form = Form::formOf(widget);
    if (!form)
        return false;
    // Only at the key's first receiver, the focused control; the key then
    // travels up to the parents, which must not route it again.
    QWidget *first = form->focusWidget() ? form->focusWidget() : form;
    if (widget != first)
        return false;
    return route(form, widget, static_cast<QKeyEvent *>(event));
}

bool KeyRouter::route(Form *form, QWidget *target, QKeyEvent *event)
{
    // A handler may delete the form or the control, so both are checked again after the handlers
    // run.
    QPointer<Form> alive(form);
    QPointer<QWidget> control(target);
    const ShortCut shortCut = shortCutOf(*event);

    // 0. A key the control takes itself goes to it alone.
    if (Control *c = asControl(target); c && c != form && !shortCut.isEmpty() && c->wantsKey(shortCut.key, shortCut.modifiers))
        return false;

    // 1. Pop-up-menu shortcuts, from the control up to the window.
    if (!shortCut.isEmpty()) {
        // The window itself is still searched; the climb ends after it and does not go on to its
        // owner.
        for (QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            Control *c = asControl(w);
            PopupMenu *menu = c ? c->popupMenu() : nullptr;
            if (MenuItem *item = menu ? menu->findShortCut(shortCut) : nullptr) {
                runGuarded(item, [item] { item->click(); });
                return true;
            }
        }
    }

    // 2. Key down: the window's preview, then the control.
    int key = shortCut.key;
    if (key) {
        if (form->keyPreview() && form->OnKeyDown) {
            form->OnKeyDown.dispatch(form, form, key, shortCut.modifiers);
            if (!alive || key == 0)
                return true;
        }
        if (Control *c = control ? asControl(control) : nullptr; c && c != form && c->OnKeyDown) {
            c->OnKeyDown.dispatch(control, control, key, shortCut.modifiers);
            if (!alive || key == 0)
                return true;
        }
    }

    // 3. The typed character: the window's preview, then the control.
    QChar ch;
    // Tested on the original key, so both Enter keys give character 13 whatever text the event
    // carries.
    if (shortCut.key == VK_RETURN)
        ch = QChar(13);
    else if (!event->text().isEmpty())
        ch = event->text().at(0);
    if (!ch.isNull()) {
        if (alive && form->keyPreview() && form->OnKeyPress) {
            form->OnKeyPress.dispatch(form, form, ch);
            if (!alive || ch.isNull())
                return true;
        }
        if (Control *c = control ? asControl(control) : nullptr; c && c != form && c->OnKeyPress) {
            c->OnKeyPress.dispatch(control, control, ch);
            if (!alive || ch.isNull())
                return true;
        }
    }
    // If a handler deleted the control, the key counts as taken, since there is no receiver left
    // for it.
    return !control;
}

} // namespace zorva::ui
