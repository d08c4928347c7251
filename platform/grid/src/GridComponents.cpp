/*
 * Registers the data and grid classes under their component names so that a loader can build them
 * from JSON definitions. Each ComponentClass joins a creator with property setters, event binders
 * and sometimes a loaded step for work that needs the finished object. References to other
 * components are written as names and resolved through the load context. Bad definitions go to
 * fail, and the code after such a call uses the checked value without testing it again, so fail
 * must not return.
 */
#include "grid/GridComponents.h"

#include "grid/DBEdit.h"
#include "grid/DBGrid.h"
#include "grid/DBLookupComboBox.h"
#include "grid/DBText.h"
#include "grid/DataSource.h"
#include "grid/Grid.h"
#include "grid/GridModel.h"
#include "grid/TableView.h"

#include <data/Query.h>
#include <data/UpdateSql.h>

#include <ui/PropertyHelpers.h>

#include <QJsonArray>
#include <QJsonObject>

namespace zorva::grid {

using namespace ui;
using namespace ui::props;

namespace {

// Several names share one type: ftSmallint and ftLargeint both become Integer, and ftCurrency
// becomes Float, while ftBCD keeps a type of its own.
data::FieldType fieldType(const QJsonValue &value, LoadContext &context)
{
    return toEnum<data::FieldType>(value, {{"ftString", data::FieldType::String}, {"ftWideString", data::FieldType::String},
                                           {"ftInteger", data::FieldType::Integer}, {"ftSmallint", data::FieldType::Integer},
                                           {"ftLargeint", data::FieldType::Integer}, {"ftFloat", data::FieldType::Float},
                                           {"ftCurrency", data::FieldType::Float}, {"ftBCD", data::FieldType::Bcd},
                                           {"ftDate", data::FieldType::Date}, {"ftTime", data::FieldType::Time},
                                           {"ftDateTime", data::FieldType::DateTime}, {"ftBoolean", data::FieldType::Boolean},
                                           {"ftMemo", data::FieldType::Memo}, {"ftBlob", data::FieldType::Blob},
                                           {"ftUnknown", data::FieldType::Unknown}}, context);
}

// The left and right cases add vertical centring explicitly; Qt::AlignCenter already contains it.
Qt::Alignment alignment(const QJsonValue &value, LoadContext &context)
{
    return toEnum<Qt::Alignment>(value, {{"taLeftJustify", Qt::AlignLeft | Qt::AlignVCenter},
                                         {"taCenter", Qt::AlignCenter},
                                         {"taRightJustify", Qt::AlignRight | Qt::AlignVCenter}}, context);
}

// A dataset event bound to a handler taking the dataset; a handler already
// there (the stored field settings) runs first.
ComponentClass::EventBinder datasetEvent(data::DatasetEvent event)
{
    // The handler is held in a std::any, and the pointer form of any_cast gives null on a type
    // mismatch. A handler with another signature, or an object that is not a dataset, therefore
    // makes the binder return false instead of throwing.
    return [event](QObject *object, const HandlerEntry &handler, ComponentOwner &owner) {
        auto *function = std::any_cast<std::function<void(ComponentOwner &, data::Dataset &)>>(&handler.function);
        auto *dataset = dynamic_cast<data::Dataset *>(object);
        if (!function || !dataset)
            return false;
        // The stored closure keeps a bare pointer to the owner, so the owner must stay alive for
        // as long as the dataset can raise this event.
        ComponentOwner *ownerPtr = &owner;
        // The earlier handler is read while the closure is being built, before setHandler replaces
        // it. Binding A and then B to the same event therefore runs A first and B second.
        dataset->setHandler(event, [fn = *function, ownerPtr, previous = dataset->handler(event)](data::Dataset &d) {
            if (previous)
                previous(d);
            fn(*ownerPtr, d);
        });
        return true;
    };
}

void registerData()
{
    // The creator leaves its parent argument unused and hands the query the owner object instead,
    // since a query has no place among the visual controls.
    ComponentClass query = componentClass("TQuery", [](LoadContext &context, QObject *) -> QObject * {
        return new data::Query(context.owner().ownerObject());
    });
    auto &q = query.properties;
    q.insert(QStringLiteral("DatabaseName"), on<data::Query>([](data::Query *d, const QJsonValue &v, LoadContext &c) { d->setDatabaseName(toText(v, c)); }));
    q.insert(QStringLiteral("SQL"), on<data::Query>([](data::Query *d, const QJsonValue &v, LoadContext &c) { d->setSql(toLines(v, c)); }));
    q.insert(QStringLiteral("CachedUpdates"), on<data::Query>([](data::Query *d, const QJsonValue &v, LoadContext &c) { d->setCachedUpdates(toBool(v, c)); }));
    // Parameters are looked up, not created: the name must already be in the query's parameter
    // list. A name that is not found ends in fail, because the lines after it use target directly.
    q.insert(QStringLiteral("Params"), on<data::Query>([](data::Query *d, const QJsonValue &v, LoadContext &c) {
        for (const QJsonValue &p : v.toArray()) {
            const QJsonObject param = entryOf(p, {"Name", "DataType", "ParamType", "Value"}, c);
            data::Param *target = d->params().find(param.value(QStringLiteral("Name")).toString());
            if (!target)
                c.fail(QStringLiteral("parâmetro %1 não está no texto").arg(param.value(QStringLiteral("Name")).toString()));
            if (param.contains(QStringLiteral("DataType")))
                target->setDataType(fieldType(param.value(QStringLiteral("DataType")), c));
            if (param.contains(QStringLiteral("Value")))
                target->setValue(param.value(QStringLiteral("Value")).toVariant());
        }
    }));
    // Works in two stages. The definitions are checked now, while a load context exists to report
    // errors, and are applied by the AfterOpen handler, which has no context and reads the same
    // JSON without further checks.
    q.insert(QStringLiteral("Fields"), on<data::Query>([](data::Query *d, const QJsonValue &v, LoadContext &c) {
        const QJsonArray fields = v.toArray();
        for (const QJsonValue &f : fields) {
            const QJsonObject def = entryOf(f, {"FieldName", "DataType", "Size", "DisplayFormat", "DisplayLabel", "Visible", "ReadOnly"}, c);
            if (def.value(QStringLiteral("FieldName")).toString().isEmpty())
                c.fail(QStringLiteral("campo sem FieldName"));
            // The converted type is dropped; the call serves only to put the name through the
            // conversion at load time, as the handler below does not read DataType.
            if (def.contains(QStringLiteral("DataType")))
                fieldType(def.value(QStringLiteral("DataType")), c);
        }
        // Applied after every opening (the fields exist only then).
        d->setHandler(data::DatasetEvent::AfterOpen, [fields](data::Dataset &ds) {
            for (const QJsonValue &value : fields) {
                const QJsonObject def = value.toObject();
                data::Field *field = ds.findField(def.value(QStringLiteral("FieldName")).toString());
                // A definition whose field the opened dataset does not have is skipped without an
                // error.
                if (!field)
                    continue;
                // Each setting is applied only if its key is present. Without these tests a
                // missing Visible would read as false and hide the field, and a missing
                // DisplayLabel would blank the label.
                if (def.contains(QStringLiteral("DisplayFormat")))
                    field->setDisplayFormat(def.value(QStringLiteral("DisplayFormat")).toString());
                if (def.contains(QStringLiteral("DisplayLabel")))
                    field->setDisplayLabel(def.value(QStringLiteral("DisplayLabel")).toString());
                if (def.contains(QStringLiteral("Visible")))
                    field->setVisible(def.value(QStringLiteral("Visible")).toBool());
                if (def.contains(QStringLiteral("ReadOnly")))
                    field->setReadOnly(def.value(QStringLiteral("ReadOnly")).toBool());
            }
        });
    }));
    // Params needs the parameters that come from the SQL text, so it is marked to be set after the
    // ordinary properties; set earlier, its lookup would fail.
    query.late = {QStringLiteral("Params")};
    for (const char *name : {"RequestLive", "UniDirectional", "ParamCheck", "SessionName"})
        q.insert(QLatin1String(name), ignored());
    addReference(query, QStringLiteral("UpdateObject"), on<data::Query>([](data::Query *d, const QJsonValue &v, LoadContext &c) {
        d->setUpdateObject(c.resolveAs<data::UpdateSql>(toText(v, c)));
    }));
    // Opened once the window is complete.
    query.loaded = [](QObject *object, LoadContext &) {
        // A query defined without Active has no such dynamic property; the invalid variant reads
        // as false and the query stays closed.
        if (object->property("zorvaOpenAtLoad").toBool())
            static_cast<data::Query *>(object)->open();
    };
    q.insert(QStringLiteral("Active"), on<data::Query>([](data::Query *d, const QJsonValue &v, LoadContext &c) {
        // Only the wish to open is noted here. Opening at once could come before SQL, Params or
        // the event handlers are in place, and an AfterOpen handler bound later would miss that
        // opening.
        d->setProperty("zorvaOpenAtLoad", toBool(v, c));
    }));
    const std::pair<const char *, data::DatasetEvent> events[] = {
        {"BeforeOpen", data::DatasetEvent::BeforeOpen}, {"AfterOpen", data::DatasetEvent::AfterOpen},
        {"BeforeClose", data::DatasetEvent::BeforeClose}, {"AfterClose", data::DatasetEvent::AfterClose},
        {"BeforeInsert", data::DatasetEvent::BeforeInsert}, {"AfterInsert", data::DatasetEvent::AfterInsert},
        {"BeforeEdit", data::DatasetEvent::BeforeEdit}, {"AfterEdit", data::DatasetEvent::AfterEdit},
        {"BeforePost", data::DatasetEvent::BeforePost}, {"AfterPost", data::DatasetEvent::AfterPost},
        {"BeforeCancel", data::DatasetEvent::BeforeCancel}, {"AfterCancel", data::DatasetEvent::AfterCancel},
        {"BeforeDelete", data::DatasetEvent::BeforeDelete}, {"AfterDelete", data::DatasetEvent::AfterDelete},
        {"BeforeScroll", data::DatasetEvent::BeforeScroll}, {"AfterScroll", data::DatasetEvent::AfterScroll},
        {"OnNewRecord", data::DatasetEvent::OnNewRecord}};
    // One binder serves the whole table, each copy capturing its own event. For AfterOpen the slot
    // may already hold the field settings from Fields, which then run before the bound handler.
    for (const auto &[name, event] : events)
        query.events.insert(QLatin1String(name), datasetEvent(event));
    // q refers to a member of query, so neither may be used after this move.
    ComponentRegistry::add(std::move(query));

    ComponentClass update = componentClass("TUpdateSQL", [](LoadContext &context, QObject *) -> QObject * {
        return new data::UpdateSql(context.owner().ownerObject());
    });
    update.properties.insert(QStringLiteral("ModifySQL"), on<data::UpdateSql>([](data::UpdateSql *u, const QJsonValue &v, LoadContext &c) { u->setModifySql(toLines(v, c)); }));
    update.properties.insert(QStringLiteral("InsertSQL"), on<data::UpdateSql>([](data::UpdateSql *u, const QJsonValue &v, LoadContext &c) { u->setInsertSql(toLines(v, c)); }));
    update.properties.insert(QStringLiteral("DeleteSQL"), on<data::UpdateSql>([](data::UpdateSql *u, const QJsonValue &v, LoadContext &c) { u->setDeleteSql(toLines(v, c)); }));
    ComponentRegistry::add(std::move(update));

    ComponentClass source = componentClass("TDataSource", [](LoadContext &context, QObject *) -> QObject * {
        return new DataSource(context.owner().ownerObject());
    });
    // setDataSet signals the change, so a FieldLink attached to this source earlier rewires
    // itself. Controls can therefore be linked to the source before or after it gets its dataset.
    addReference(source, QStringLiteral("DataSet"), on<DataSource>([](DataSource *s, const QJsonValue &v, LoadContext &c) {
        s->setDataSet(c.resolveAs<data::Dataset>(toText(v, c)));
    }));
    source.properties.insert(QStringLiteral("AutoEdit"), ignored());
    source.properties.insert(QStringLiteral("Enabled"), ignored());
    ComponentRegistry::add(std::move(source));
}

// DataSource and DataField of a control with a field link.
template <class W>
void addFieldLink(ComponentClass &cls)
{
    // W must offer link(), giving access to its FieldLink. Both setters end in a refresh, and a
    // link lacking either half finds no field, so DataSource and DataField may be set in either
    // order.
    addReference(cls, QStringLiteral("DataSource"), on<W>([](W *w, const QJsonValue &v, LoadContext &c) {
        w->link().setDataSource(c.resolveAs<DataSource>(toText(v, c)));
    }));
    cls.properties.insert(QStringLiteral("DataField"), on<W>([](W *w, const QJsonValue &v, LoadContext &c) { w->link().setFieldName(toText(v, c)); }));
}

void registerDataControls()
{
    ComponentClass edit = componentClass("TDBEdit", widgetCreator<DBEdit>(), "TEdit");
    addFieldLink<DBEdit>(edit);
    ComponentRegistry::add(std::move(edit));

    ComponentClass text = componentClass("TDBText", widgetCreator<DBText>(), "TLabel");
    addFieldLink<DBText>(text);
    ComponentRegistry::add(std::move(text));

    ComponentClass lookup = componentClass("TDBLookupComboBox", widgetCreator<DBLookupComboBox>(), "TControl");
    addFieldLink<DBLookupComboBox>(lookup);
    // The control has two links: DataSource and DataField choose the field that receives the key,
    // while ListSource supplies the records offered in the list. The two may point to different
    // datasets.
    addReference(lookup, QStringLiteral("ListSource"), on<DBLookupComboBox>([](DBLookupComboBox *w, const QJsonValue &v, LoadContext &c) {
        w->listLink().setDataSource(c.resolveAs<DataSource>(toText(v, c)));
    }));
    // KeyField and ListField each refill the list, which stays empty until both names are known,
    // so their order does not matter.
    lookup.properties.insert(QStringLiteral("KeyField"), on<DBLookupComboBox>([](DBLookupComboBox *w, const QJsonValue &v, LoadContext &c) { w->setKeyField(toText(v, c)); }));
    lookup.properties.insert(QStringLiteral("ListField"), on<DBLookupComboBox>([](DBLookupComboBox *w, const QJsonValue &v, LoadContext &c) { w->setListField(toText(v, c)); }));
    lookup.properties.insert(QStringLiteral("DropDownRows"), on<DBLookupComboBox>([](DBLookupComboBox *w, const QJsonValue &v, LoadContext &c) { w->setMaxVisibleItems(toInt(v, c)); }));
    ComponentRegistry::add(std::move(lookup));
}

void registerDBGrid()
{
    ComponentClass grid = componentClass("TDBGrid", widgetCreator<DBGrid>(), "TControl");
    addReference(grid, QStringLiteral("DataSource"), on<DBGrid>([](DBGrid *g, const QJsonValue &v, LoadContext &c) {
        g->setDataSource(c.resolveAs<DataSource>(toText(v, c)));
    }));
    grid.properties.insert(QStringLiteral("Columns"), on<DBGrid>([](DBGrid *g, const QJsonValue &v, LoadContext &c) {
        for (const QJsonValue &value : v.toArray()) {
            const QJsonObject def = entryOf(value, {"FieldName", "Title", "Width", "Visible", "Alignment", "TitleAlignment"}, c);
            // The grid is passed as the parent and so owns the column; m_columns merely refers to
            // it.
            auto *column = new GridColumn(g);
            column->fieldName = def.value(QStringLiteral("FieldName")).toString();
            if (column->fieldName.isEmpty())
                c.fail(QStringLiteral("coluna sem FieldName"));
            column->caption = def.value(QStringLiteral("Title")).toString();
            // A missing width becomes 0, which applyLayout treats as no designed width, and a
            // missing Visible counts as true.
            column->width = def.value(QStringLiteral("Width")).toInt(0);
            column->visible = def.value(QStringLiteral("Visible")).toBool(true);
            // The alignments are touched only when given, so a column without them keeps the
            // defaults of GridColumn.
            if (def.contains(QStringLiteral("Alignment")))
                column->alignment = alignment(def.value(QStringLiteral("Alignment")), c);
            if (def.contains(QStringLiteral("TitleAlignment")))
                column->headerAlignment = alignment(def.value(QStringLiteral("TitleAlignment")), c);
            g->addColumn(column);
        }
        // Called once after the loop, because addColumn only collects; the model then receives the
        // fields and their looks together.
        g->applyColumns();
    }));
    grid.properties.insert(QStringLiteral("ReadOnly"), on<DBGrid>([](DBGrid *g, const QJsonValue &v, LoadContext &c) { g->setReadOnly(toBool(v, c)); }));
    grid.properties.insert(QStringLiteral("Options"), on<DBGrid>([](DBGrid *g, const QJsonValue &v, LoadContext &c) {
        const QStringList options = toLines(v, c);
        // Row selection follows the list both ways: leaving out dgRowSelect switches it off. A
        // list without dgEditing makes the grid read-only, but one that has it does not lift a
        // ReadOnly set separately.
        g->setRowSelect(options.contains(QStringLiteral("dgRowSelect")));
        if (!options.contains(QStringLiteral("dgEditing")))
            g->setReadOnly(true);
    }));
    for (const char *name : {"TitleFont", "FixedColor", "DefaultDrawing"})
        grid.properties.insert(QLatin1String(name), ignored());
    grid.events.insert(QStringLiteral("OnTitleClick"), eventBinder(&DBGrid::OnTitleClick));
    ComponentRegistry::add(std::move(grid));
}

void registerPack()
{
    ComponentClass grid = componentClass("TcxGrid", widgetCreator<Grid>(), "TControl");
    grid.properties.insert(QStringLiteral("LookAndFeel"), ignored());
    ComponentRegistry::add(std::move(grid));

    for (const char *name : {"TcxGridDBTableView", "TcxGridDBBandedTableView"}) {
        ComponentClass view = componentClass(name, [](LoadContext &context, QObject *parent) -> QObject * {
            // A view can live only inside a Grid; a parent of another type, or none, gives a null
            // cast and ends in fail before the pointer is used.
            auto *grid = dynamic_cast<Grid *>(parent);
            if (!grid)
                context.fail(QStringLiteral("uma visão precisa de um TcxGrid como pai"));
            auto *v = new TableView(grid);
            // addView puts the view into the grid's layout and shows it if it is the first, so the
            // order of creation decides which view is visible.
            grid->addView(v);
            return v;
        }, "TControl");
        auto &p = view.properties;
        addReference(view, QStringLiteral("DataSource"), on<TableView>([](TableView *t, const QJsonValue &v, LoadContext &c) {
            t->setDataSource(c.resolveAs<DataSource>(toText(v, c)));
        }));
        p.insert(QStringLiteral("Footer"), on<TableView>([](TableView *t, const QJsonValue &v, LoadContext &c) { t->setFooterVisible(toBool(v, c)); }));
        // The setting is inverted: CellSelect true selects single cells, and false selects whole
        // rows.
        p.insert(QStringLiteral("CellSelect"), on<TableView>([](TableView *t, const QJsonValue &v, LoadContext &c) { t->setRowSelect(!toBool(v, c)); }));
        p.insert(QStringLiteral("Editing"), on<TableView>([](TableView *t, const QJsonValue &v, LoadContext &c) { t->setEditing(toBool(v, c)); }));
        p.insert(QStringLiteral("StyleSheet"), on<TableView>([](TableView *t, const QJsonValue &v, LoadContext &c) { t->setStyleSheetName(toText(v, c)); }));
        // The list is built in full and handed over in one call. A band without a width gets 100,
        // and its caption may be empty.
        p.insert(QStringLiteral("Bands"), on<TableView>([](TableView *t, const QJsonValue &v, LoadContext &c) {
            QList<TableView::Band> bands;
            for (const QJsonValue &b : v.toArray()) {
                const QJsonObject band = entryOf(b, {"Caption", "Width"}, c);
                bands.append({band.value(QStringLiteral("Caption")).toString(), band.value(QStringLiteral("Width")).toInt(100)});
            }
            t->setBands(bands);
        }));
        p.insert(QStringLiteral("FooterSummary"), on<TableView>([](TableView *t, const QJsonValue &v, LoadContext &c) {
            QList<TableView::Summary> summaries;
            for (const QJsonValue &s : v.toArray()) {
                const QJsonObject def = entryOf(s, {"Kind", "FieldName", "Format"}, c);
                TableView::Summary summary;
                summary.kind = toEnum<TableView::SummaryKind>(def.value(QStringLiteral("Kind")),
                                                              {{"skSum", TableView::SummaryKind::Sum}, {"skCount", TableView::SummaryKind::Count},
                                                               {"skMin", TableView::SummaryKind::Min}, {"skMax", TableView::SummaryKind::Max},
                                                               {"skAverage", TableView::SummaryKind::Average}}, c);
                summary.fieldName = def.value(QStringLiteral("FieldName")).toString();
                summary.format = def.value(QStringLiteral("Format")).toString();
                // A field name is required for each kind of summary, skCount included, although
                // counting rows would not in itself need one.
                if (summary.fieldName.isEmpty())
                    c.fail(QStringLiteral("resumo sem FieldName"));
                summaries.append(summary);
            }
            t->setSummaries(summaries);
        }));
        for (const char *ignoredName : {"GroupByBox", "Inserting", "Deleting", "Indicator", "Styles", "NavigatorButtons"})
            p.insert(QLatin1String(ignoredName), ignored());
        // Columns are separate components with the view as their parent, so they arrive after the
        // view's creation and get their own properties later still. Applying them in the loaded
        // step lets the view see finished columns.
        view.loaded = [](QObject *object, LoadContext &) { static_cast<TableView *>(object)->applyColumns(); };
        view.events.insert(QStringLiteral("OnCellDblClick"), eventBinder(&TableView::OnCellDblClick));
        view.events.insert(QStringLiteral("OnCustomDrawCell"), eventBinder(&TableView::OnCustomDrawCell));
        ComponentRegistry::add(std::move(view));
    }

    for (const char *name : {"TcxGridDBColumn", "TcxGridDBBandedColumn"}) {
        ComponentClass column = componentClass(name, [](LoadContext &context, QObject *parent) -> QObject * {
            auto *view = dynamic_cast<TableView *>(parent);
            if (!view)
                context.fail(QStringLiteral("uma coluna precisa de uma visão como pai"));
            auto *c = new GridColumn(view);
            // The column joins the view while still blank; its field name, width and other
            // settings are filled in afterwards through the setters below, which mostly just store
            // the value.
            view->addColumn(c);
            return c;
        });
        auto &p = column.properties;
        p.insert(QStringLiteral("Caption"), on<GridColumn>([](GridColumn *g, const QJsonValue &v, LoadContext &c) {
            g->caption = toText(v, c);
            // The view is rebuilt only if the model already has a column at this index. For index
            // 2, a model with 0 columns leaves the caption just stored, while one with 5 columns
            // triggers applyColumns so the new text shows.
            if (auto *view = dynamic_cast<TableView *>(g->parent()); view && view->columns().size() > g->index
                && view->gridModel()->columnCount() > g->index)
                view->applyColumns(); // a caption set after loading (translation)
        }));
        p.insert(QStringLiteral("FieldName"), on<GridColumn>([](GridColumn *g, const QJsonValue &v, LoadContext &c) { g->fieldName = toText(v, c); }));
        p.insert(QStringLiteral("Width"), on<GridColumn>([](GridColumn *g, const QJsonValue &v, LoadContext &c) { g->width = toInt(v, c); }));
        p.insert(QStringLiteral("Visible"), on<GridColumn>([](GridColumn *g, const QJsonValue &v, LoadContext &c) { g->visible = toBool(v, c); }));
        p.insert(QStringLiteral("HeaderAlignmentHorz"), on<GridColumn>([](GridColumn *g, const QJsonValue &v, LoadContext &c) { g->headerAlignment = alignment(v, c); }));
        p.insert(QStringLiteral("Alignment"), on<GridColumn>([](GridColumn *g, const QJsonValue &v, LoadContext &c) { g->alignment = alignment(v, c); }));
        p.insert(QStringLiteral("BandIndex"), on<GridColumn>([](GridColumn *g, const QJsonValue &v, LoadContext &c) { g->bandIndex = toInt(v, c); }));
        p.insert(QStringLiteral("SortOrder"), on<GridColumn>([](GridColumn *g, const QJsonValue &v, LoadContext &c) {
            g->sortOrder = toEnum<int>(v, {{"soNone", 0}, {"soAscending", 1}, {"soDescending", 2}}, c);
        }));
        p.insert(QStringLiteral("CheckBox"), on<GridColumn>([](GridColumn *g, const QJsonValue &v, LoadContext &c) {
            // The presence of the property turns the box on, even with an empty object.
            // ValueChecked of "S" alone gives "S" and "0". Both values must be JSON strings: a
            // number is not converted and yields the default instead.
            const QJsonObject check = entryOf(v, {"ValueChecked", "ValueUnchecked"}, c);
            g->checkBox = true;
            g->checkedValue = check.value(QStringLiteral("ValueChecked")).toString(QStringLiteral("1"));
            g->uncheckedValue = check.value(QStringLiteral("ValueUnchecked")).toString(QStringLiteral("0"));
        }));
        p.insert(QStringLiteral("Options"), ignored());
        ComponentRegistry::add(std::move(column));
    }

    // The style repository keeps its style sheets by name only. The sheets the
    // windows use are "Windows Standard": the header, content, selection and
    // footer in the desktop's own colours, which is how a view draws anyway,
    // so a view keeps the name it is given and its colours are left alone.
    for (const char *name : {"TcxStyleRepository", "TcxStyle", "TcxGridTableViewStyleSheet", "TcxGridBandedTableViewStyleSheet"}) {
        // A plain QObject is enough to keep the component's place in the tree; the properties
        // registered below are accepted without being stored.
        ComponentClass style = componentClass(name, [](LoadContext &, QObject *parent) -> QObject * { return new QObject(parent); });
        for (const char *ignoredName : {"Caption", "Color", "TextColor", "Font", "Styles", "AssignedValues", "BuiltIn"})
            style.properties.insert(QLatin1String(ignoredName), ignored());
        ComponentRegistry::add(std::move(style));
    }
}

} // namespace

void registerComponents()
{
    // TQuery, the first class registerData adds, stands as the mark for the whole set, so a second
    // call does nothing. Registering a TQuery elsewhere beforehand would make this function skip
    // the grid classes as well.
    if (ComponentRegistry::find(QStringLiteral("TQuery")))
        return;
    registerData();
    registerDataControls();
    registerDBGrid();
    registerPack();
}

} // namespace zorva::grid
