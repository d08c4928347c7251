// Start-up, DBSync, LibExit and the data module's session set-up.
#include "RuntimeFixture.h"

#include <runtime/ImportacaoProdutoEntrada.h>
#include <runtime/U_DataModule_Library.h>
#include <core/JanelasCompartilhadas.h>
#include <runtime/LibraryApplication.h>
#include <runtime/U_Erro.h>

#include <data/DataError.h>
#include <data/Database.h>
#include <data/FormatFloat.h>
#include <data/Query.h>
#include <lang/LangDispatcher.h>
#include <ui/Dialogs.h>
#include <ui/Form.h>
#include <ui/Guard.h>
#include <ui/SpeedButton.h>

#include <C_EntryGrid5.h>
#include <C_PesquisaGlobal5Report.h>

#include <kxboleto/UDeDadosParaJSON.h>
#include <kxboleto/kxRegraBanco.h>
#include <U_IntegracaoMonitoramento.h>
#include <U_IntegracaoSafeTrace.h>
#include <services/Units.h>
#include <soap/InvokableRegistry.h>
#include <soap/TypeRegistry.h>

using zorva::data::DataError;
using zorva::data::Database;
using zorva::runtime::LibraryState;

namespace {

// Each test starts with the library loaded but not yet synchronised, and looks at it from two
// sides: libraryValue asks through the library's own Database object, the host helpers through the
// host's connection. After DBSync both reach one session; before it the library can open a
// connection of its own. The helpers go through DataModule_Library, which LibExit sets to null, so
// they may not be used after that call.
class Library : public LoadedLibrary {
protected:
    Database &database1() { return *DataModule_Library->Database1; }
    int language() { return DataModule_Library->siLangDispatcher_Main->activeLanguage(); }
    // Opening the query also connects a Database that has parameters but no connection yet, which
    // the own-connection tests use to start the session set-up. The value returned is that of the
    // first column.
    QVariant libraryValue(const QString &sql)
    {
        zorva::data::Query q(database1());
        q.setSql(sql);
        q.open();
        return q.field(0).value();
    }
};

// Loading alone must create the shared windows, the data module and the registrations, yet open no
// connection.
TEST_F(Library, StartUpMakesTheSharedObjects)
{
    EXPECT_EQ(zorva::runtime::libraryState(), LibraryState::Loaded);
    // Asserted, not just expected, because the lines below dereference it.
    ASSERT_NE(DataModule_Library, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_NE(F_PesquisaGlobal, nullptr);
    EXPECT_NE(F_PesquisaGlobal2, nullptr);
    EXPECT_NE(F_PesquisaGlobal5, nullptr);
    EXPECT_NE(F_PesquisaGlobal5Report, nullptr);
    // Found under a lower-case spelling, so the lookup by name ignores case.
    EXPECT_EQ(Database::find(QStringLiteral("data_base")), DataModule_Library->Database1);
    EXPECT_EQ(database1().state(), Database::State::NotConnected);
    EXPECT_EQ(zorva::data::formatSettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    // A fixed count: a bank class added or removed has to be matched here.
    EXPECT_EQ(TkxRegistroBancos::Instancia().NomesClasses().size(), 28);
    ASSERT_NE(MapaCamposConvenio, nullptr);
    EXPECT_EQ(MapaCamposTitulo->Count() + MapaCamposImpressao->Count() + MapaCamposCedente->Count()
                  + MapaCamposConta->Count() + MapaCamposConvenio->Count(),
              95);
    EXPECT_TRUE(JanelaImportacaoProdutoRegistrada());

    // Every service binding unit made its registrations in the process's registries.
    zorva::soap::TypeRegistry types;
    // Fresh registries are filled from the list of binding units and then compared with the
    // process-wide ones. Equal counts mean that start-up ran the same registrations.
    zorva::soap::InvokableRegistry interfaces;
    for (const auto &unit : zorva::services::bindingUnits())
        unit.registerInto(types, interfaces);
    // Without this, two empty registries would also compare equal.
    EXPECT_GT(types.registrations().size(), 0u);
    EXPECT_EQ(zorva::soap::TypeRegistry::instance().registrations().size(), types.registrations().size());
    EXPECT_EQ(zorva::soap::InvokableRegistry::instance().counts().interfaces, interfaces.counts().interfaces);
    // The trip-monitoring and meat-traceability exports counted themselves in.
    EXPECT_FALSE(zorva::services::SqlConfiguracaoMonitoramento().isEmpty());
    EXPECT_FALSE(zorva::services::SqlClienteParticipaSafeTrace().isEmpty());
}

// Follows rows from the host's session table into the connection parameters, the language and the
// file dialog folder. A parameter keeps its text as handed over, even when the language read from
// it falls back to 1.
TEST_F(Library, DBSyncTakesTheHandOverRows)
{
    // The language " 3 " is read as 3 while its blanks stay in the parameter; "abc" and 7 both
    // give 1. As "abc" comes after the Spanish case, the fallback is a reset and not the previous
    // language.
    const struct {
        const char *caso;
        QList<QPair<QString, QString>> rows;
        QStringList params;
        int language;
    } cases[] = {
        {"no rows", {}, {}, 1},
        {"English", {{"*BDE*LANGUAGE", "3"}}, {"LANGUAGE=3"}, 3},
        {"Spanish and company", {{"*BDE*LANGUAGE", "2"}, {"*BDE*DEFAULT COMPANY", "5"}},
         {"LANGUAGE=2", "DEFAULT COMPANY=5"}, 2},
        {"not a number", {{"*BDE*LANGUAGE", "abc"}}, {"LANGUAGE=abc"}, 1},
        {"out of range", {{"*BDE*LANGUAGE", "7"}}, {"LANGUAGE=7"}, 1},
        {"blank", {{"*BDE*LANGUAGE", " 3 "}}, {"LANGUAGE= 3 "}, 3},
        {"folder of supplier files", {{"*BDE*PASTA ARQUIVOS", "/demo/arquivos"}}, {"PASTA ARQUIVOS=/demo/arquivos"}, 1},
    };
    for (const auto &c : cases) {
        // Numbers the rows from 1, so LANGUAGE comes before DEFAULT COMPANY in the parameters just
        // as in the case.
        int order = 0;
        for (const auto &row : c.rows)
            handOver(row.first, row.second, ++order);
        // Has no *BDE* prefix, so it must survive the hand-over; it is the single row counted
        // below.
        handOver(QStringLiteral("HOST ROW"), QStringLiteral("kept"), 0);
        zorva::runtime::DBSync(0, 1, 0);
        EXPECT_EQ(database1().params(), c.params) << c.caso;
        EXPECT_EQ(language(), c.language) << c.caso;
        EXPECT_EQ(database1().state(), Database::State::Attached) << c.caso;
        // Where the file dialog opens until a file is picked elsewhere.
        EXPECT_EQ(zorva::ui::fileDialogFolder(), c.params.join(u' ').contains(QLatin1String("PASTA")) ? QStringLiteral("/demo/arquivos") : QString())
            << c.caso;
        // The folder outlives the case; cleared here so that a case without a folder row is not
        // judged by an earlier one.
        zorva::ui::setFileDialogFolder(QString());
        EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session WHERE name LIKE '*BDE*%'")).toInt(), 0);
        EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session")).toInt(), 1) << c.caso;
        // Removes the HOST ROW too, so the count of 1 holds again in the next case.
        hostExec(QStringLiteral("DELETE FROM zorva.zorva_session"));
    }
    EXPECT_EQ(zorva::runtime::libraryState(), LibraryState::Attached);
}

// The language belongs to the library and not to a window: DBSync sets it first, and a window
// created afterwards shows its captions in it.
TEST_F(Library, LanguageSwitchesTheTranslatedWindows)
{
    const struct {
        const char *language;
        const char *caption;
    } cases[] = {{"3", "&Delete"}, {"2", "&Borra"}, {"abc", "&Exclui"}, {"1", "&Exclui"}};
    // The invalid "abc" follows Spanish and must bring Portuguese back, not leave "&Borra" on the
    // button.
    for (const auto &c : cases) {
        handOver(QStringLiteral("*BDE*LANGUAGE"), QString::fromUtf8(c.language), 1);
        zorva::runtime::DBSync(0, 1, 0);
        zorva::ui::FormPtr<TF_EntryGrid5> browse(
            zorva::ui::Form::create<TF_EntryGrid5>(zorva::runtime::Application().owner()));
        EXPECT_EQ(browse->B_Exclui->caption(), QString::fromUtf8(c.caption)) << c.language;
        // The error window has no translation: always Portuguese.
        EXPECT_EQ(F_Erro->SpeedButton1->caption(), QStringLiteral("&OK"));
    }
}

// The first call consumes the rows, so the second has nothing to read: it clears the parameters
// and returns the language from 3 to 1 instead of keeping the old values.
TEST_F(Library, SecondDBSyncFindsNoRows)
{
    handOver(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    zorva::runtime::DBSync(0, 1, 0);
    EXPECT_EQ(language(), 3);
    zorva::runtime::DBSync(0, 1, 0);
    EXPECT_TRUE(database1().params().isEmpty());
    EXPECT_EQ(language(), 1);
    // The library shares the host's session.
    hostExec(QStringLiteral("SELECT pkg_zorva_set_empresa(2)"));
    // The company was set through the host's connection; reading 2 here shows that the library
    // runs in the same session and not in a second one.
    EXPECT_EQ(libraryValue(QStringLiteral("SELECT pkg_zorva_get_empresa() FROM dual")).toInt(), 2);
}

// A failed hand-over must leave nothing half done: the state is not Attached, the language is
// still 1 and the row is still there, so the host can call DBSync again without handing over anew.
TEST_F(Library, DBSyncFailingAtTheHandOverKeepsTheRowsForTheNextTry)
{
    handOver(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    // The hand-over rows cannot be taken: their delete is refused.
    if (zorva::testsupport::isPostgres()) {
        hostExec(QStringLiteral("CREATE FUNCTION zorva.refuse() RETURNS trigger LANGUAGE plpgsql "
                                "AS $$ BEGIN RAISE EXCEPTION 'hand-over refused'; END $$"));
        hostExec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON zorva.zorva_session_base "
                                "FOR EACH ROW EXECUTE FUNCTION zorva.refuse()"));
    } else {
        hostExec(QStringLiteral("CREATE TRIGGER zorva.refuse BEFORE DELETE ON zorva_session "
                                "BEGIN SELECT RAISE(ABORT, 'hand-over refused'); END"));
    }
    try {
        zorva::runtime::DBSync(0, 1, 0);
        ADD_FAILURE() << "DBSync took refused rows";
    } catch (const DataError &e) {
        // The database's own text must reach the caller, which also proves that the trigger caused
        // the failure.
        EXPECT_TRUE(e.message().contains(QStringLiteral("hand-over refused"))) << e.message().toStdString();
    }
    EXPECT_NE(zorva::runtime::libraryState(), LibraryState::Attached);
    EXPECT_EQ(language(), 1);
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session WHERE name LIKE '*BDE*%'")).toInt(), 1);

    // PostgreSQL needs the table in DROP TRIGGER, while SQLite names the trigger by its schema.
    hostExec(zorva::testsupport::isPostgres() ? QStringLiteral("DROP TRIGGER refuse ON zorva.zorva_session_base")
                                              : QStringLiteral("DROP TRIGGER zorva.refuse"));
    // The retry uses the row left by the failed call; nothing is handed over in between.
    zorva::runtime::DBSync(0, 1, 0);
    EXPECT_EQ(zorva::runtime::libraryState(), LibraryState::Attached);
    EXPECT_EQ(database1().params(), QStringList{QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(language(), 3);
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session WHERE name LIKE '*BDE*%'")).toInt(), 0);
}

// Handle 9 belongs to no open connection here, so DBSync must raise and leave the library
// unattached.
TEST_F(Library, UnknownHandleRaises)
{
    EXPECT_THROW(zorva::runtime::DBSync(0, 9, 0), DataError);
    EXPECT_NE(zorva::runtime::libraryState(), LibraryState::Attached);
}

// A shared session belongs to the host, so attaching may not change it: the handed-over company 5
// is stored as a parameter, but the session stays at company 2 and the NLS set-up is not run.
TEST_F(Library, AttachingRunsNoSessionSetUpAndKeepsTheHostsCompany)
{
    hostExec(QStringLiteral("SELECT pkg_zorva_set_empresa(2)"));
    handOver(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("5"), 1);
    zorva::runtime::DBSync(0, 1, 0);
    EXPECT_EQ(database1().param(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("5"));
    EXPECT_EQ(hostValue(QStringLiteral("SELECT pkg_zorva_get_empresa()")).toInt(), 2);
    EXPECT_EQ(hostValue(QStringLiteral("SELECT nls_parameters_applied()")).toInt(), 0);
}

// LibExit frees the data module and the windows but leaves the host's connection open; a second
// call does nothing, and later exports raise. The report search dialog lives on until
// libraryUnload.
TEST_F(Library, LibExitFreesOnceAndLaterExportsRaise)
{
    handOver(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    zorva::runtime::DBSync(0, 1, 0);
    // A QPointer becomes null when its object is destroyed, so it shows whether the dialog itself
    // is gone, apart from the global pointer being cleared.
    QPointer<QWidget> reportSearch = F_PesquisaGlobal5Report;
    zorva::runtime::LibExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    // The report search dialog stays with the application object until the library unloads.
    EXPECT_NE(F_PesquisaGlobal5Report, nullptr);
    EXPECT_TRUE(reportSearch);
    EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), nullptr);
    EXPECT_TRUE(host.db().isOpen()); // the host's connection stays open
    EXPECT_EQ(hostValue(QStringLiteral("SELECT 1")).toInt(), 1);
    zorva::runtime::LibExit(); // frees nothing, raises nothing
    EXPECT_EQ(zorva::runtime::libraryState(), LibraryState::Released);
    EXPECT_TRUE(reportSearch);
    // The unary plus turns each lambda into a plain function pointer, giving both the one type
    // that the list in this loop needs.
    for (auto call : {+[] { zorva::runtime::DBSync(0, 1, 0); }, +[] { zorva::runtime::Ex_F_ImportacaoProduto(0, 0); }}) {
        try {
            call();
            ADD_FAILURE() << "an export after LibExit must raise";
        } catch (const DataError &e) {
            // The message has to name LibExit, so that the caller can see why the export no longer
            // works.
            EXPECT_TRUE(e.message().contains(QStringLiteral("LibExit"))) << e.message().toStdString();
        }
    }
    // Only this second stage frees the dialog and finalizes the units that LibExit left in place.
    zorva::runtime::libraryUnload();
    EXPECT_FALSE(reportSearch);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(MapaCamposTitulo, nullptr); // the field maps' unit finalized
    EXPECT_TRUE(zorva::services::SqlConfiguracaoSafeTrace().isEmpty()); // and the exports' units
}

// Import windows opened modeless, whether visible or only hidden by Close, must all be destroyed
// by LibExit, and the exception handler must be taken out with them.
TEST_F(Library, LibExitFreesOpenImportWindowsAndTheHandler)
{
    zorva::runtime::DBSync(0, 1, 0);
    zorva::runtime::Ex_F_ImportacaoProduto(0, 0);
    QPointer<zorva::ui::Form> first = F_ImportacaoProduto;
    // 0x100 has the low byte 0, so it counts as modeless and opens a second window beside the
    // first.
    zorva::runtime::Ex_F_ImportacaoProduto(0, 0x100); // only the low byte counts: modeless
    QPointer<zorva::ui::Form> second = F_ImportacaoProduto;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    first->Close();
    EXPECT_TRUE(first); // closing hides it
    zorva::runtime::LibExit();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(F_ImportacaoProduto);
    // The default handler is back: the error window is gone.
    auto previous = zorva::ui::setExceptionHandler({});
    // Setting a handler hands back the one before it; an empty result means that none was left
    // installed.
    EXPECT_FALSE(previous);
}

// A connection the library opens by itself gets the full session set-up: NLS parameters, default
// company and, on PostgreSQL, the role. DBSync later replaces it with the host's session, where
// none of this is run.
TEST_F(Library, OwnConnectionBeforeDBSyncSetsTheSessionUp)
{
    const bool postgres = zorva::testsupport::isPostgres();
    // The company falls back to 1 when the parameter is missing or not a number, and "2,0" with a
    // decimal comma is read as 2.
    const struct {
        const char *company;
        int expected;
    } cases[] = {{nullptr, 1}, {"5", 5}, {"abc", 1}, {"2,0", 2}};
    for (const auto &c : cases) {
        QStringList params{QStringLiteral("DRIVER=") + host.driver(), QStringLiteral("DATABASE NAME=") + host.databaseName()};
        if (postgres) {
            // A server database also needs host, port and user, taken from the environment; for
            // SQLite the driver and the database name are enough.
            params << QStringLiteral("HOST NAME=") + qEnvironmentVariable("ZORVA_PG_HOST")
                   << QStringLiteral("PORT=") + qEnvironmentVariable("ZORVA_PG_PORT", QStringLiteral("5432"))
                   << QStringLiteral("USER NAME=") + qEnvironmentVariable("ZORVA_PG_USER", QStringLiteral("postgres"));
        }
        if (c.company)
            params << QStringLiteral("DEFAULT COMPANY=") + QString::fromUtf8(c.company);
        // Closed before the parameters change, so each case gets a new connection and the set-up
        // runs again with that case's company.
        database1().close();
        database1().setParams(params);
        // This first query opens the connection, so the set-up has to be finished before its
        // result is read.
        EXPECT_EQ(libraryValue(QStringLiteral("SELECT pkg_zorva_get_empresa() FROM dual")).toInt(), c.expected)
            << (c.company ? c.company : "(none)");
        EXPECT_EQ(database1().state(), Database::State::OwnConnection);
        EXPECT_EQ(libraryValue(QStringLiteral("SELECT nls_parameters_applied() FROM dual")).toInt(), 1);
        if (postgres) {
            EXPECT_EQ(libraryValue(QStringLiteral("SELECT current_user")).toString(), QStringLiteral("zorva_user"));
        }
    }
    // DBSync closes the own connection and shares the host's instead.
    zorva::runtime::DBSync(0, 1, 0);
    EXPECT_EQ(database1().state(), Database::State::Attached);
    // Asked on the host's connection: 0 shows that the set-up above touched only the library's own
    // session.
    EXPECT_EQ(hostValue(QStringLiteral("SELECT nls_parameters_applied()")).toInt(), 0);
}

// The set-up after connecting runs in a fixed order: role, NLS parameters, company. If the middle
// step fails, the first stays in force, the last is not reached and the connection stays open.
TEST_F(Library, FailingAfterConnectStopsThereAndKeepsTheConnection)
{
    if (!zorva::testsupport::isPostgres())
        GTEST_SKIP() << "the SQLite host functions are part of the connection and cannot be missing";
    // With the function gone the NLS step must fail, after the role has been set and before the
    // company is.
    hostExec(QStringLiteral("DROP FUNCTION zorva.set_nls_parameters()"));
    database1().close();
    database1().setParams({QStringLiteral("DRIVER=QPSQL"), QStringLiteral("DATABASE NAME=") + host.databaseName(),
                           QStringLiteral("HOST NAME=") + qEnvironmentVariable("ZORVA_PG_HOST"),
                           QStringLiteral("PORT=") + qEnvironmentVariable("ZORVA_PG_PORT", QStringLiteral("5432")),
                           QStringLiteral("USER NAME=") + qEnvironmentVariable("ZORVA_PG_USER", QStringLiteral("postgres")),
                           QStringLiteral("DEFAULT COMPANY=2")});
    EXPECT_THROW(libraryValue(QStringLiteral("SELECT 1")), DataError);
    // The role came first; the company after the failing step was not set.
    EXPECT_EQ(database1().state(), Database::State::OwnConnection);
    // This query succeeds where the one before threw, so the connection is reused and the failing
    // set-up is not tried again.
    EXPECT_EQ(libraryValue(QStringLiteral("SELECT current_user")).toString(), QStringLiteral("zorva_user"));
    // Null although DEFAULT COMPANY=2 was given, because the company step comes after the one that
    // failed.
    EXPECT_TRUE(libraryValue(QStringLiteral("SELECT pkg_zorva_get_empresa()")).isNull());
}

// Set through the data module and read back through the host's connection, so the change must land
// in the shared session and not only in the library.
TEST_F(Library, SetEmpresa)
{
    zorva::runtime::DBSync(0, 1, 0);
    DataModule_Library->SetEmpresa(2);
    EXPECT_EQ(hostValue(QStringLiteral("SELECT pkg_zorva_get_empresa()")).toInt(), 2);
}

} // namespace
