#pragma once

#include "ui/ComponentOwner.h"
#include "ui/Control.h"
#include "ui/Event.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QEventLoop;

namespace zorva::ui {

class PopupMenu;

// Modal results, with the platform's numbers.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The window base: a top-level widget built from its class's stored
// definition, with the platform's close protocol, its own modal loop, key
// preview and pop-up-menu shortcuts routed by the window (not QShortcut).
//
// Create windows with Form::create<T>(owner): it constructs the class, loads
// the definition, binds handlers and fields, and runs OnCreate. Free them
// with Release() (deferred) or Free() (now), so that OnDestroy runs while
// the object is whole.
class Form : public QWidget, public ComponentOwner, public Control {
public:
    explicit Form(QWidget *owner = nullptr);
    ~Form() override;

    template <class T, class... Args>
    static T *create(QWidget *owner = nullptr, Args &&...args)
    {
        T *form = new T(owner, std::forward<Args>(args)...);
        try {
            form->initialize();
        } catch (...) {
            delete form; // never created: no OnDestroy
            throw;
        }
        return form;
    }

    QObject *ownerObject() override { return this; }

    // Close protocol: OnCloseQuery (may refuse), then OnClose with an action
    // (default Hide; Free releases the window; None keeps it open). On a
    // modal window Close sets the modal result Cancel, which ends the loop.
    void Close();
    // Shows the window modally in its own event loop and returns the modal
    // result that ended it.
    int ShowModal();
    void Show();
    void Hide();
    bool isModal() const { return m_modalLoop != nullptr; }
    int modalResult() const { return m_modalResult; }
    // A non-zero result on a modal window closes it (close protocol).
    void setModalResult(int result);
    // Deferred delete: OnDestroy and deletion when control returns to the
    // event loop. Free does both now.
    void Release();
    void Free();

    QWidget *activeControl() const;
    void setActiveControl(QWidget *control);
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // The platform's next-dialog-control: focus to the next (or previous)
    // control in tab order, wrapping round at the ends.
    void selectNext(bool forward = true);
    // Takes the focus away from every control, so that a data control
    // stores its pending edit (its OnExit runs).
    void defocusControl();
    // Settles which controls answer Alt+letter (see settleAccelerators): a
    // label that loses its letter shows it plain and takes no key. Runs
    // once the window is loaded, and again when a caption changes or a
    // control is shown or hidden.
    void arrangeAccelerators();
    // Stores the pending edit of every control of the window (a text that an
    // earlier focus change could not store included); the first refusal is
    // raised, and the refused text stays in its control, which gets the
    // focus with the text selected (as when leaving it is refused).
    void storePendingEdits();

    enum class Position { Designed, ScreenCenter, DesktopCenter };
    void setPosition(Position position) { m_formPosition = position; }
    // Shown maximized (the stored window state).
    void setMaximized(bool on) { m_maximized = on; }
    QString storedClassName() const override { return QStringLiteral("TForm"); }

    // The window that holds `widget`, or null.
    static Form *formOf(const QWidget *widget);

    NotifyEvent OnCreate;
    NotifyEvent OnDestroy;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    NotifyEvent OnActivate;
    CloseEvent OnClose;
    CloseQueryEvent OnCloseQuery;

protected:
    void initialize();
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool runCloseProtocol(CloseAction defaultAction, CloseAction *action);
    void fireDestroy();
    void trackFocus(QWidget *from, QWidget *to);
    // Stores the control's pending edit; a refused one takes the focus back
    // to it and raises.
    void storeOrGoBack(Control *c, QWidget *control);
    void backToRefused(QWidget *control);
    void centerOnScreen();
    void focusDesignedControl();
    void fitCaptions();

    friend class KeyRouter;
    QEventLoop *m_modalLoop = nullptr;
    int m_modalResult = mrNone;
    bool m_keyPreview = false;
    bool m_inShow = false;
    bool m_destroyFired = false;
    bool m_defocusing = false;
    bool m_maximized = false;
    bool m_fitted = false;
    bool m_loaded = false;
    Position m_formPosition = Position::Designed;
    QPointer<QWidget> m_activeControl;
    QPointer<QWidget> m_lastFocus;
};

// Frees a window through Form::Free (for std::unique_ptr).
struct FormDeleter {
    void operator()(Form *form) const
    {
        if (form)
            form->Free();
    }
};
template <class T>
using FormPtr = std::unique_ptr<T, FormDeleter>;

// Runs the events waiting in the queue (the platform's ProcessMessages).
void processMessages();

} // namespace zorva::ui
