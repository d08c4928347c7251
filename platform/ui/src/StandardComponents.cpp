/*
 * Builds a table that maps component class names such as TEdit to a creator, property setters and
 * event binders, so that a loader can turn JSON descriptions into Qt objects.
 * registerStandardComponents fills the table group by group. The setters convert JSON values
 * through the helpers in props, which report a value of the wrong type through LoadContext::fail.
 * Classes built with control() name TControl as their base instead of repeating its entries. A
 * property that names another component is also listed in references, and one that must follow its
 * siblings is listed in late.
 */
#include "StandardComponents.h"

#include "ui/Accelerators.h"
#include "ui/AlignLayout.h"
#include "ui/Bevel.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/MenuItem.h"
#include "ui/OpenDialog.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/ProgressBar.h"
#include "ui/PropertyHelpers.h"
#include "ui/RadioButton.h"
#include "ui/SpeedButton.h"
#include "ui/Style.h"
#include "ui/TabSheet.h"
#include "ui/ToolBar.h"
#include "ui/ToolButton.h"

#include <lang/LangDispatcher.h>
#include <lang/LangTexts.h>

#include <QJsonObject>
#include <QPixmap>

#include <algorithm>

namespace zorva::ui {

namespace props {

// Accepts a real JSON boolean and nothing else: the number 1 or the string "true" goes to fail
// instead of being converted.
bool toBool(const QJsonValue &value, LoadContext &context)
{
    if (!value.isBool())
        context.fail(QStringLiteral("esperado true ou false"));
    return value.toBool();
}

// isDouble() is true for a JSON number of either kind, whole or fractional. toInt() then returns 0
// when the number has a fraction or does not fit an int, so 12 reads as 12 but 12.5 reads as 0
// without reaching fail.
int toInt(const QJsonValue &value, LoadContext &context)
{
    if (!value.isDouble())
        context.fail(QStringLiteral("esperado um número"));
    return value.toInt();
}

QString toText(const QJsonValue &value, LoadContext &context)
{
    if (!value.isString())
        context.fail(QStringLiteral("esperado um texto"));
    return value.toString();
}

// A single string counts as a list of one, so "abc" and ["abc"] give the same result. Elements of
// an array are not type-checked: a non-string element becomes an empty string and keeps its place,
// so later indexes do not shift.
QStringList toLines(const QJsonValue &value, LoadContext &context)
{
    if (value.isString())
        return {value.toString()};
    if (!value.isArray())
        context.fail(QStringLiteral("esperada uma lista de textos"));
    QStringList lines;
    for (const QJsonValue &v : value.toArray())
        lines.append(v.toString());
    return lines;
}

// Creators call this before constructing a widget. A null parent and a parent that is not a widget
// both make the cast yield null, so both are reported in the same way.
QWidget *parentWidgetOf(QObject *parent, LoadContext &context)
{
    auto *w = qobject_cast<QWidget *>(parent);
    if (!w)
        context.fail(QStringLiteral("um controle precisa de um controle como pai"));
    return w;
}

// The base is stored as a name and not as a pointer, and nothing here checks that an entry with
// that name exists. A caller must therefore spell it exactly as the base class is registered.
ComponentClass componentClass(const char *name, ComponentClass::Creator create, const char *base)
{
    ComponentClass cls;
    cls.name = QLatin1String(name);
    cls.base = QLatin1String(base);
    cls.create = std::move(create);
    return cls;
}

// Validates one object of a list property. Keys outside the allowed set are reported by name, so
// with {"Text", "Width"} allowed, an entry containing "Txt" fails on "Txt". A missing key is not
// reported here; the caller has to handle its absence.
QJsonObject entryOf(const QJsonValue &value, std::initializer_list<const char *> allowed, LoadContext &context)
{
    if (!value.isObject())
        context.fail(QStringLiteral("esperado um objeto na lista"));
    const QJsonObject entry = value.toObject();
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char *k) { return it.key() == QLatin1String(k); }))
            context.fail(QStringLiteral("chave %1 desconhecida na lista").arg(it.key()));
    return entry;
}

// Registering a name with this setter keeps the property known to its class while leaving its
// value unread. The value is not even type-checked, so a number, a list or a string passes
// equally.
ComponentClass::PropertySetter ignored()
{
    return [](QObject *, const QJsonValue &, LoadContext &) {};
}

// The setter goes into properties like an ordinary one, and the name also goes into references,
// marking its value as the name of another component. Use this for setters that call resolveAs;
// inserting into properties alone would lose the mark.
void addReference(ComponentClass &cls, const QString &name, ComponentClass::PropertySetter setter)
{
    cls.properties.insert(name, std::move(setter));
    cls.references.insert(name);
}

namespace {

// colorFromValue decides which notations count as a color and reports through ok. The message goes
// through QVariant because the value may be a number as well as a string, and
// QJsonValue::toString() would show a number as empty text.
QColor toColor(const QJsonValue &value, LoadContext &context)
{
    bool ok = false;
    const QColor color = colorFromValue(value, &ok);
    if (!ok)
        context.fail(QStringLiteral("cor %1 desconhecida").arg(value.toVariant().toString()));
    return color;
}

// Makes a right click on the widget open the given menu, or restores Qt's default handling when
// the menu is null. It may be called repeatedly with different menus.
void showContextMenu(QWidget *w, PopupMenu *menu)
{
    w->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Drops earlier connections of this signal, whoever made them, before a new one is added.
    // Without this, setting a second menu would leave the first one popping up as well.
    QObject::disconnect(w, &QWidget::customContextMenuRequested, nullptr, nullptr);
    // The menu is the context object and the widget is the sender, so Qt removes the connection
    // when either is destroyed and the captured pointers are not used afterwards. The signal
    // reports a position relative to the widget, while popup() gets it in screen coordinates.
    if (menu)
        QObject::connect(w, &QWidget::customContextMenuRequested, menu,
                         [w, menu](const QPoint &pos) { menu->popup(w->mapToGlobal(pos)); });
}

} // namespace

// Fills in the properties and events that visual controls share. registerStandardComponents stores
// them once under TControl, and the other controls reach them by naming that base.
void addControlProperties(ComponentClass &cls)
{
    auto &p = cls.properties;
    // Each of the four geometry setters changes one value and keeps its partner from the widget's
    // current state, so they can run in either order. Starting at (0, 0), Left 10 moves to (10, 0)
    // and Top 20 then moves to (10, 20).
    p.insert(QStringLiteral("Left"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) { w->move(toInt(v, c), w->y()); }));
    p.insert(QStringLiteral("Top"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) { w->move(w->x(), toInt(v, c)); }));
    p.insert(QStringLiteral("Width"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) { w->resize(toInt(v, c), w->height()); }));
    p.insert(QStringLiteral("Height"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) { w->resize(w->width(), toInt(v, c)); }));
    p.insert(QStringLiteral("Align"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) {
        AlignLayout::setAlign(w, toEnum<Align>(v, {{"alNone", Align::None}, {"alTop", Align::Top}, {"alBottom", Align::Bottom},
                                                   {"alLeft", Align::Left}, {"alRight", Align::Right}, {"alClient", Align::Client}}, c));
    }));
    p.insert(QStringLiteral("Visible"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) { w->setVisible(toBool(v, c)); }));
    p.insert(QStringLiteral("Enabled"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) { w->setEnabled(toBool(v, c)); }));
    p.insert(QStringLiteral("Hint"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) { w->setToolTip(toText(v, c)); }));
    p.insert(QStringLiteral("Color"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) { setControlColor(w, toColor(v, c)); }));
    p.insert(QStringLiteral("Font"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) {
        if (!applyFont(w, v))
            c.fail(QStringLiteral("fonte inválida"));
    }));
    // The number is only stored as a dynamic property on the widget. Turning the stored numbers
    // into a tab chain needs the sibling controls too, so it cannot happen in this setter.
    p.insert(QStringLiteral("TabOrder"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) { w->setProperty("zorvaTabOrder", toInt(v, c)); }));
    p.insert(QStringLiteral("TabStop"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) {
        // False takes the widget out of the Tab sequence but leaves it clickable, by reducing its
        // policy to ClickFocus. A widget with NoFocus, such as SpeedButton, must stay that way,
        // otherwise this would give it focus on a click. True changes nothing and keeps the policy
        // the widget was built with.
        if (!toBool(v, c))
            w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
    }));
    p.insert(QStringLiteral("Tag"), on<Control>([](Control *w, const QJsonValue &v, LoadContext &c) { w->setTag(toInt(v, c)); }));
    // These names are accepted for controls in general, but their values have no effect on the
    // widget.
    for (const char *name : {"ShowHint", "ParentShowHint", "ParentColor", "ParentFont", "Anchors", "Cursor", "Constraints",
                             "DragMode", "ParentBackground", "Ctl3D", "ParentCtl3D", "HelpContext", "BiDiMode"})
        p.insert(QLatin1String(name), ignored());
    addReference(cls, QStringLiteral("PopupMenu"), on<QWidget>([](QWidget *w, const QJsonValue &v, LoadContext &c) {
        auto *menu = c.resolveAs<PopupMenu>(toText(v, c));
        // The menu is recorded on the Control side when the widget has one; a plain Qt widget
        // skips this step and still gets the signal connection below.
        if (Control *control = asControl(w))
            control->setPopupMenu(menu);
        // A Form is left out of the signal connection, so this setter only hands it the menu
        // through setPopupMenu. The form's own PopupMenu entry in registerForm does the same.
        if (!dynamic_cast<Form *>(w))
            showContextMenu(w, menu);
    }));
    cls.events.insert(QStringLiteral("OnClick"), eventBinder(&Control::OnClick));
    cls.events.insert(QStringLiteral("OnDblClick"), eventBinder(&Control::OnDblClick));
    cls.events.insert(QStringLiteral("OnEnter"), eventBinder(&Control::OnEnter));
    cls.events.insert(QStringLiteral("OnExit"), eventBinder(&Control::OnExit));
    cls.events.insert(QStringLiteral("OnKeyDown"), eventBinder(&Control::OnKeyDown));
    cls.events.insert(QStringLiteral("OnKeyPress"), eventBinder(&Control::OnKeyPress));
}

} // namespace props

using namespace props;

namespace {

// Starts a class that inherits the shared control entries. The base text must match the name
// registerStandardComponents gives the entry filled by addControlProperties.
ComponentClass control(const char *name, ComponentClass::Creator create)
{
    return componentClass(name, std::move(create), "TControl");
}

void add(QHash<QString, ComponentClass> &into, ComponentClass cls)
{
    // The key is copied out first so that it does not depend on cls, which is handed over in the
    // same call. QHash::insert replaces an existing value, so registering a name twice keeps the
    // later definition.
    const QString name = cls.name;
    into.insert(name, std::move(cls));
}

// One setter serves several classes because their caption functions share no common interface. It
// tests the object's real type at load time and takes the first match. A type without a branch
// here goes to fail, so a new class with a caption needs either its own branch or its own setter.
ComponentClass::PropertySetter captionSetter()
{
    return [](QObject *o, const QJsonValue &v, LoadContext &c) {
        const QString text = toText(v, c);
        if (auto *b = dynamic_cast<QAbstractButton *>(o)) {
            // Setting the text through QAbstractButton bypasses a class's own setCaption, so the
            // accelerator update has to be made here. SpeedButton::setCaption performs the same
            // two steps.
            b->setText(text);
            acceleratorChanged(b);
        } else if (auto *l = dynamic_cast<Label *>(o))
            l->setCaption(text);
        else if (auto *p = dynamic_cast<Panel *>(o))
            p->setCaption(text);
        else if (auto *g = dynamic_cast<QGroupBox *>(o))
            g->setTitle(text);
        else if (auto *t = dynamic_cast<TabSheet *>(o))
            t->setCaption(text);
        else if (auto *m = dynamic_cast<MenuItem *>(o))
            m->setCaption(text);
        else if (auto *f = dynamic_cast<Form *>(o))
            f->setCaption(text);
        else
            c.fail(QStringLiteral("componente sem título"));
    };
}

// The form entry names no base and sets no creator. Properties it has in common with controls,
// such as Left, Color and Font, are therefore listed again here against Form, and a change to the
// shared set in addControlProperties does not reach forms.
void registerForm(QHash<QString, ComponentClass> &into)
{
    ComponentClass cls;
    cls.name = QStringLiteral("TForm");
    auto &p = cls.properties;
    p.insert(QStringLiteral("Caption"), captionSetter());
    // QWidget::resize() sets the size without the window frame, so ClientWidth and Width do the
    // same thing, as do the two heights. If a description gives both, the one applied last
    // decides: 400 followed by 416 ends at 416.
    p.insert(QStringLiteral("ClientWidth"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) { f->resize(toInt(v, c), f->height()); }));
    p.insert(QStringLiteral("ClientHeight"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) { f->resize(f->width(), toInt(v, c)); }));
    p.insert(QStringLiteral("Width"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) { f->resize(toInt(v, c), f->height()); }));
    p.insert(QStringLiteral("Height"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) { f->resize(f->width(), toInt(v, c)); }));
    p.insert(QStringLiteral("Left"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) { f->move(toInt(v, c), f->y()); }));
    p.insert(QStringLiteral("Top"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) { f->move(f->x(), toInt(v, c)); }));
    p.insert(QStringLiteral("KeyPreview"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) { f->setKeyPreview(toBool(v, c)); }));
    p.insert(QStringLiteral("Color"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) { setControlColor(f, toColor(v, c)); }));
    p.insert(QStringLiteral("Font"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) {
        if (!applyFont(f, v))
            c.fail(QStringLiteral("fonte inválida"));
    }));
    p.insert(QStringLiteral("Tag"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) { f->setTag(toInt(v, c)); }));
    p.insert(QStringLiteral("Position"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) {
        // Several names share one result: poDefault keeps the designed position, while
        // poMainFormCenter and poOwnerFormCenter center on the screen and not on another form.
        f->setPosition(toEnum<Form::Position>(v, {{"poDesigned", Form::Position::Designed}, {"poDefault", Form::Position::Designed},
                                                  {"poScreenCenter", Form::Position::ScreenCenter},
                                                  {"poDesktopCenter", Form::Position::DesktopCenter},
                                                  {"poMainFormCenter", Form::Position::ScreenCenter},
                                                  {"poOwnerFormCenter", Form::Position::ScreenCenter}}, c));
    }));
    p.insert(QStringLiteral("WindowState"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) {
        // The state is reduced to maximized or not, so a form described as wsMinimized opens in
        // its normal size.
        f->setMaximized(toEnum<bool>(v, {{"wsNormal", false}, {"wsMaximized", true}, {"wsMinimized", false}}, c));
    }));
    p.insert(QStringLiteral("BorderStyle"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) {
        // The style is kept as a number so that the tests below can combine cases. 0 removes the
        // frame, while 1 and 3 mark a fixed size. For example, bsDialog gives 3: the frame stays,
        // the fixed-size hint is set and zorvaFixedSize is true. bsSizeable and both tool window
        // styles clear all three.
        const auto style = toEnum<int>(v, {{"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}, {"bsDialog", 3}, {"bsToolWindow", 4}, {"bsSizeToolWin", 5}}, c);
        // In Qt, changing the flags of a window hides it if it is already visible, so this setter
        // and BorderIcons belong before the form is shown.
        f->setWindowFlag(Qt::FramelessWindowHint, style == 0);
        f->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, style == 1 || style == 3);
        // The Qt hint above only affects the border on Windows. The property records the fixed
        // size independently of the platform, for code that has to enforce it.
        f->setProperty("zorvaFixedSize", style == 1 || style == 3);
    }));
    p.insert(QStringLiteral("BorderIcons"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) {
        const QStringList icons = toLines(v, c);
        // CustomizeWindowHint turns off the default title bar controls, so the flags set below
        // decide what appears. The title itself is switched on unconditionally.
        f->setWindowFlag(Qt::CustomizeWindowHint, true);
        f->setWindowFlag(Qt::WindowTitleHint, true);
        // biSystemMenu controls both the window menu and the close button. ["biSystemMenu",
        // "biMinimize"] therefore gives a menu, a close and a minimize button but no maximize
        // button, and an empty list leaves just the title.
        f->setWindowFlag(Qt::WindowSystemMenuHint, icons.contains(QStringLiteral("biSystemMenu")));
        f->setWindowFlag(Qt::WindowCloseButtonHint, icons.contains(QStringLiteral("biSystemMenu")));
        f->setWindowFlag(Qt::WindowMinimizeButtonHint, icons.contains(QStringLiteral("biMinimize")));
        f->setWindowFlag(Qt::WindowMaximizeButtonHint, icons.contains(QStringLiteral("biMaximize")));
    }));
    // Visible is ignored for a form, unlike for a control, so this property does not show the
    // window during loading.
    for (const char *name : {"OldCreateOrder", "PixelsPerInch", "TextHeight", "Scaled", "FormStyle", "Visible",
                             "AutoScroll", "ShowHint", "Icon", "ParentFont", "Ctl3D"})
        p.insert(QLatin1String(name), ignored());
    addReference(cls, QStringLiteral("PopupMenu"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) {
        f->setPopupMenu(c.resolveAs<PopupMenu>(toText(v, c)));
    }));
    // Resolved as a plain QWidget, so the target may be a control of a different class. It is a
    // reference because the named control lives inside the form and is created after it.
    addReference(cls, QStringLiteral("ActiveControl"), on<Form>([](Form *f, const QJsonValue &v, LoadContext &c) {
        f->setActiveControl(c.resolveAs<QWidget>(toText(v, c)));
    }));
    auto &e = cls.events;
    e.insert(QStringLiteral("OnCreate"), eventBinder(&Form::OnCreate));
    e.insert(QStringLiteral("OnDestroy"), eventBinder(&Form::OnDestroy));
    e.insert(QStringLiteral("OnShow"), eventBinder(&Form::OnShow));
    e.insert(QStringLiteral("OnHide"), eventBinder(&Form::OnHide));
    e.insert(QStringLiteral("OnActivate"), eventBinder(&Form::OnActivate));
    e.insert(QStringLiteral("OnClose"), eventBinder(&Form::OnClose));
    e.insert(QStringLiteral("OnCloseQuery"), eventBinder(&Form::OnCloseQuery));
    e.insert(QStringLiteral("OnKeyDown"), eventBinder(&Form::OnKeyDown));
    e.insert(QStringLiteral("OnKeyPress"), eventBinder(&Form::OnKeyPress));
    e.insert(QStringLiteral("OnClick"), eventBinder(&Form::OnClick));
    add(into, std::move(cls));
}

// Each block below starts a class, adds its own entries and moves it into the table. The local
// variable must not be used after add(), so further properties have to be inserted before that
// call.
void registerContainers(QHash<QString, ComponentClass> &into)
{
    ComponentClass panel = control("TPanel", widgetCreator<Panel>());
    panel.properties.insert(QStringLiteral("Caption"), captionSetter());
    panel.properties.insert(QStringLiteral("BevelOuter"), on<Panel>([](Panel *w, const QJsonValue &v, LoadContext &c) {
        // bvSpace has no value of its own in Panel and is treated like bvNone.
        w->setBevelOuter(toEnum<Panel::Bevel>(v, {{"bvNone", Panel::None}, {"bvLowered", Panel::Lowered},
                                                  {"bvRaised", Panel::Raised}, {"bvSpace", Panel::None}}, c));
    }));
    for (const char *name : {"BevelInner", "BevelWidth", "BorderWidth", "BorderStyle", "Alignment", "FullRepaint", "Locked"})
        panel.properties.insert(QLatin1String(name), ignored());
    add(into, std::move(panel));

    ComponentClass bevel = control("TBevel", widgetCreator<Bevel>());
    bevel.properties.insert(QStringLiteral("Shape"), on<Bevel>([](Bevel *w, const QJsonValue &v, LoadContext &c) {
        w->setShape(toEnum<Bevel::Shape>(v, {{"bsBox", Bevel::Box}, {"bsFrame", Bevel::Frame}, {"bsTopLine", Bevel::TopLine},
                                             {"bsBottomLine", Bevel::BottomLine}, {"bsLeftLine", Bevel::LeftLine},
                                             {"bsRightLine", Bevel::RightLine}, {"bsSpacer", Bevel::Spacer}}, c));
    }));
    bevel.properties.insert(QStringLiteral("Style"), ignored());
    add(into, std::move(bevel));

    ComponentClass toolBar = control("TToolBar", widgetCreator<ToolBar>());
    toolBar.properties.insert(QStringLiteral("ButtonWidth"), on<ToolBar>([](ToolBar *w, const QJsonValue &v, LoadContext &c) { w->setButtonWidth(toInt(v, c)); }));
    toolBar.properties.insert(QStringLiteral("ButtonHeight"), on<ToolBar>([](ToolBar *w, const QJsonValue &v, LoadContext &c) { w->setButtonHeight(toInt(v, c)); }));
    for (const char *name : {"Flat", "ShowCaptions", "EdgeBorders", "EdgeInner", "EdgeOuter", "Images", "List", "Wrapable",
                             "AutoSize", "Transparent", "Caption", "Indent"})
        toolBar.properties.insert(QLatin1String(name), ignored());
    add(into, std::move(toolBar));

    ComponentClass group = control("TGroupBox", widgetCreator<GroupBox>());
    group.properties.insert(QStringLiteral("Caption"), captionSetter());
    add(into, std::move(group));

    ComponentClass pages = control("TPageControl", widgetCreator<PageControl>());
    // This has to be a reference: a tab sheet needs its page control as parent, so the page named
    // here cannot exist yet when the page control is created.
    addReference(pages, QStringLiteral("ActivePage"), on<PageControl>([](PageControl *w, const QJsonValue &v, LoadContext &c) {
        w->setActivePage(c.resolveAs<TabSheet>(toText(v, c)));
    }));
    for (const char *name : {"TabPosition", "Style", "MultiLine", "Images"})
        pages.properties.insert(QLatin1String(name), ignored());
    pages.events.insert(QStringLiteral("OnChange"), eventBinder(&PageControl::OnChange));
    add(into, std::move(pages));

    // A tab sheet has its own creator because it must also be added to its page control before it
    // is returned. A null parent or one of another type leaves the cast null and is reported.
    ComponentClass sheet = control("TTabSheet", [](LoadContext &context, QObject *parent) -> QObject * {
        auto *pages = dynamic_cast<PageControl *>(parent);
        if (!pages)
            context.fail(QStringLiteral("uma página precisa de um TPageControl como pai"));
        auto *page = new TabSheet(pages);
        pages->addPage(page);
        return page;
    });
    sheet.properties.insert(QStringLiteral("Caption"), captionSetter());
    sheet.properties.insert(QStringLiteral("TabVisible"), on<TabSheet>([](TabSheet *w, const QJsonValue &v, LoadContext &c) {
        // QTabWidget keeps its pages in an internal stacked widget, so the page's parent is that
        // stack and the tab widget is one level further up. If there is no such grandparent, the
        // property has no effect and its value is not checked.
        if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            tabs->setTabVisible(tabs->indexOf(w), toBool(v, c));
    }));
    sheet.properties.insert(QStringLiteral("ImageIndex"), ignored());
    add(into, std::move(sheet));
}

void registerButtons(QHash<QString, ComponentClass> &into)
{
    ComponentClass speed = control("TSpeedButton", widgetCreator<SpeedButton>());
    speed.properties.insert(QStringLiteral("Caption"), captionSetter());
    speed.properties.insert(QStringLiteral("Flat"), on<SpeedButton>([](SpeedButton *w, const QJsonValue &v, LoadContext &c) { w->setFlat(toBool(v, c)); }));
    speed.properties.insert(QStringLiteral("Glyph"), on<SpeedButton>([](SpeedButton *w, const QJsonValue &v, LoadContext &c) {
        // QIcon takes the text as a file path and reports no error for a file it cannot read, so a
        // wrong path does not reach fail.
        w->setIcon(QIcon(toText(v, c)));
    }));
    for (const char *name : {"NumGlyphs", "Layout", "Margin", "Spacing", "Transparent", "Down", "GroupIndex", "AllowAllUp"})
        speed.properties.insert(QLatin1String(name), ignored());
    add(into, std::move(speed));

    ComponentClass tool = control("TToolButton", widgetCreator<ToolButton>());
    tool.properties.insert(QStringLiteral("Caption"), captionSetter());
    tool.properties.insert(QStringLiteral("Style"), on<ToolButton>([](ToolButton *w, const QJsonValue &v, LoadContext &c) {
        w->setStyle(toEnum<ToolButton::Style>(v, {{"tbsButton", ToolButton::Button}, {"tbsSeparator", ToolButton::Separator},
                                                  {"tbsDivider", ToolButton::Divider}}, c));
    }));
    tool.properties.insert(QStringLiteral("ImageIndex"), ignored());
    add(into, std::move(tool));

    // Both names produce the same Button widget with the same entries. The class is built anew in
    // each pass because add() takes it over.
    for (const char *name : {"TButton", "TBitBtn"}) {
        ComponentClass button = control(name, widgetCreator<Button>());
        button.properties.insert(QStringLiteral("Caption"), captionSetter());
        button.properties.insert(QStringLiteral("ModalResult"), on<Button>([](Button *w, const QJsonValue &v, LoadContext &c) {
            // A number is passed through unchanged, which allows results beyond the named ones; a
            // string is looked up among the five names below. So 7 stays 7, while "mrOk" becomes
            // mrOk.
            w->setModalResult(v.isDouble() ? toInt(v, c)
                                           : toEnum<int>(v, {{"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel},
                                                             {"mrYes", mrYes}, {"mrNo", mrNo}}, c));
        }));
        for (const char *ignoredName : {"Default", "Cancel", "Kind", "Glyph", "NumGlyphs", "Layout", "Margin", "Spacing"})
            button.properties.insert(QLatin1String(ignoredName), ignored());
        add(into, std::move(button));
    }

    ComponentClass check = control("TCheckBox", widgetCreator<CheckBox>());
    check.properties.insert(QStringLiteral("Caption"), captionSetter());
    check.properties.insert(QStringLiteral("Checked"), on<QCheckBox>([](QCheckBox *w, const QJsonValue &v, LoadContext &c) { w->setChecked(toBool(v, c)); }));
    // With State and AllowGrayed ignored, Checked alone decides the loaded state, so no property
    // here can produce a partially checked box.
    for (const char *name : {"State", "Alignment", "AllowGrayed", "WordWrap"})
        check.properties.insert(QLatin1String(name), ignored());
    add(into, std::move(check));

    ComponentClass radio = control("TRadioButton", widgetCreator<RadioButton>());
    radio.properties.insert(QStringLiteral("Caption"), captionSetter());
    radio.properties.insert(QStringLiteral("Checked"), on<QRadioButton>([](QRadioButton *w, const QJsonValue &v, LoadContext &c) { w->setChecked(toBool(v, c)); }));
    radio.properties.insert(QStringLiteral("Alignment"), ignored());
    add(into, std::move(radio));
}

// Covers text input as well as labels, combo boxes, progress bars and images. Several setters cast
// to the Qt base class, such as QLineEdit, because the function they call belongs to it.
void registerEdits(QHash<QString, ComponentClass> &into)
{
    ComponentClass edit = control("TEdit", widgetCreator<Edit>());
    edit.properties.insert(QStringLiteral("Text"), on<QLineEdit>([](QLineEdit *w, const QJsonValue &v, LoadContext &c) { w->setText(toText(v, c)); }));
    edit.properties.insert(QStringLiteral("ReadOnly"), on<QLineEdit>([](QLineEdit *w, const QJsonValue &v, LoadContext &c) { w->setReadOnly(toBool(v, c)); }));
    edit.properties.insert(QStringLiteral("MaxLength"), on<QLineEdit>([](QLineEdit *w, const QJsonValue &v, LoadContext &c) {
        const int n = toInt(v, c);
        // Zero or a negative number means no limit and becomes 32767, the default maximum of
        // QLineEdit. Passing 0 on would prevent typing altogether. So 10 stays 10 and 0 becomes
        // 32767.
        w->setMaxLength(n > 0 ? n : 32767);
    }));
    edit.properties.insert(QStringLiteral("CharCase"), on<Edit>([](Edit *w, const QJsonValue &v, LoadContext &c) {
        w->setUpperCase(toEnum<bool>(v, {{"ecNormal", false}, {"ecUpperCase", true}, {"ecLowerCase", false}}, c));
    }));
    edit.properties.insert(QStringLiteral("PasswordChar"), on<QLineEdit>([](QLineEdit *w, const QJsonValue &v, LoadContext &c) {
        // Only the choice between readable and masked input is taken over. An empty text or "#0"
        // shows the input, and other text, such as "*", masks it with Qt's own symbol and not with
        // the given character.
        w->setEchoMode(toText(v, c).isEmpty() || toText(v, c) == QLatin1String("#0") ? QLineEdit::Normal : QLineEdit::Password);
    }));
    for (const char *name : {"BorderStyle", "AutoSize", "AutoSelect", "HideSelection"})
        edit.properties.insert(QLatin1String(name), ignored());
    edit.events.insert(QStringLiteral("OnChange"), eventBinder(&Edit::OnChange));
    add(into, std::move(edit));

    ComponentClass label = control("TLabel", widgetCreator<Label>());
    label.properties.insert(QStringLiteral("Caption"), captionSetter());
    label.properties.insert(QStringLiteral("Alignment"), on<QLabel>([](QLabel *w, const QJsonValue &v, LoadContext &c) {
        // setAlignment() replaces the horizontal and the vertical part together, so each value
        // also has to carry AlignTop; otherwise the text would lose its place at the top of the
        // label.
        w->setAlignment(toEnum<Qt::Alignment>(v, {{"taLeftJustify", Qt::AlignLeft | Qt::AlignTop},
                                                  {"taCenter", Qt::AlignHCenter | Qt::AlignTop},
                                                  {"taRightJustify", Qt::AlignRight | Qt::AlignTop}}, c));
    }));
    label.properties.insert(QStringLiteral("WordWrap"), on<QLabel>([](QLabel *w, const QJsonValue &v, LoadContext &c) { w->setWordWrap(toBool(v, c)); }));
    for (const char *name : {"Transparent", "Layout", "AutoSize", "ShowAccelChar"})
        label.properties.insert(QLatin1String(name), ignored());
    addReference(label, QStringLiteral("FocusControl"), on<Label>([](Label *w, const QJsonValue &v, LoadContext &c) {
        w->setBuddy(c.resolveAs<QWidget>(toText(v, c)));
        // Setting the same caption again makes Label process it with the buddy in place, so this
        // call has to come after setBuddy.
        w->setCaption(w->caption());
    }));
    add(into, std::move(label));

    for (const char *name : {"TComboBox", "TcxComboBox"}) {
        // Separates the two combo box variants. The flag goes to the ComboBox constructor, makes
        // the box editable from the start and selects the event name. The creator captures it by
        // value because it runs long after this loop has ended.
        const bool pack = QLatin1String(name) == QLatin1String("TcxComboBox");
        ComponentClass combo = control(name, [pack](LoadContext &context, QObject *parent) -> QObject * {
            auto *box = new ComboBox(parentWidgetOf(parent, context), pack);
            box->setEditable(pack);
            return box;
        });
        combo.properties.insert(QStringLiteral("Items"), on<ComboBox>([](ComboBox *w, const QJsonValue &v, LoadContext &c) {
            // Clearing first makes the property replace the list instead of appending to it.
            // QComboBox selects the first item when an empty box is filled, so the index is set
            // back to -1 to leave nothing chosen.
            w->clear();
            w->addItems(toLines(v, c));
            w->setCurrentIndex(-1);
        }));
        combo.properties.insert(QStringLiteral("ItemIndex"), on<ComboBox>([](ComboBox *w, const QJsonValue &v, LoadContext &c) { w->setCurrentIndex(toInt(v, c)); }));
        combo.properties.insert(QStringLiteral("Text"), on<ComboBox>([](ComboBox *w, const QJsonValue &v, LoadContext &c) { w->setText(toText(v, c)); }));
        combo.properties.insert(QStringLiteral("Style"), on<ComboBox>([](ComboBox *w, const QJsonValue &v, LoadContext &c) {
            // Reduces the styles to whether the user may type. This overrides the editable state
            // set by the creator.
            w->setEditable(toEnum<bool>(v, {{"csDropDown", true}, {"csSimple", true}, {"csDropDownList", false},
                                            {"csOwnerDrawFixed", false}, {"csOwnerDrawVariable", false}}, c));
        }));
        combo.properties.insert(QStringLiteral("DropDownCount"), on<ComboBox>([](ComboBox *w, const QJsonValue &v, LoadContext &c) { w->setMaxVisibleItems(toInt(v, c)); }));
        for (const char *ignoredName : {"Sorted", "CharCase", "ItemHeight", "AutoComplete"})
            combo.properties.insert(QLatin1String(ignoredName), ignored());
        // These two must be applied after Items, which resets the selection. With Items A, B, C
        // and ItemIndex 1, the right order selects B; the other way round, filling the list would
        // put the index back to -1.
        combo.late = {QStringLiteral("ItemIndex"), QStringLiteral("Text")};
        // The handler is the same for both variants, but TcxComboBox descriptions give it under
        // the dotted name.
        combo.events.insert(pack ? QStringLiteral("Properties.OnChange") : QStringLiteral("OnChange"), eventBinder(&ComboBox::OnChange));
        add(into, std::move(combo));
    }

    ComponentClass memo = control("TMemo", widgetCreator<Memo>());
    // The lines become one text joined by line feeds: ["a", "b"] gives "a\nb", and an empty list
    // empties the memo. A single string also works, because toLines turns it into a list of one.
    memo.properties.insert(QStringLiteral("Lines"), on<Memo>([](Memo *w, const QJsonValue &v, LoadContext &c) { w->setPlainText(toLines(v, c).join(QLatin1Char('\n'))); }));
    memo.properties.insert(QStringLiteral("ReadOnly"), on<Memo>([](Memo *w, const QJsonValue &v, LoadContext &c) { w->setReadOnly(toBool(v, c)); }));
    memo.properties.insert(QStringLiteral("WordWrap"), on<Memo>([](Memo *w, const QJsonValue &v, LoadContext &c) {
        w->setLineWrapMode(toBool(v, c) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }));
    memo.properties.insert(QStringLiteral("BorderStyle"), on<Memo>([](Memo *w, const QJsonValue &v, LoadContext &c) {
        // Only bsNone acts, by removing the frame. bsSingle is accepted and leaves the frame the
        // memo already has.
        if (toEnum<bool>(v, {{"bsNone", true}, {"bsSingle", false}}, c))
            w->setFrameStyle(QFrame::NoFrame);
    }));
    for (const char *name : {"ScrollBars", "WantReturns", "WantTabs", "MaxLength", "Alignment"})
        memo.properties.insert(QLatin1String(name), ignored());
    memo.events.insert(QStringLiteral("OnChange"), eventBinder(&Memo::OnChange));
    add(into, std::move(memo));

    ComponentClass progress = control("TProgressBar", widgetCreator<ProgressBar>());
    progress.properties.insert(QStringLiteral("Min"), on<QProgressBar>([](QProgressBar *w, const QJsonValue &v, LoadContext &c) { w->setMinimum(toInt(v, c)); }));
    progress.properties.insert(QStringLiteral("Max"), on<QProgressBar>([](QProgressBar *w, const QJsonValue &v, LoadContext &c) { w->setMaximum(toInt(v, c)); }));
    // QProgressBar ignores a value outside its current range, so the range has to be in place
    // first. With a maximum of 100, a Position of 150 has no effect until Max has raised the
    // limit.
    progress.properties.insert(QStringLiteral("Position"), on<QProgressBar>([](QProgressBar *w, const QJsonValue &v, LoadContext &c) { w->setValue(toInt(v, c)); }));
    progress.properties.insert(QStringLiteral("Step"), ignored());
    progress.properties.insert(QStringLiteral("Smooth"), ignored());
    add(into, std::move(progress));

    ComponentClass image = control("TImage", widgetCreator<Image>());
    // An unreadable file gives a null pixmap instead of an error, so the image stays empty and
    // loading continues.
    image.properties.insert(QStringLiteral("Picture"), on<Image>([](Image *w, const QJsonValue &v, LoadContext &c) { w->setPixmap(QPixmap(toText(v, c))); }));
    image.properties.insert(QStringLiteral("Stretch"), on<Image>([](Image *w, const QJsonValue &v, LoadContext &c) { w->setStretch(toBool(v, c)); }));
    image.properties.insert(QStringLiteral("Center"), on<Image>([](Image *w, const QJsonValue &v, LoadContext &c) {
        w->setAlignment(toBool(v, c) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    }));
    image.properties.insert(QStringLiteral("Transparent"), ignored());
    image.properties.insert(QStringLiteral("Proportional"), ignored());
    add(into, std::move(image));
}

// Registers objects that are not controls on the form. They name no base, so the shared TControl
// properties and events do not apply and each class lists what it accepts.
void registerNonVisual(QHash<QString, ComponentClass> &into)
{
    ComponentClass popup;
    popup.name = QStringLiteral("TPopupMenu");
    popup.create = [](LoadContext &context, QObject *) -> QObject * {
        // The menu belongs to the owner object and not to the parent given in the description,
        // which is unused. If the owner is not a widget, the cast gives null and the menu is
        // created without a parent.
        return new PopupMenu(qobject_cast<QWidget *>(context.owner().ownerObject()));
    };
    for (const char *name : {"Alignment", "AutoPopup", "Images", "AutoHotkeys"})
        popup.properties.insert(QLatin1String(name), ignored());
    add(into, std::move(popup));

    ComponentClass item;
    item.name = QStringLiteral("TMenuItem");
    // An item has to be attached to what contains it: directly to a popup menu, or to another
    // item, which is how submenus nest. Another kind of parent is reported.
    item.create = [](LoadContext &context, QObject *parent) -> QObject * {
        auto *menuItem = new MenuItem(parent);
        if (auto *menu = dynamic_cast<PopupMenu *>(parent))
            menu->addItem(menuItem);
        else if (auto *owner = dynamic_cast<MenuItem *>(parent))
            owner->addItem(menuItem);
        else
            context.fail(QStringLiteral("um item de menu precisa de um menu como pai"));
        return menuItem;
    };
    auto &ip = item.properties;
    ip.insert(QStringLiteral("Caption"), captionSetter());
    ip.insert(QStringLiteral("ShortCut"), on<MenuItem>([](MenuItem *m, const QJsonValue &v, LoadContext &c) {
        bool ok = false;
        const ShortCut s = ShortCut::fromText(toText(v, c), &ok);
        // The parser signals bad text through ok, so the result must not be used before this test.
        // The message quotes the text as it was written.
        if (!ok)
            c.fail(QStringLiteral("atalho \"%1\" inválido").arg(v.toString()));
        m->setShortCut(s);
    }));
    ip.insert(QStringLiteral("Enabled"), on<MenuItem>([](MenuItem *m, const QJsonValue &v, LoadContext &c) { m->setEnabled(toBool(v, c)); }));
    ip.insert(QStringLiteral("Visible"), on<MenuItem>([](MenuItem *m, const QJsonValue &v, LoadContext &c) { m->setVisible(toBool(v, c)); }));
    ip.insert(QStringLiteral("Checked"), on<MenuItem>([](MenuItem *m, const QJsonValue &v, LoadContext &c) {
        // A check mark needs a checkable item, so this comes first. It also runs for false, which
        // leaves the item unchecked but checkable.
        m->setCheckable(true);
        m->setChecked(toBool(v, c));
    }));
    // For a menu item the hint becomes the status tip, while controls show theirs as a tooltip.
    ip.insert(QStringLiteral("Hint"), on<MenuItem>([](MenuItem *m, const QJsonValue &v, LoadContext &c) { m->setStatusTip(toText(v, c)); }));
    for (const char *name : {"ImageIndex", "Default", "GroupIndex", "RadioItem"})
        ip.insert(QLatin1String(name), ignored());
    item.events.insert(QStringLiteral("OnClick"), eventBinder(&MenuItem::OnClick));
    add(into, std::move(item));

    ComponentClass open;
    open.name = QStringLiteral("TOpenDialog");
    open.create = [](LoadContext &context, QObject *) -> QObject * { return new OpenDialog(context.owner().ownerObject()); };
    // The filter is stored exactly as written; no conversion to another filter syntax takes place
    // here.
    open.properties.insert(QStringLiteral("Filter"), on<OpenDialog>([](OpenDialog *d, const QJsonValue &v, LoadContext &c) { d->filter = toText(v, c); }));
    open.properties.insert(QStringLiteral("Title"), on<OpenDialog>([](OpenDialog *d, const QJsonValue &v, LoadContext &c) { d->title = toText(v, c); }));
    open.properties.insert(QStringLiteral("InitialDir"), on<OpenDialog>([](OpenDialog *d, const QJsonValue &v, LoadContext &c) { d->initialDir = toText(v, c); }));
    open.properties.insert(QStringLiteral("FileName"), on<OpenDialog>([](OpenDialog *d, const QJsonValue &v, LoadContext &c) { d->fileName = toText(v, c); }));
    for (const char *name : {"DefaultExt", "Options", "FilterIndex"})
        open.properties.insert(QLatin1String(name), ignored());
    add(into, std::move(open));

    // The translation component: per-language texts and named strings.
    ComponentClass lang;
    lang.name = QStringLiteral("TsiLang");
    lang.create = [](LoadContext &context, QObject *) -> QObject * { return new lang::LangTexts(context.owner().ownerObject()); };
    lang.properties.insert(QStringLiteral("Texts"), on<lang::LangTexts>([](lang::LangTexts *t, const QJsonValue &v, LoadContext &c) {
        // A value that is not an object yields an empty one here, so nothing is added and no
        // failure is reported.
        const QJsonObject texts = v.toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const QStringList list = toLines(it.value(), c);
            const QString target = it.key();
            // A key names a component and one of its properties, such as "Button1.Caption", where
            // the dot is found at index 7. The position serves just to prove that a dot exists, -1
            // meaning none; addText receives the whole key.
            const int dot = target.lastIndexOf(QLatin1Char('.'));
            if (dot < 0)
                c.fail(QStringLiteral("texto %1 sem propriedade").arg(target));
            t->addText(target, list);
        }
    }));
    // Unlike in Texts, these keys are free names and need no dot. Each value is again a list of
    // texts, or a single string.
    lang.properties.insert(QStringLiteral("Strings"), on<lang::LangTexts>([](lang::LangTexts *t, const QJsonValue &v, LoadContext &c) {
        const QJsonObject strings = v.toObject();
        for (auto it = strings.begin(); it != strings.end(); ++it)
            t->addString(it.key(), toLines(it.value(), c));
    }));
    lang.properties.insert(QStringLiteral("NumOfLanguages"), ignored());
    lang.properties.insert(QStringLiteral("LangNames"), ignored());
    addReference(lang, QStringLiteral("Dispatcher"), on<lang::LangTexts>([](lang::LangTexts *t, const QJsonValue &v, LoadContext &c) {
        auto *dispatcher = c.resolveAs<lang::LangDispatcher>(toText(v, c));
        t->setDispatcher(dispatcher);
        // The standard dialogs follow the dispatcher too.
        if (!dispatcher->property("zorvaDialogs").toBool()) {
            // Several translation components may share one dispatcher. The flag is kept on the
            // dispatcher itself, so the first of them makes the connection and the others skip it;
            // without it, each language change would call setDialogLanguage once per component. A
            // property that was never set reads as false.
            dispatcher->setProperty("zorvaDialogs", true);
            QObject::connect(dispatcher, &lang::LangDispatcher::languageChanged, dispatcher, &setDialogLanguage);
            // The connection covers later changes only, so the language already active has to be
            // applied once here.
            setDialogLanguage(dispatcher->activeLanguage());
        }
    }));
    add(into, std::move(lang));
}

} // namespace

// Adds the definitions to the given table in place and replaces entries that already have the same
// names. TControl is registered without a creator, since it serves as a base and not as a
// component to build. The groups do not depend on each other's order, because a base is stored by
// name and not looked up during registration.
void registerStandardComponents(QHash<QString, ComponentClass> &into)
{
    ComponentClass base;
    base.name = QStringLiteral("TControl");
    addControlProperties(base);
    add(into, std::move(base));
    registerForm(into);
    registerContainers(into);
    registerButtons(into);
    registerEdits(into);
    registerNonVisual(into);
}

} // namespace zorva::ui
