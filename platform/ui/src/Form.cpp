/*
 * Runs a window's life: loading its definition, showing it plainly or modally, asking before it
 * closes and firing OnDestroy once before it goes. initialize() has to follow construction, since
 * it loads the components and sets the flag arrangeAccelerators() waits for. Focus changes end in
 * trackFocus(), which stores the pending edit of the control being left before any exit or enter
 * event runs. Where the form moves the focus itself, m_defocusing keeps KeyRouter from tracking
 * the same move again.
 */
#include "ui/Form.h"

#include "KeyRouter.h"
#include "ui/Accelerators.h"
#include "ui/AlignLayout.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/ToolBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

namespace zorva::ui {

void processMessages()
{
    QCoreApplication::processEvents();
}

Form::Form(QWidget *owner) : QWidget(owner, Qt::Window)
{
    new AlignLayout(this);
    KeyRouter::install();
}

Form::~Form()
{
    Screen::remove(this);
}

// A failure in loading or in OnCreate takes the form off Screen and discards its components before
// the exception goes on to the caller.
void Form::initialize()
{
    try {
        loadDefinition();
        // Set before arrangeAccelerators(), which returns at once while the flag is false.
        m_loaded = true;
        // The filter lets eventFilter() settle the accelerators again when a component is shown or
        // hidden.
        for (QObject *component : components())
            if (component->isWidgetType() && component != this)
                component->installEventFilter(this);
        arrangeAccelerators();
        if (m_formPosition == Position::ScreenCenter || m_formPosition == Position::DesktopCenter)
            centerOnScreen();
        OnCreate(this);
    } catch (...) {
        Screen::remove(this);
        discardComponents();
        throw;
    }
}

// Climbs from the widget itself and stops at the first window, so a control inside a dialog that
// is not a Form gives null even when a form owns that dialog.
Form *Form::formOf(const QWidget *widget)
{
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget()) {
        if (auto *form = dynamic_cast<Form *>(w))
            return form;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

void Form::centerOnScreen()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an area of 1920x1040 at the origin and a form of 800x600, the centres are (959, 519)
        // and (399, 299), so the form moves to (560, 220).
        move(area.center() - rect().center());
    }
}

void Form::Show()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Tells showEvent() that OnShow is run here, so that it does not fire a second time.
    const QScopedValueRollback guarda(m_inShow, true);
    OnShow(this);
    // Done once, and after OnShow, so captions set by that handler are measured too.
    if (!m_fitted) {
        m_fitted = true;
        fitCaptions();
    }
    // A maximized window narrower than its controls would cut them: on a
    // small screen it opens at its own size instead.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const bool maximizar = m_maximized || windowState().testFlag(Qt::WindowMaximized);
    if (maximizar && (!screen || screen->availableGeometry().width() >= minimumWidth())) {
        showMaximized();
    } else {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        show();
    }
    focusDesignedControl();
}

void Form::Hide()
{
    hide();
}

void Form::focusDesignedControl()
{
    if (m_activeControl && Control::canFocus(m_activeControl))
        m_activeControl->setFocus();
}

int Form::ShowModal()
{
    // A second modal run would overwrite m_modalLoop and leave the outer loop without its quit().
    if (isModal())
        throw std::logic_error("Janela já está em uso modal");
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    // Runs on return and on exception alike, so m_modalLoop never outlives the local loop it
    // points to.
    struct Leave {
        Form *form;
        ~Leave()
        {
            form->m_modalLoop = nullptr;
            form->setWindowModality(Qt::NonModal);
        }
    } leave{this};
    CloseAction action = CloseAction::Hide;
    try {
        Show();
    } catch (...) {
        hide();
        throw;
    }
    activateWindow();
    raise();
    for (;;) {
        // A result set during Show() is picked up here: quit() on a loop that is not yet running
        // has no effect, so exec() would wait on.
        if (m_modalResult == mrNone)
            loop.exec();
        if (m_modalResult == mrNone)
            continue;
        // The platform's CloseModal: the window may refuse, and a failure
        // keeps it open and goes to the exception handler.
        try {
            // Starting from None lets a refusal by OnCloseQuery share the path of OnClose
            // answering None: the result is cleared and the loop waits again.
            action = CloseAction::None;
            bool canClose = true;
            OnCloseQuery(this, canClose);
            if (canClose) {
                action = CloseAction::Hide;
                OnClose(this, action);
            }
            if (action == CloseAction::None)
                m_modalResult = mrNone;
        } catch (...) {
            m_modalResult = mrNone;
            handleException(this, std::current_exception());
        }
        if (m_modalResult != mrNone)
            break;
    }
    // Any action but None ends here, so Minimize hides a modal window too.
    hide();
    const int result = m_modalResult;
    // Release() only schedules the deletion, so the form still exists while this method returns.
    if (action == CloseAction::Free)
        Release();
    return result;
}

// Setting mrNone, or any result outside ShowModal(), just stores the value; otherwise the modal
// loop is woken to judge the close.
void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_modalLoop)
        m_modalLoop->quit();
}

// In a modal window this only records mrCancel: the close events run in ShowModal()'s loop, not
// here, so they are not asked twice.
void Form::Close()
{
    if (isModal()) {
        setModalResult(mrCancel);
        return;
    }
    bool canClose = true;
    OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    CloseAction action = CloseAction::Hide;
    OnClose(this, action);
    switch (action) {
    case CloseAction::None: break;
    case CloseAction::Hide: hide(); break;
    case CloseAction::Minimize: showMinimized(); break;
    case CloseAction::Free: Release(); break;
    }
}

// Deletion waits for the event loop, so a handler of this form may call it; event() then fires
// OnDestroy.
void Form::Release()
{
    deleteLater();
}

// OnDestroy fires before the delete, because in the destructor the derived parts are already gone.
void Form::Free()
{
    fireDestroy();
    delete this;
}

// Reached from Free(), from a deferred delete and from an owning form; the flag makes the first
// call the only one that counts.
void Form::fireDestroy()
{
    if (m_destroyFired)
        return;
    m_destroyFired = true;
    // Windows this one owns go first, while everything is still whole.
    for (QObject *child : children())
        if (auto *owned = dynamic_cast<Form *>(child))
            owned->fireDestroy();
    OnDestroy.dispatch(this, this);
    Screen::remove(this);
}

QWidget *Form::activeControl() const
{
    if (QWidget *w = focusWidget(); w && w != this)
        return w;
    return m_activeControl;
}

// Before the form is visible the control is only remembered, and focusDesignedControl() applies it
// on showing.
void Form::setActiveControl(QWidget *control)
{
    m_activeControl = control;
    if (control && isVisible() && Control::canFocus(control))
        control->setFocus();
}

void Form::selectNext(bool forward)
{
    QWidget::focusNextPrevChild(forward);
    // Headless or inactive windows get no focus-change notice; keep the
    // controls' exit and enter events in step all the same.
    if (QWidget *now = focusWidget(); now && now != m_lastFocus)
        trackFocus(m_lastFocus, now);
}

// Unlike an ordinary focus change, a refused edit throws from here to the caller, with the focus
// already back on the control.
void Form::defocusControl()
{
    QWidget *current = focusWidget();
    if (!current || current == this)
        return;
    const QScopedValueRollback guarda(m_defocusing, true);
    setFocus(Qt::OtherFocusReason);
    // Run the exit path here, so that a refused edit reaches the caller.
    trackFocus(current, this);
}

// The first refusal ends the loop by its exception, so controls after it keep their edits pending.
void Form::storePendingEdits()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        if (Control *c = asControl(w))
            storeOrGoBack(c, w);
    }
}

void Form::storeOrGoBack(Control *c, QWidget *control)
{
    // A refused text keeps its control: the focus returns to it with the text
    // selected, to be corrected or undone (Esc).
    try {
        c->storePendingEdit();
    } catch (...) {
        backToRefused(control);
        throw;
    }
}

void Form::backToRefused(QWidget *control)
{
    // The focus goes back quietly: the control was never left, so neither
    // its exit nor the next control's enter runs.
    if (!control || !Control::canFocus(control))
        return;
    const QScopedValueRollback guarda(m_defocusing, true);
    control->setFocus(Qt::OtherFocusReason);
    // trackFocus() has already recorded the next control, so the record is set back to match the
    // real focus.
    m_lastFocus = control;
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
}

void Form::arrangeAccelerators()
{
    if (!m_loaded)
        return;
    // A label's claim ranks by the place of its control in tab order.
    QHash<const QWidget *, int> place;
    int position = 0;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        place.insert(w, position++);
    // A control missing from the focus chain takes the place of its focus proxy; with neither, or
    // with no control, it ranks last.
    auto placeOf = [&place](const QWidget *w) {
        const int none = std::numeric_limits<int>::max();
        return w ? place.value(w, w->focusProxy() ? place.value(w->focusProxy(), none) : none) : none;
    };
    QList<AcceleratorClaim> claims;
    QList<Label *> labels;
    for (QObject *component : components()) {
        auto *w = qobject_cast<QWidget *>(component);
        if (!w || w == this)
            continue;
        if (auto *label = dynamic_cast<Label *>(w)) {
            // Every label is listed even when it makes no claim, so that the last loop switches
            // off those that hold no letter.
            labels.append(label);
            if (label->buddy() && label->isVisibleTo(this))
                claims.append({label->objectName(), acceleratorOf(label->caption()), false, placeOf(label->buddy())});
        } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isVisibleTo(this)) {
            claims.append({button->objectName(), acceleratorOf(button->text()), true, placeOf(button)});
        }
    }
    QSet<QString> held;
    for (const AcceleratorClaim &c : settleAccelerators(claims))
        held.insert(c.name);
    for (Label *label : std::as_const(labels))
        label->setAcceleratorActive(held.contains(label->objectName()));
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        arrangeAccelerators();
    return QWidget::eventFilter(watched, event);
}

// A refused edit throws before OnExit, and so the next control's OnEnter does not run either.
void Form::trackFocus(QWidget *from, QWidget *to)
{
    m_lastFocus = to;
    if (from && from != this) {
        if (Control *c = asControl(from)) {
            storeOrGoBack(c, from);
            c->OnExit(from);
        }
    }
    if (to && to != this)
        if (Control *c = asControl(to))
            c->OnEnter(to);
}

void Form::closeEvent(QCloseEvent *event)
{
    // Ignored so that Qt does not hide the window itself: Close() decides, and its exceptions stay
    // out of Qt's event code.
    event->ignore();
    runGuarded(this, [this] { Close(); });
}

void Form::fitCaptions()
{
    // Designed sizes come from another platform's fonts: a caption control
    // placed by position grows to its text, and the window to its controls.
    int right = 0;
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(this))
            continue;
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLabel *>(w))
            continue;
        // Aligned controls and those in a tool bar keep their width, yet still count towards the
        // right edge below.
        const bool placed = AlignLayout::align(w) == Align::None && !dynamic_cast<ToolBar *>(w->parentWidget());
        if (placed && w->width() < w->sizeHint().width())
            w->resize(w->sizeHint().width(), w->height());
        right = std::max(right, w->mapTo(this, QPoint(w->width(), 0)).x());
    }
    constexpr int margin = 8;
    // A button at x 300 whose text needs 92 pixels ends at 392, so the window must be at least 400
    // wide.
    if (right > 0)
        setMinimumWidth(std::max(minimumWidth(), right + margin));
    if (width() < minimumWidth())
        resize(minimumWidth(), height());
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Covers showing by other ways than Show(); spontaneous events come from the window system,
    // such as restoring a minimized window.
    if (!m_inShow && !event->spontaneous()) {
        OnShow.dispatch(this, this);
        focusDesignedControl();
    }
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        OnHide.dispatch(this, this);
}

bool Form::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        OnActivate.dispatch(this, this);
        break;
    case QEvent::DeferredDelete:
        // Must come before QWidget::event(), which deletes the form on this event.
        fireDestroy();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace zorva::ui
