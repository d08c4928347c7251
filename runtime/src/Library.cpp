#include "runtime/Library.h"

#include "runtime/ImportacaoProdutoEntrada.h"
#include "core/JanelasCompartilhadas.h"
#include "runtime/LibraryApplication.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_Erro.h"
#include "core/U_ZORVA.h"

#include <C_PesquisaGlobal.h>
#include <C_PesquisaGlobal2.h>
#include <C_PesquisaGlobal5.h>
#include <C_PesquisaGlobal5Report.h>
#include <FormComponents.h>
#include <U_ImportacaoProduto.h>
#include <data/DataError.h>
#include <data/Database.h>
#include <data/FormatFloat.h>
#include <grid/GridComponents.h>
#include <kxboleto/UDeDadosParaJSON.h>
#include <kxboleto/kxRegraBanco.h>
#include <lang/LangDispatcher.h>
#include <services/Units.h>
#include <ui/Dialogs.h>
#include <ui/Form.h>
#include <ui/Guard.h>

#include <QCoreApplication>

#include <dlfcn.h>

#include <memory>
#include <stdexcept>

namespace zorva::runtime {

namespace {

struct LibraryLife {
    LibraryState state = LibraryState::Unloaded;
    QString startUpFailure;
    std::unique_ptr<LibraryApplication> application;
};

LibraryLife &life()
{
    static LibraryLife instance;
    return instance;
}

// Frees a shared object, clearing its reference first.
template <class T>
void freeShared(T *&reference)
{
    T *object = reference;
    reference = nullptr;
    delete object;
}

template <class T>
void freeSharedForm(T *&reference)
{
    ui::Form *form = reference;
    reference = nullptr;
    if (form)
        form->Free();
}

// The main block: the shared windows in their order, then the data module.
void runMainBlock()
{
    QWidget *owner = Application().owner();
    F_PesquisaGlobal = ui::Form::create<TF_PesquisaGlobal>(owner);
    F_PesquisaGlobal2 = ui::Form::create<TF_PesquisaGlobal2>(owner);
    F_PesquisaGlobal5 = ui::Form::create<TF_PesquisaGlobal5>(owner);
    F_PesquisaGlobal5Report = ui::Form::create<TF_PesquisaGlobal5Report>(owner);
    F_Erro = ui::Form::create<TF_Erro>(owner);
    DataModule_Library = new TDataModule_Library(owner);
    data::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

// Objects of the library's own classes that its layers handed to the host's
// application object (an event filter, for instance) must go while the
// library's code is still loaded: the host's QApplication outlives it.
void freeLibraryObjectsOfTheHost()
{
    QCoreApplication *host = QCoreApplication::instance();
    Dl_info self;
    if (!host || !dladdr(reinterpret_cast<void *>(&freeLibraryObjectsOfTheHost), &self))
        return;
    const QObjectList children = host->children();
    for (QObject *child : children) {
        Dl_info owner;
        void *vtable = *reinterpret_cast<void **>(child);
        if (dladdr(vtable, &owner) && owner.dli_fbase == self.dli_fbase)
            delete child;
    }
}

// Every export first makes sure the library is usable.
void requireUsable()
{
    const LibraryLife &l = life();
    if (!l.startUpFailure.isEmpty())
        throw data::DataError(QStringLiteral("A biblioteca não pôde ser iniciada: ") + l.startUpFailure);
    switch (l.state) {
    case LibraryState::Unloaded:
        throw data::DataError(QStringLiteral("A biblioteca não foi iniciada"));
    case LibraryState::Released:
        throw data::DataError(QStringLiteral("A biblioteca já foi finalizada (LibExit); nenhuma função pode ser "
                                             "chamada antes de carregá-la novamente"));
    default:
        break;
    }
}

// LANGUAGE: 1 Portuguese, 2 Spanish, 3 English; anything else Portuguese.
int languageOf(const data::Database &db)
{
    bool ok = false;
    const int language = db.param(QStringLiteral("LANGUAGE")).toInt(&ok);
    return ok && language >= 1 && language <= lang::LangDispatcher::NumOfLanguages ? language : 1;
}

} // namespace

LibraryApplication &Application()
{
    LibraryLife &l = life();
    if (!l.application)
        throw data::DataError(QStringLiteral("A biblioteca não foi iniciada"));
    return *l.application;
}

LibraryState libraryState()
{
    return life().state;
}

void runUnitStartUps()
{
    // Window loader: the grid pack's and the data components, then the form
    // framework's own controls.
    grid::registerComponents();
    registerFormComponents();
    // Bank-slip family: the 28 bank rule classes, by class name.
    RegistrarRegrasBancos();
    // Bank-slip family: the five bank-slip API field maps.
    InicializarUDeDadosParaJSON();
    // Product import: TF_ImportacaoProduto is the list window of
    // Ex_F_ImportacaoProduto.
    RegistraJanelaImportacaoProduto(
        [](QWidget *owner) -> ui::Form * { return ui::Form::create<TF_ImportacaoProduto>(owner); });
    // Service bindings (cargo, fiscal documents, other services): their SOAP
    // interfaces, operations and types, in unit order; among them the
    // trip-monitoring and meat-traceability exports count themselves in.
    for (const services::LibraryUnit &unit : services::libraryUnits())
        unit.startup();
}

// The units' finalization, in the reverse unit order.
void runUnitShutDowns()
{
    const auto units = services::libraryUnits();
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit)
        unit->shutdown();
    FinalizarUDeDadosParaJSON();
}

void libraryLoad()
{
    LibraryLife &l = life();
    if (l.state != LibraryState::Unloaded)
        return;
    try {
        runUnitStartUps();
        l.application = std::make_unique<LibraryApplication>();
        runMainBlock();
        l.state = LibraryState::Loaded;
    } catch (const std::exception &e) {
        l.startUpFailure = QString::fromUtf8(e.what());
        l.state = LibraryState::Loaded;
    }
}

void libraryUnload()
{
    LibraryLife &l = life();
    if (l.state == LibraryState::Unloaded)
        return;
    // What LibExit did not free (a host that skipped it, the report search
    // dialog) goes with the application object. Windows can only be freed
    // while the host's QApplication lives; at the process's end they stay.
    if (QCoreApplication::instance())
        LiberaJanelasImportacaoProduto();
    ui::setExceptionHandler({});
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal5Report = nullptr;
    F_Erro = nullptr;
    DataModule_Library = nullptr;
    l.application.reset();
    freeLibraryObjectsOfTheHost();
    runUnitShutDowns();
    l.startUpFailure.clear();
    l.state = LibraryState::Unloaded;
}

void DBSync(std::int32_t, std::int32_t handle, std::int32_t)
{
    requireUsable();
    LibraryLife &l = life();
    // 1. Dialogs and modal windows get their owner window.
    Application().createHandle();
    // 2. Every exception that leaves a handler of a library window goes to
    //    the error window from here on.
    ui::setExceptionHandler([](QObject *sender, const std::exception &error) {
        if (!F_Erro)
            throw data::DataError(TF_Erro::mensagemDe(error)); // shown plainly by the guard
        F_Erro->Translate(sender, error);
    });
    data::Database &db = *DataModule_Library->Database1;
    // 3.-4. Leave whatever connection Database1 has and share the host's.
    db.close();
    db.attach(handle);
    // 5. The host's parameters (read and deleted in one transaction).
    QStringList params;
    ParametrosSessaoBDE(params);
    // 6. The list can only change while nothing is attached.
    db.close();
    db.setParams(params);
    db.attach(handle);
    // 7. The language of the translated windows.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(languageOf(db));
    // 8. The host's folder of supplier files, where the file dialog opens
    //    until the user picks a file elsewhere.
    if (const QString pasta = db.param(QStringLiteral("PASTA ARQUIVOS")).trimmed(); !pasta.isEmpty())
        ui::setFileDialogFolder(pasta);
    l.state = LibraryState::Attached;
}

void LibExit()
{
    LibraryLife &l = life();
    if (l.state == LibraryState::Released || l.state == LibraryState::Unloaded)
        return;
    // Open import windows use the shared windows and the data module: they go first.
    LiberaJanelasImportacaoProduto();
    ui::setExceptionHandler({});
    // F_PesquisaGlobal5Report stays with the application object.
    freeSharedForm(F_PesquisaGlobal);
    freeSharedForm(F_PesquisaGlobal2);
    freeSharedForm(F_PesquisaGlobal5);
    freeSharedForm(F_Erro);
    // Detaches Database1; the host's connection stays open.
    freeShared(DataModule_Library);
    l.state = LibraryState::Released;
}

void Ex_F_ImportacaoProduto(std::int32_t, std::int32_t modal)
{
    requireUsable();
    AbreImportacaoProduto((modal & 0xFF) != 0);
}

} // namespace zorva::runtime
