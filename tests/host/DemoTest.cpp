// The demo folder as ./run.sh prepares it: the host database, the sample
// supplier files, and imports in every status made through the windows.
#include "ProgramRun.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using zorva::testsupport::runTool;

TEST(Demo, HoldsImportsInEveryStatusWithTheirFilesAndItems)
{
    QTemporaryDir pasta;
    const QString demo = pasta.filePath(QStringLiteral("demo"));
    ASSERT_EQ(runTool(QStringLiteral(ZORVA_HOSTDB_SETUP), {QStringLiteral("--sqlite"), demo}), 0);
    ASSERT_EQ(runTool(QStringLiteral(ZORVA_SAMPLEGEN), {QStringLiteral("--demo"), QDir(demo).filePath(QStringLiteral("arquivos"))}), 0);
    ASSERT_EQ(runTool(QStringLiteral(ZORVA_DEMO_IMPORTS), {demo}), 0);

    QStringList linhas;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo"));
        db.setDatabaseName(QDir(demo).filePath(QStringLiteral("zorva_ven.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "SELECT H.STATUS, H.LAYOUT, H.SEQUENCIAL_ROMANEIO IS NOT NULL, COUNT(DISTINCT A.ID_IMPORTACAO_PRODUTO_ARQUIVO), "
            "COUNT(I.ID_IMPORTACAO_PRODUTO_ITEM), COUNT(I.ID_CONSISTENCIA_ITEM_RECEPCAO) FROM IMPORTACAO_PRODUTO H "
            "LEFT JOIN IMPORTACAO_PRODUTO_ARQUIVO A ON A.ID_IMPORTACAO_PRODUTO = H.ID_IMPORTACAO_PRODUTO "
            "LEFT JOIN IMPORTACAO_PRODUTO_ITEM I ON I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO "
            "GROUP BY H.ID_IMPORTACAO_PRODUTO, H.STATUS, H.LAYOUT, H.SEQUENCIAL_ROMANEIO ORDER BY H.ID_IMPORTACAO_PRODUTO")));
        while (q.next()) {
            QStringList colunas;
            for (int i = 0; i < 6; ++i)
                colunas << q.value(i).toString();
            linhas << colunas.join(u' ');
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo"));
    // status, layout, load list, files, items, items on the load list
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("P CSV 0 1 12 0"), QStringLiteral("I 206 1 1 12 12"),
                                   QStringLiteral("I 251 1 1 12 12"), QStringLiteral("D 218 0 1 12 0"),
                                   QStringLiteral("C 206 0 1 12 0")}))
        << linhas.join(u'\n').toStdString();
}

} // namespace
