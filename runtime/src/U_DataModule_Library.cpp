#include "runtime/U_DataModule_Library.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Dialect.h>
#include <data/FormatFloat.h>
#include <data/Query.h>
#include <grid/GridLocalizer.h>
#include <lang/LangDispatcher.h>
#include <ui/Guard.h>
#include <ui/Screen.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>

TDataModule_Library *DataModule_Library = nullptr;

namespace {

const QString DataBase = QStringLiteral("Data_Base");

// The company of "DEFAULT COMPANY" in the system's number format; 1 when
// the parameter is missing or does not convert.
double defaultCompany(const zorva::data::Database &db)
{
    try {
        const QString text = db.param(QStringLiteral("DEFAULT COMPANY"));
        return text.isEmpty() ? 1.0 : zorva::data::textToFloat(text);
    } catch (const zorva::data::DataError &) {
        return 1.0;
    }
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = new zorva::data::Database(DataBase, this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setParams(storedParams());
    Database1->setAfterConnect([this](zorva::data::Database &sender) { Database1AfterConnect(sender); });
    siLangDispatcher_Main = new zorva::lang::LangDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // The grid style sheets, by name: Default (table views) and Default2
    // (banded table views), both "Windows Standard", the look every view
    // already has; a view given one keeps only its name.
    Main_StyleRepository = new QObject(this);
    Main_StyleRepository->setObjectName(QStringLiteral("Main_StyleRepository"));
    for (const char *sheet : {"Default", "Default2"}) {
        auto *styleSheet = new QObject(Main_StyleRepository);
        styleSheet->setObjectName(QLatin1String(sheet));
        styleSheet->setProperty("Caption", QStringLiteral("Windows Standard"));
    }
    // Windows reach the dispatcher as "DataModule_Library.siLangDispatcher_Main".
    zorva::ui::Screen::add(this);
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    zorva::ui::Screen::remove(this);
    // Leaves the host's connection open when attached; closes an own one.
    try {
        Database1->close();
    } catch (...) {
        // nothing to report while the module goes away
    }
}

QStringList TDataModule_Library::storedParams()
{
    auto setting = [](const char *name) { return qEnvironmentVariable(name); };
    QStringList params{
        QStringLiteral("SERVER NAME=") + setting("ZORVA_DB_NAME"),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + setting("ZORVA_DB_USER"),
        QStringLiteral("PASSWORD=") + setting("ZORVA_DB_PASSWORD"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
    if (!setting("ZORVA_DB_DRIVER").isEmpty())
        params << QStringLiteral("DRIVER=") + setting("ZORVA_DB_DRIVER");
    if (!setting("ZORVA_DB_HOST").isEmpty())
        params << QStringLiteral("HOST NAME=") + setting("ZORVA_DB_HOST");
    if (!setting("ZORVA_DB_PORT").isEmpty())
        params << QStringLiteral("PORT=") + setting("ZORVA_DB_PORT");
    return params;
}

void TDataModule_Library::Database1AfterConnect(zorva::data::Database &Sender)
{
    zorva::data::Query q(Sender);
    for (const QString &statement : Sender.dialect().enableRoleStatements()) {
        q.setSql({statement});
        q.execSql();
    }
    q.setSql({QStringLiteral("SELECT set_nls_parameters()")});
    q.execSql();
    q.setSql({QStringLiteral("SELECT pkg_zorva_set_empresa(:empresa)")});
    q.paramByName(QStringLiteral("empresa")).setAsFloat(defaultCompany(Sender));
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    zorva::data::Query q(*Database1);
    q.setSql({QStringLiteral("SELECT pkg_zorva_set_empresa(:empresa)")});
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.execSql();
}

QString TDataModule_Library::gridTranslationFile()
{
    // Next to the host's executable, not next to the library.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate()
{
    // The grid texts (menus, filter and group-by texts) come from the file's
    // second language; LANGUAGE does not change them. An unreadable file is
    // shown like any other failure; the data module is made all the same.
    try {
        cxLocalizer().loadFromFolder(QFileInfo(gridTranslationFile()).absolutePath());
    } catch (...) {
        zorva::ui::handleException(this, std::current_exception());
    }
}

zorva::grid::GridLocalizer &TDataModule_Library::cxLocalizer()
{
    return zorva::grid::GridLocalizer::instance();
}
