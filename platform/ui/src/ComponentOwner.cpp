/*
 * Builds a window's components from its stored definition and binds them to the class that owns
 * them. loadDefinition creates the components, sets their properties in two passes, runs the
 * loaded hooks, connects the events, chains the tab order, fills the class fields, then hands the
 * window to Screen and applies the translation. LoadContext resolves references for the setters
 * and turns failures into LoadError. The component, name and class tables have to agree, so
 * handlers on destroyed take a dying component out of them.
 */
#include "ui/ComponentOwner.h"

#include "ui/ComponentRegistry.h"
#include "ui/Definition.h"
#include "ui/Screen.h"

#include <lang/LangTexts.h>

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace zorva::ui {

namespace {

// A widget without this property counts as position 0.
const char tabOrderProperty[] = "zorvaTabOrder";

// Tab order as the platform keeps it: per container, by TabOrder, with a
// container's controls in its place.
void collectTabOrder(QWidget *container, const QSet<QObject *> &components, QList<QWidget *> &order,
                     bool insideFocusable = false)
{
    QList<QWidget *> children;
    for (QObject *child : container->children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            children.append(w);
    // Stable, so equal positions keep the order of children(): A at 1, then B and C without a
    // position, gives B, C, A.
    std::stable_sort(children.begin(), children.end(), [](QWidget *a, QWidget *b) {
        return a->property(tabOrderProperty).toInt() < b->property(tabOrderProperty).toInt();
    });
    for (QWidget *w : children) {
        // isHidden() and not isVisible(), because in a window not yet shown no control is visible.
        const bool focusable = (w->focusPolicy() & Qt::TabFocus) && !w->isHidden();
        if (!components.contains(w)) {
            // Internal widgets: the table of a grid view takes the focus for
            // its component; a focusable control's own parts do not.
            if (focusable && !insideFocusable)
                order.append(w);
            collectTabOrder(w, components, order, insideFocusable || focusable);
            continue;
        }
        if (focusable)
            order.append(w);
        // A component starts afresh: whether its inner widgets join the order depends on its own
        // focusability, not on what encloses it.
        collectTabOrder(w, components, order, focusable);
    }
}

} // namespace

// A dotted reference goes to Screen; a plain one means the window itself or one of its components,
// ignoring case. The result is not null, because fail throws.
QObject *LoadContext::resolve(const QString &reference) const
{
    if (reference.contains(QLatin1Char('.'))) {
        if (QObject *object = Screen::resolve(reference))
            return object;
        fail(QStringLiteral("referência %1 não encontrada (a janela precisa estar carregada)").arg(reference));
    }
    if (reference.compare(m_owner.instanceName(), Qt::CaseInsensitive) == 0)
        return m_owner.ownerObject();
    if (QObject *object = m_owner.findComponent(reference))
        return object;
    fail(QStringLiteral("componente %1 não encontrado").arg(reference));
}

// Component Grid of window Main in class TMain gives "TMain (Main.Grid): message"; with no
// component set, the middle part is just Main.
void LoadContext::fail(const QString &message) const
{
    const QString where = m_component.isEmpty() ? m_owner.instanceName() : m_owner.instanceName() + QLatin1Char('.') + m_component;
    throw LoadError(QStringLiteral("%1 (%2): %3").arg(m_owner.ownerClass().className(), where, message));
}

// The destroyed handlers capture this object and edit its tables, so they must go before the
// tables do.
ComponentOwner::~ComponentOwner()
{
    // The window's widgets outlive this part of it.
    for (const auto &c : std::as_const(m_watch))
        QObject::disconnect(c);
}

// Keys are stored in lower case; an unknown name gives null.
QObject *ComponentOwner::findComponent(const QString &name) const
{
    return m_byName.value(name.toLower());
}

QString ComponentOwner::componentClassName(const QObject *component) const
{
    return m_classOf.value(component);
}

// Reverse creation order deletes children before their parents, so a parent's destructor does not
// free an object that is still in the list.
void ComponentOwner::discardComponents()
{
    for (auto it = m_components.rbegin(); it != m_components.rend(); ++it)
        if (*it != ownerObject())
            delete *it;
    m_components.clear();
    m_byName.clear();
    m_classOf.clear();
}

void ComponentOwner::loadDefinition()
{
    const Definition def = DefinitionStore::load(ownerClass().className());
    QObject *self = ownerObject();
    m_instanceName = def.instanceName;
    self->setObjectName(def.instanceName);
    m_classOf.insert(self, storedClassName());
    LoadContext context(*this);

    // 1. Components, parents first.
    for (const ComponentDefinition &cd : def.components) {
        context.setComponentName(cd.name);
        const ComponentClass *cls = ComponentRegistry::find(cd.className);
        // A class registered without create can serve as a base but cannot be placed in a
        // definition.
        if (!cls || !cls->create)
            context.fail(QStringLiteral("classe %1 desconhecida").arg(cd.className));
        if (m_byName.contains(cd.name.toLower()))
            context.fail(QStringLiteral("nome repetido"));
        QObject *parent = self;
        if (!cd.parent.isEmpty()) {
            parent = findComponent(cd.parent);
            if (!parent)
                context.fail(QStringLiteral("componente pai %1 não existe antes dele").arg(cd.parent));
        }
        QObject *object = cls->create(context, parent);
        object->setObjectName(cd.name);
        m_components.append(object);
        m_byName.insert(cd.name.toLower(), object);
        m_classOf.insert(object, cd.className);
        if (auto *w = qobject_cast<QWidget *>(object)) {
            // create may have put the widget elsewhere or into the layout already, so this adds
            // just a direct child that the layout does not hold yet.
            auto *parentWidget = qobject_cast<QWidget *>(parent);
            if (parentWidget && w->parentWidget() == parentWidget && parentWidget->layout()
                && parentWidget->layout()->indexOf(w) < 0)
                parentWidget->layout()->addWidget(w);
        }
        if (auto *texts = dynamic_cast<lang::LangTexts *>(object))
            m_translation = texts;
    }

    // 2. Properties: plain values first, then references (every component
    // exists by then), then events.
    struct Target {
        QObject *object;
        QString className;
        QString name;
        const QJsonObject *properties;
    };
    // The window gets an empty name here, so its errors show the instance name alone.
    QList<Target> targets{{self, storedClassName(), QString(), &def.properties}};
    for (const ComponentDefinition &cd : def.components)
        targets.append({findComponent(cd.name), cd.className, cd.name, &cd.properties});
    static const QSet<QString> fileKeys{QStringLiteral("class"), QStringLiteral("name"), QStringLiteral("inherits")};

    QList<std::function<void()>> events;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Target &t : targets) {
            context.setComponentName(t.name);
            for (auto it = t.properties->begin(); it != t.properties->end(); ++it) {
                if (t.object == self && fileKeys.contains(it.key()))
                    continue;
                bool isReference = false;
                bool isLate = false;
                if (const auto *setter = ComponentRegistry::findProperty(t.className, it.key(), &isReference, &isLate)) {
                    // QJsonObject iterates its keys in sorted order, not file order, so a property
                    // that depends on others has to be marked late to run in the second pass.
                    if ((isReference || isLate) == (pass == 1))
                        (*setter)(t.object, it.value(), context);
                    continue;
                }
                const auto *binder = ComponentRegistry::findEvent(t.className, it.key());
                if (!binder)
                    context.fail(QStringLiteral("propriedade %1 desconhecida para %2").arg(it.key(), t.className));
                // The first pass has collected the events; collecting again would bind each
                // handler twice.
                if (pass == 1)
                    continue;
                const QString handlerName = it.value().toString();
                // An empty name leaves the event unbound, which lets a derived definition drop an
                // inherited handler.
                if (handlerName.isEmpty())
                    continue;
                const HandlerEntry *entry = ownerClass().findHandler(handlerName);
                if (!entry)
                    context.fail(QStringLiteral("manipulador %1 não existe na classe").arg(handlerName));
                // Bound after every property is set: loading fires no event.
                events.append([&context, binder, entry, t, handlerName, event = it.key(), this] {
                    context.setComponentName(t.name);
                    if (!(*binder)(t.object, *entry, *this))
                        context.fail(QStringLiteral("manipulador %1 não serve para o evento %2").arg(handlerName, event));
                });
            }
        }
    }
    // The hooks run with the properties set but before this definition's handlers are bound.
    for (const Target &t : std::as_const(targets)) {
        context.setComponentName(t.name);
        ComponentRegistry::runLoaded(t.className, t.object, context);
    }
    for (const auto &bind : std::as_const(events))
        bind();
    context.setComponentName(QString());

    // 3. Tab order.
    if (auto *window = qobject_cast<QWidget *>(self)) {
        const QSet<QObject *> set(m_components.begin(), m_components.end());
        QList<QWidget *> order;
        collectTabOrder(window, set, order);
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }

    // 4. Fields of the class.
    for (const auto &[name, binder] : ownerClass().fields()) {
        // A field named like the window's instance binds to the window itself. Each field needs a
        // component, while a component may go without a field.
        QObject *object = name.compare(m_instanceName, Qt::CaseInsensitive) == 0 ? self : findComponent(name);
        if (!object)
            context.fail(QStringLiteral("o campo %1 não tem componente").arg(name));
        if (!binder(*this, object))
            context.fail(QStringLiteral("o campo %1 não é do tipo do componente (%2)").arg(name, componentClassName(object)));
    }

    for (QObject *object : std::as_const(m_components))
        m_watch << QObject::connect(object, &QObject::destroyed, self, [this, object] {
            // At this point the object is partly destroyed, so its pointer serves as a key and is
            // not dereferenced.
            m_components.removeAll(object);
            m_byName.remove(m_byName.key(object));
            m_classOf.remove(object);
        });

    // Comes after the steps that can fail on the definition, so a load that fails in them does not
    // reach Screen.
    Screen::add(self);

    // 5. The translation: texts of the active language.
    if (m_translation) {
        // Unlike loading, the applier skips unknown components and properties without an error.
        m_translation->setApplier([this](const QString &component, const QString &property, const QString &text) {
            QObject *target = component.isEmpty() || component.compare(QLatin1String("Self"), Qt::CaseInsensitive) == 0
                    || component.compare(m_instanceName, Qt::CaseInsensitive) == 0
                ? ownerObject()
                : findComponent(component);
            if (!target)
                return;
            // The applier is kept and can run after loadDefinition has returned, when its context
            // is gone.
            LoadContext ctx(*this);
            ctx.setComponentName(component);
            if (const auto *setter = ComponentRegistry::findProperty(componentClassName(target), property))
                (*setter)(target, QJsonValue(text), ctx);
        });
        m_translation->applyActive();
    }
}

} // namespace zorva::ui
