#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace zorva::data {
class Database;
}
namespace zorva::lang {
class LangDispatcher;
}
namespace zorva::grid {
class GridLocalizer;
}

// The library's one shared, non-visual container: the only database
// connection object (`Database1`, alias "Data_Base", on which every
// statement of the library runs) and the translation dispatcher that
// switches the translated windows between Portuguese, Spanish and English,
// with the grid texts' localizer and the grid style sheets.
class TDataModule_Library : public QObject {
public:
    // Creates the components, then runs DataModuleCreate.
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    zorva::data::Database *Database1 = nullptr;
    zorva::lang::LangDispatcher *siLangDispatcher_Main = nullptr;
    // Holds the style sheets "Default" and "Default2".
    QObject *Main_StyleRepository = nullptr;
    // The grid pack's localizer (one per process).
    static zorva::grid::GridLocalizer &cxLocalizer();

    // Runs only after Database1 opened a connection of its own: enables the
    // database role, applies the session's language settings and makes the
    // company of parameter "DEFAULT COMPANY" current (1 when missing or not
    // a number). Stops at the first failing statement.
    void Database1AfterConnect(zorva::data::Database &Sender);
    // Loads the grid texts of "traducaodevexpress.ini" next to the host's
    // executable, when that file exists.
    void DataModuleCreate();
    // Makes the given company the session's current company.
    void SetEmpresa(double codigo_empresa);

    // The parameter list Database1 is created with: the driver settings and
    // the connection settings (driver, database, host, port, account and
    // password), which come from the environment and are never stored:
    // ZORVA_DB_DRIVER (QSQLITE or QPSQL), ZORVA_DB_NAME, ZORVA_DB_HOST,
    // ZORVA_DB_PORT, ZORVA_DB_USER, ZORVA_DB_PASSWORD.
    static QStringList storedParams();
    // The file DataModuleCreate looks for.
    static QString gridTranslationFile();
};

// The one instance, created by the library's main block and freed by LibExit.
extern TDataModule_Library *DataModule_Library;
