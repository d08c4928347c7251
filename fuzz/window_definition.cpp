// libFuzzer target: the window-definition reader and the loader that builds a
// window from it (components, parents, properties, references, events, tab
// order, fields), headless. The input is a stored definition; it is read as
// the definition of a test window class whatever class it names, and every
// handler it binds is that class's one handler, so that the stored windows
// (the seed corpus) get past the handler lookup. Their bases are the stored
// definitions, with their handlers renamed the same way. A definition may
// fail with any exception of the loader or of a component; a crash or a
// sanitizer report (a component freed and still used while a failed window
// is discarded, for one) is a finding.
#include "FormComponents.h"

#include <grid/GridComponents.h>
#include <ui/Definition.h>
#include <ui/Form.h>
#include <ui/OwnerClass.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdint>
#include <exception>
#include <memory>

using namespace zorva;

namespace {

const QString kClass = QStringLiteral("TF_Fuzz");
const QString kHandler = QStringLiteral("Evento");

class TF_Fuzz : public ui::Form {
    ZORVA_OWNER_CLASS(TF_Fuzz)
public:
    using Form::Form;
    void Evento(QObject *) {}
};

const ui::OwnerClass &TF_Fuzz::staticClass()
{
    static const ui::OwnerClass cls = ui::OwnerClass::define<TF_Fuzz>("TF_Fuzz").handler("Evento", &TF_Fuzz::Evento);
    return cls;
}

// Every event of the definition ("On..." with a handler name) bound to the
// test class's handler, in the window's own properties and in every component.
QJsonObject withOwnHandler(QJsonObject object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().startsWith(QLatin1String("On")) && it.value().isString() && !it.value().toString().isEmpty())
            it.value() = kHandler;
        else if (it.key() == QLatin1String("components") && it.value().isArray()) {
            QJsonArray components = it.value().toArray();
            for (auto c = components.begin(); c != components.end(); ++c)
                if (c->isObject())
                    *c = withOwnHandler(c->toObject());
            it.value() = components;
        }
    }
    return object;
}

struct Setup {
    std::unique_ptr<QApplication> application;
    QTemporaryDir folder;

    Setup()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_window_definition";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
        grid::registerComponents();
        registerFormComponents();
        // The stored definitions, as bases of the input.
        for (const QString &file : QDir(QStringLiteral(":/forms-data")).entryList({QStringLiteral("*.json")})) {
            QFile stored(QStringLiteral(":/forms-data/") + file);
            if (!stored.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject definition = withOwnHandler(QJsonDocument::fromJson(stored.readAll()).object());
            QFile copy(folder.filePath(file));
            if (copy.open(QIODevice::WriteOnly))
                copy.write(QJsonDocument(definition).toJson(QJsonDocument::Compact));
        }
        ui::DefinitionStore::addLocation(folder.path());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Setup setup;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(input, &error);
    QByteArray definition = input; // not JSON: the reader's own refusal
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        QJsonObject object = withOwnHandler(document.object());
        object.insert(QStringLiteral("class"), kClass);
        definition = QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
    {
        QFile file(setup.folder.filePath(kClass + QStringLiteral(".json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(definition) != definition.size())
            return 0;
    }
    try {
        ui::FormPtr<TF_Fuzz> form(ui::Form::create<TF_Fuzz>());
    } catch (const std::exception &) {
        // a definition refused, as it may be
    }
    return 0;
}
