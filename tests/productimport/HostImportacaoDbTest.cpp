// The road the host drives: the host program loads the plug-in over the
// demo database, calls Ex_F_ImportacaoProduto, and the picture it takes of
// the library's window is the import list.
#include "HostArguments.h"
#include "TestDatabase.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using zorva::testsupport::TestDatabase;
using zorva::testsupport::hostDatabaseArguments;

namespace {

// The host program of this build tree.
QString programaHost()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../host/zorva-host"));
}

// Whether some pixel of the picture is of a colour.
bool temCor(const QImage &imagem, const std::function<bool(const QColor &)> &cor)
{
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (cor(imagem.pixelColor(x, y)))
                return true;
    return false;
}

} // namespace

TEST(HostImportacao, TheExportOpensTheImportListOnTheDemoDatabase)
{
    ASSERT_TRUE(QFileInfo::exists(programaHost())) << programaHost().toStdString();
    TestDatabase db;
    QTemporaryDir saida;
    const QString foto = saida.filePath(QStringLiteral("importacao.png"));
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.start(programaHost(), hostDatabaseArguments(db) << QStringLiteral("--modal") << QStringLiteral("--screenshot") << foto
                                               << QStringLiteral("--quit-after") << QStringLiteral("2000"));
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    const QImage imagem(foto);
    ASSERT_FALSE(imagem.isNull()) << "no picture of the library's window";
    // The list's status boxes: "Importado" blue, "Divergente" purple,
    // "Cancelados" red.
    EXPECT_TRUE(temCor(imagem, [](const QColor &c) { return c.blue() > 150 && c.red() < 80 && c.green() < 80; }));
    EXPECT_TRUE(temCor(imagem, [](const QColor &c) { return c.red() > 90 && c.blue() > 90 && c.green() < 50; }));
    EXPECT_TRUE(temCor(imagem, [](const QColor &c) { return c.red() > 150 && c.green() < 60 && c.blue() < 60; }));
}
