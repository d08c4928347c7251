// The data module's grid texts file next to the host's executable. This
// executable lives in a folder of its own, so the file it writes there
// reaches no other test.
#include <runtime/U_DataModule_Library.h>

#include <grid/GridLocalizer.h>
#include <ui/ScriptedDialogs.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void removeFile(const QString &path)
{
    QFile::remove(path);
    QDir().rmdir(path);
}

// One test for the three cases: they share the one file name, and CTest
// runs separate tests at the same time.
TEST(GridTexts, FileNextToTheExecutable)
{
    const QString path = TDataModule_Library::gridTranslationFile();
    auto &localizer = zorva::grid::GridLocalizer::instance();
    removeFile(path);
    {
        // No file: the grid's built-in texts.
        TDataModule_Library module;
        EXPECT_FALSE(localizer.isActive());
        EXPECT_EQ(localizer.text(QStringLiteral("Filter"), QStringLiteral("Filter")), QStringLiteral("Filter"));
    }
    {
        // The file's second language serves.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[English]\nFilter=Filter\n[Portuguese]\nFilter=Filtro\n[Spanish]\nFilter=Filtrar\n");
        file.close();
        TDataModule_Library module;
        EXPECT_TRUE(localizer.isActive());
        EXPECT_EQ(localizer.languageIndex(), 1);
        EXPECT_EQ(localizer.text(QStringLiteral("Filter"), QStringLiteral("Filter")), QStringLiteral("Filtro"));
        removeFile(path);
        localizer.clear();
    }
    {
        // Present but unreadable: shown, and the module is made anyway.
        ASSERT_TRUE(QDir().mkdir(path));
        zorva::ui::ScriptedDialogs dialogs;
        dialogs.answer(zorva::ui::IDOK);
        TDataModule_Library module;
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("traducaodevexpress.ini")))
            << dialogs.lastText().toStdString();
        EXPECT_NE(module.Database1, nullptr);
        removeFile(path);
    }
}

} // namespace
