/*
 * Describes two widget classes, a numeric edit box and a report viewer, to the window loader, so
 * that stored windows can create them by class name. Each description starts from widgetClass,
 * which supplies the names and a factory, and then gains setters that turn JSON values into calls
 * on the widget, plus its event binders. registerFormComponents puts both into the shared registry
 * and has to run before a window that uses them is loaded.
 */
#include "FormComponents.h"

#include "NumEdit.h"
#include "ppViewer.h"

#include <ui/PropertyHelpers.h>

using namespace zorva::ui;
using namespace zorva::ui::props;

namespace {

template <class W>
ComponentClass widgetClass(const char *name, const char *base)
{
    ComponentClass cls;
    cls.name = QLatin1String(name);
    cls.base = QLatin1String(base);
    // The lambda captures nothing, because W is fixed for each instantiation; W only needs a
    // constructor that takes its parent widget.
    cls.create = [](LoadContext &context, QObject *parent) -> QObject * {
        auto *widget = qobject_cast<QWidget *>(parent);
        if (!widget)
            context.fail(QStringLiteral("um controle precisa de um controle como pai"));
        return new W(widget);
    };
    return cls;
}

// A number stored as a JSON string, such as "1.5", is refused rather than converted.
double toDouble(const QJsonValue &value, LoadContext &context)
{
    if (!value.isDouble())
        context.fail(QStringLiteral("número esperado"));
    return value.toDouble();
}

ComponentClass numEditClass()
{
    ComponentClass cls = widgetClass<TNumEdit>("TNumEdit", "TEdit");
    cls.properties.insert(QStringLiteral("Alignment"), on<TNumEdit>([](TNumEdit *w, const QJsonValue &v, LoadContext &c) {
        w->setAlignment(toEnum<Qt::Alignment>(
            v, {{"taLeftJustify", Qt::AlignLeft}, {"taRightJustify", Qt::AlignRight}, {"taCenter", Qt::AlignHCenter}}, c));
    }));
    cls.properties.insert(QStringLiteral("Decimals"), on<TNumEdit>([](TNumEdit *w, const QJsonValue &v, LoadContext &c) {
        w->setDecimals(toInt(v, c));
    }));
    cls.properties.insert(QStringLiteral("ShowSeparator"), on<TNumEdit>([](TNumEdit *w, const QJsonValue &v, LoadContext &c) {
        w->setShowSeparator(toBool(v, c));
    }));
    cls.properties.insert(QStringLiteral("MaxValue"), on<TNumEdit>([](TNumEdit *w, const QJsonValue &v, LoadContext &c) {
        w->setMaxValue(toDouble(v, c));
    }));
    cls.properties.insert(QStringLiteral("MinValue"), on<TNumEdit>([](TNumEdit *w, const QJsonValue &v, LoadContext &c) {
        w->setMinValue(toDouble(v, c));
    }));
    cls.properties.insert(QStringLiteral("Value"), on<TNumEdit>([](TNumEdit *w, const QJsonValue &v, LoadContext &c) {
        w->setValue(toDouble(v, c));
    }));
    cls.events.insert(QStringLiteral("OnOutOfRange"), eventBinder(&TNumEdit::OnOutOfRange));
    return cls;
}

ComponentClass viewerClass()
{
    using Zoom = zorva::report::PreviewWidget::Zoom;
    ComponentClass cls = widgetClass<TppViewer>("TppViewer", "TControl");
    cls.properties.insert(QStringLiteral("DeadSpace"), on<TppViewer>([](TppViewer *w, const QJsonValue &v, LoadContext &c) {
        w->setDeadSpace(toInt(v, c));
    }));
    cls.properties.insert(QStringLiteral("ZoomSetting"), on<TppViewer>([](TppViewer *w, const QJsonValue &v, LoadContext &c) {
        w->setZoom(toEnum<Zoom>(v, {{"zsPageWidth", Zoom::PageWidth}, {"zsWholePage", Zoom::WholePage},
                                    {"zsPercentage", Zoom::Percentage}}, c));
    }));
    cls.properties.insert(QStringLiteral("ZoomPercentage"), on<TppViewer>([](TppViewer *w, const QJsonValue &v, LoadContext &c) {
        // The percentage is kept; the zoom setting decides whether it applies.
        const Zoom zoom = w->zoom();
        // This call by itself switches the viewer to percentage zoom, so the zoom read beforehand
        // is put back. ZoomSetting and ZoomPercentage can then come in either order in the stored
        // window.
        w->setZoomPercentage(toInt(v, c));
        w->setZoom(zoom);
    }));
    // These stored names are accepted but set nothing on the viewer.
    for (const char *name : {"BevelOuter", "PageColor", "Report"})
        cls.properties.insert(QLatin1String(name), ignored());
    cls.events.insert(QStringLiteral("OnPageChange"), eventBinder(&TppViewer::OnPageChange));
    cls.events.insert(QStringLiteral("OnStatusChange"), eventBinder(&TppViewer::OnStatusChange));
    return cls;
}

} // namespace

void registerFormComponents()
{
    // Looking up TNumEdit alone stands for both classes, because they are added together below.
    if (ComponentRegistry::find(QStringLiteral("TNumEdit")))
        return;
    ComponentRegistry::add(numEditClass());
    ComponentRegistry::add(viewerClass());
}
