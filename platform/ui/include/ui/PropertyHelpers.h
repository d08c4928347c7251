#pragma once

#include "ui/ComponentRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <utility>

// Helpers for layers that register component classes.
namespace zorva::ui::props {

bool toBool(const QJsonValue &value, LoadContext &context);
int toInt(const QJsonValue &value, LoadContext &context);
QString toText(const QJsonValue &value, LoadContext &context);
// A list of texts (an array; a single text is a one-line list).
QStringList toLines(const QJsonValue &value, LoadContext &context);

// A stored enumeration name ("alTop") mapped to a value.
template <class E>
E toEnum(const QJsonValue &value, std::initializer_list<std::pair<const char *, E>> names, LoadContext &context)
{
    const QString text = value.toString();
    for (const auto &[name, e] : names)
        if (text == QLatin1String(name))
            return e;
    context.fail(QStringLiteral("valor \"%1\" inválido").arg(text));
}

// A setter for components of class W.
template <class W, class F>
ComponentClass::PropertySetter on(F function)
{
    return [function](QObject *object, const QJsonValue &value, LoadContext &context) {
        W *typed = dynamic_cast<W *>(object);
        if (!typed)
            context.fail(QStringLiteral("componente de classe inesperada"));
        function(typed, value, context);
    };
}

// The parent of a visual component, which must be a widget.
QWidget *parentWidgetOf(QObject *parent, LoadContext &context);

// Creates a visual component of class W (constructed with its parent widget).
template <class W>
ComponentClass::Creator widgetCreator()
{
    return [](LoadContext &context, QObject *parent) -> QObject * { return new W(parentWidgetOf(parent, context)); };
}

// A class with a name, a creator and a registered base class.
ComponentClass componentClass(const char *name, ComponentClass::Creator create, const char *base = "");

// An entry of a list property (columns, parameters, fields) whose keys must
// all be among `allowed`; returns it as an object.
QJsonObject entryOf(const QJsonValue &value, std::initializer_list<const char *> allowed, LoadContext &context);

// A stored property that has no effect here (design-time settings).
ComponentClass::PropertySetter ignored();

// The settings every visual control has (position, size, alignment,
// visibility, colours, font, hint, tab order, pop-up menu, tag) and its
// focus, click and key events; registered as class "TControl".
void addControlProperties(ComponentClass &cls);

// Registers a reference property (resolved after all components exist).
void addReference(ComponentClass &cls, const QString &name, ComponentClass::PropertySetter setter);

} // namespace zorva::ui::props
