// The error window: the database's translation, the technical texts on the
// clipboard and the accounting inconsistencies.
#include "ModalHelper.h"
#include "RuntimeFixture.h"

#include <runtime/U_DataModule_Library.h>
#include <runtime/U_Erro.h>
#include <runtime/U_ProcessarContabilizacaoInconsistencia.h>

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>
#include <grid/TableView.h>
#include <report/PreparedReport.h>
#include <report/ReportOutput.h>
#include <report/Report.h>
#include <ui/Guard.h>
#include <ui/Memo.h>
#include <ui/MenuItem.h>
#include <ui/SpeedButton.h>

#include <PdfTools.h>

#include <QClipboard>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using zorva::data::DataError;

namespace {

// Translate shows its window modally, so it returns after the window has closed. The tests
// therefore create their ModalWatcher first: the callback runs while the window is open and copies
// what it needs into locals, which are checked once Translate has returned.
class Erro : public LoadedLibrary {
protected:
    Erro() { zorva::runtime::DBSync(0, 1, 0); }

    // Hands the failure to the error window and returns the text it showed
    // (empty when it showed none).
    QString translate(const QString &message)
    {
        QString shown;
        ModalWatcher watcher([&](zorva::ui::Form &form) {
            // Another window, such as the list of inconsistencies, leaves the result empty, so a
            // non-empty result also proves which window was shown.
            if (&form == F_Erro)
                shown = F_Erro->Memo1->text();
        });
        F_Erro->Translate(nullptr, DataError(message));
        return shown;
    }
    // The document is derived from the key: 12 gives DOC-12. The day is fixed and equals the test
    // date set in the listing test, and company 1 is the one the tests select.
    void pendingInconsistency(int chave, const QString &descricao)
    {
        hostExec(QStringLiteral("INSERT INTO zorva_fis.inconsistencia_contabil_pendente "
                                "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                                "VALUES (1, ?, ?, 'NFE', ?, ?)"),
                 {QStringLiteral("2024-02-01 00:00:00"), chave, QStringLiteral("DOC-%1").arg(chave), descricao});
    }
    // Counts a different table from the one pendingInconsistency fills. The accounting tests
    // expect 0 here after Translate has ended, whether a window was shown or not.
    int recorded()
    {
        return hostValue(QStringLiteral("SELECT COUNT(*) FROM zorva_fis.inconsistencia_contabilizacao")).toInt();
    }
};

TEST_F(Erro, ShowsTheDatabasesTranslation)
{
    // An unknown message is shown as it came. The other two are the PostgreSQL and SQLite wordings
    // of a duplicate key and lead to the same text.
    const struct {
        const char *technical;
        const char *shown;
    } cases[] = {
        {"mensagem que o banco não conhece", "mensagem que o banco não conhece"},
        {"duplicate key value violates unique constraint \"pk_x\"", "ATENÇÃO! Registro já cadastrado. Por favor verifique."},
        {"UNIQUE constraint failed: empresa.codigo_empresa", "ATENÇÃO! Registro já cadastrado. Por favor verifique."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(translate(QString::fromUtf8(c.technical)), QString::fromUtf8(c.shown));
        // The second failure replaces the first one's texts.
        EXPECT_EQ(F_Erro->sMensagemTecnica, QString::fromUtf8(c.technical));
    }
}

TEST_F(Erro, CopiesBothTextsUnderTheirHeaders)
{
    // The second message shows that the two parts treat line ends differently: the lone \r becomes
    // \r\n in the displayed text, while the technical part keeps it as it came.
    const struct {
        const char *technical;
        const char *clipboard;
    } cases[] = {
        {"UNIQUE constraint failed: x",
         "****** Mensagem Exibida ******\r\nATENÇÃO! Registro já cadastrado. Por favor verifique.\r\n\r\n\r\n"
         "****** Mensagem Técnica ******\r\nUNIQUE constraint failed: x\r\n"},
        {"Linha 1\rLinha 2",
         "****** Mensagem Exibida ******\r\nLinha 1\r\nLinha 2\r\n\r\n\r\n"
         "****** Mensagem Técnica ******\r\nLinha 1\rLinha 2\r\n"},
    };
    for (const auto &c : cases) {
        ModalWatcher watcher([](zorva::ui::Form &) { F_Erro->Copiarinformaestcnicas1->click(); });
        F_Erro->Translate(nullptr, DataError(QString::fromUtf8(c.technical)));
        EXPECT_EQ(QApplication::clipboard()->text().toUtf8(), QByteArray(c.clipboard));
    }
}

TEST_F(Erro, EnterAndFecharCloseTheWindowWithOk)
{
    const struct {
        const char *caso;
        std::function<void()> fecha;
    } casos[] = {
        {"Enter", [] { QTest::keyClick(F_Erro->Memo1, Qt::Key_Return); }},
        {"Fechar", [] { F_Erro->Fechar1->click(); }},
        {"OK", [] { F_Erro->SpeedButton1->click(); }},
    };
    for (const auto &c : casos) {
        // Reset for each way of closing, so that an mrOk left by the one before cannot satisfy the
        // check.
        int resultado = zorva::ui::mrNone;
        // What the closing left; the watcher's own result would be Cancel.
        ModalWatcher watcher(
            [&](zorva::ui::Form &form) {
                // A key reaches the window's routing only once it is active.
                EXPECT_TRUE(QTest::qWaitForWindowActive(&form)) << c.caso;
                c.fecha();
                resultado = F_Erro->modalResult();
            },
            zorva::ui::mrCancel);
        F_Erro->Translate(nullptr, DataError(QStringLiteral("falhou")));
        EXPECT_EQ(resultado, zorva::ui::mrOk) << c.caso;
        EXPECT_EQ(F_Erro->Memo1->text(), QStringLiteral("falhou")) << c.caso; // Enter added no line
    }
}

TEST_F(Erro, FailingTranslationShowsTheTechnicalMessage)
{
    // A database that cannot be reached: the translation query fails.
    DataModule_Library->Database1->close();
    // SQLite creates a missing file but not a missing folder, so opening is bound to fail and the
    // translation query with it. The user must then still see the original message.
    DataModule_Library->Database1->setParams(
        {QStringLiteral("DRIVER=QSQLITE"), QStringLiteral("DATABASE NAME=/nonexistent/folder/main.db")});
    EXPECT_EQ(translate(QStringLiteral("ORA-00001: unique constraint violated")),
              QStringLiteral("ORA-00001: unique constraint violated"));
}

TEST_F(Erro, TheGuardHandsFailuresToTheErrorWindow)
{
    QString shown;
    ModalWatcher watcher([&](zorva::ui::Form &) { shown = F_Erro->Memo1->text(); });
    // runGuarded catches the exception and passes it on, so nothing leaves this call and the
    // window shows the translated text, as with a direct Translate.
    zorva::ui::runGuarded(nullptr, [] { throw DataError(QStringLiteral("UNIQUE constraint failed: y")); });
    EXPECT_EQ(shown, QStringLiteral("ATENÇÃO! Registro já cadastrado. Por favor verifique."));
}

// CTB_ONLINE in the message selects the accounting path. With nothing pending there is no list to
// show, and the error window takes the message instead; translate would return an empty text for
// the list window.
TEST_F(Erro, AccountingFailureWithoutRowsShowsTheMessage)
{
    // Nothing was recorded: the user still learns that the operation failed.
    EXPECT_EQ(translate(QStringLiteral("CTB_ONLINE: lançamento sem conta")), QStringLiteral("CTB_ONLINE: lançamento sem conta"));
    EXPECT_EQ(recorded(), 0);
}

TEST_F(Erro, AccountingFailureListsTheInconsistencies)
{
    // Clock and pending rows share the day 2024-02-01, which window and report show as the period
    // "01/02/2024 a 01/02/2024".
    hostExec(QStringLiteral("SELECT set_test_sysdate('2024-02-01 10:00:00')"));
    hostExec(QStringLiteral("SELECT pkg_zorva_set_empresa(1)"));
    pendingInconsistency(11, QStringLiteral("Conta contábil não informada"));
    // 300 characters exceed the 250 that DESCRICAO shows, while the 28 of the other row fit.
    pendingInconsistency(12, QString(300, QLatin1Char('x')));
    // A marker: the accounting path must leave the error window's technical message alone, which
    // is checked at the end.
    F_Erro->sMensagemTecnica = QStringLiteral("anterior");
    int rows = 0;
    QString caption, empresa, periodo, footer;
    QStringList reportTexts;
    QTemporaryDir pdf;
    int pages = 0;
    ModalWatcher watcher([&](zorva::ui::Form &form) {
        auto *janela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia *>(&form);
        // ASSERT inside a lambda leaves the lambda, not the test; the locals then keep their
        // starting values and the checks after Translate fail.
        ASSERT_NE(janela, nullptr);
        rows = janela->Q_Inconsistencia->recordCount();
        footer = janela->cxGrid1DBTableView1->footerText(QStringLiteral("CODIGO_EMPRESA"));
        caption = janela->caption();
        empresa = janela->sEmpresaContabil;
        periodo = janela->sPeriodoContabil;
        // Expects the shorter of the full length and 250, so the check holds for whichever row is
        // current: 300 gives 250, 28 stays 28.
        EXPECT_EQ(janela->Q_Inconsistencia->fieldByName(QStringLiteral("DESCRICAO")).asString().size(),
                  janela->Q_Inconsistencia->fieldByName(QStringLiteral("DESCRICAO_ERRO")).asString().size() > 250
                      ? 250
                      : janela->Q_Inconsistencia->fieldByName(QStringLiteral("DESCRICAO_ERRO")).asString().size());
        // The printed report as a user reads it.
        zorva::report::writePdf(janela->Relatorio().prepare(), pdf.filePath(QStringLiteral("relatorio.pdf")));
        reportTexts << zorva::testsupport::pdfText(pdf.filePath(QStringLiteral("relatorio.pdf")));
        pages = zorva::testsupport::pdfInfo(pdf.filePath(QStringLiteral("relatorio.pdf"))).pages;
    });
    F_Erro->Translate(nullptr, DataError(QStringLiteral("ORA-20001: CTB_ONLINE")));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(footer, QStringLiteral("Total:2"));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(caption, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(empresa, QStringLiteral("FRIGORÍFICO SÃO JOAQUIM LTDA"));
    EXPECT_EQ(periodo, QStringLiteral("01/02/2024 a 01/02/2024"));
    for (const char *text : {"Relação Inconsistências Contabilização", "FRIGORÍFICO SÃO JOAQUIM LTDA",
                             "01/02/2024 a 01/02/2024", "Conta contábil não informada", "DOC-12",
                             "Zorva - Sistemas Corporativos - RB"})
        EXPECT_TRUE(reportTexts.join(QLatin1Char('\n')).contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(recorded(), 0);
    // Closing the list leaves no rows in either table, so a later failure starts without these
    // two.
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM zorva_fis.inconsistencia_contabil_pendente")).toInt(), 0);
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("anterior"));
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(Erro, PrintingTheInconsistenciesWithoutAPrinterSaysSo)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    pendingInconsistency(11, QStringLiteral("Conta contábil não informada"));
    hostExec(QStringLiteral("SELECT pkg_zorva_set_empresa(1)"));
    QStringList errors;
    // The click's exception goes to this handler instead of out of mouseClick. The lambda refers
    // to a local list, so the previous handler has to be put back before the test ends.
    auto previous = zorva::ui::setExceptionHandler(
        [&errors](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    bool aberta = false;
    ModalWatcher watcher([&](zorva::ui::Form &form) {
        auto *janela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia *>(&form);
        ASSERT_NE(janela, nullptr);
        QTest::mouseClick(janela->B_Imprime, Qt::LeftButton); // "&Imprime"
        aberta = janela->isVisible();
    });
    F_Erro->Translate(nullptr, DataError(QStringLiteral("CTB_ONLINE")));
    zorva::ui::setExceptionHandler(previous);
    EXPECT_TRUE(aberta); // the list stays to be printed later
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), QStringLiteral("Nenhuma impressora instalada: instale uma impressora para imprimir o relatório."));
    EXPECT_EQ(recorded(), 0);
}

// The failure comes while the list window is being created, and Translate lets it through to the
// caller. Clean-up must still happen on that path: no recorded rows stay behind and the global
// window pointer is null.
TEST_F(Erro, AccountingCleanUpRunsWhenShowingFails)
{
    pendingInconsistency(11, QStringLiteral("Conta contábil não informada"));
    hostExec(QStringLiteral("SELECT pkg_zorva_set_empresa(1)"));
    // The window's creation reads the company's name: take its table away.
    hostExec(QStringLiteral("ALTER TABLE zorva_fis.empresa RENAME TO empresa_fora"));
    ModalWatcher watcher([](zorva::ui::Form &) { ADD_FAILURE() << "no window may be shown"; });
    EXPECT_THROW(F_Erro->Translate(nullptr, DataError(QStringLiteral("CTB_ONLINE"))), DataError);
    EXPECT_EQ(recorded(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

} // namespace
