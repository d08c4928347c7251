// Ex_F_ImportacaoProduto: the clock check of a modal showing, the modeless
// windows, and the shared reference.
#include "ModalHelper.h"
#include "RuntimeFixture.h"

#include <runtime/ImportacaoProdutoEntrada.h>
#include <runtime/U_DataModule_Library.h>

#include <data/Database.h>

#include <ui/Dialogs.h>
#include <ui/ScriptedDialogs.h>

namespace {

const QDateTime Servidor(QDate(2024, 2, 1), QTime(12, 0, 0));

class ImportacaoProduto : public LoadedLibrary {
protected:
    ImportacaoProduto()
    {
        zorva::runtime::DBSync(0, 1, 0);
        hostExec(QStringLiteral("SELECT set_test_sysdate('2024-02-01 12:00:00')"));
    }
    ~ImportacaoProduto() override { DefineRelogioLocal({}); }
};

TEST_F(ImportacaoProduto, ClockCheck)
{
    const qint64 minuto = 60;
    const struct {
        qint64 localMinusServer; // seconds
        bool modal;
        bool opens;
    } cases[] = {
        {-(2 * 60 + 59) * minuto, true, true},  // server 2 h 59 min ahead
        {-(3 * 60 + 1) * minuto, true, false},  // server 3 h 1 min ahead
        {(3 * 60 + 1) * minuto, true, false},   // server 3 h 1 min behind
        {-3 * 60 * minuto, true, true},         // exactly 0.125 day
        {3 * 60 * minuto, true, true},
        {24 * 60 * minuto, false, true},        // modeless: no check
    };
    for (const auto &c : cases) {
        const QDateTime local = Servidor.addSecs(c.localMinusServer);
        DefineRelogioLocal([local] { return local; });
        zorva::ui::ScriptedDialogs dialogs;
        dialogs.answer(zorva::ui::IDOK);
        ModalWatcher watcher([](zorva::ui::Form &) {});
        zorva::runtime::Ex_F_ImportacaoProduto(0, c.modal ? 1 : 0);
        const bool shown = c.modal ? watcher.seen() == 1 : F_ImportacaoProduto && F_ImportacaoProduto->isVisible();
        EXPECT_EQ(shown, c.opens) << c.localMinusServer;
        if (c.opens) {
            EXPECT_TRUE(dialogs.requests().isEmpty()) << c.localMinusServer;
        } else {
            ASSERT_EQ(dialogs.requests().size(), 1);
            EXPECT_EQ(dialogs.requests().first().text,
                      QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            EXPECT_EQ(dialogs.requests().first().type, zorva::ui::MsgType::Warning);
        }
        // A modal window is freed after its showing (or its refusal), and
        // the shared reference does not outlive it.
        if (c.modal) {
            EXPECT_FALSE(F_ImportacaoProduto) << c.localMinusServer;
        }
    }
}

TEST_F(ImportacaoProduto, ModelessWindowsStayUntilLibExit)
{
    DefineRelogioLocal([] { return Servidor.addDays(1); });
    zorva::runtime::Ex_F_ImportacaoProduto(0, 0);
    QPointer<zorva::ui::Form> first = F_ImportacaoProduto;
    zorva::runtime::Ex_F_ImportacaoProduto(0, 0);
    QPointer<zorva::ui::Form> second = F_ImportacaoProduto;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    second->Close();
    QApplication::processEvents();
    EXPECT_TRUE(second);
    EXPECT_FALSE(second->isVisible());
    zorva::runtime::LibExit();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(ImportacaoProduto, FailingClockQueryFreesTheWindow)
{
    // The server clock cannot be read: the export fails and no window stays.
    DataModule_Library->Database1->close();
    DataModule_Library->Database1->setParams(
        {QStringLiteral("DRIVER=QSQLITE"), QStringLiteral("DATABASE NAME=/nonexistent/folder/main.db")});
    for (int modal : {1, 0}) {
        EXPECT_ANY_THROW(zorva::runtime::Ex_F_ImportacaoProduto(0, modal));
        EXPECT_FALSE(F_ImportacaoProduto);
    }
}

} // namespace
