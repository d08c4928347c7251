// The drawn bar code, as a scanner reads it: every bank's picture, with a
// white quiet zone around it, decoded by zbarimg.
#include "KxBoletoTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The picture centred on white, ten narrow elements of margin on each side.
QImage ComZonaDeSilencio(const QImage &barras)
{
    QImage folha(barras.width() + 40, barras.height() + 20, QImage::Format_RGB32);
    folha.fill(Qt::white);
    QPainter pintor(&folha);
    pintor.drawImage(20, 10, barras);
    return folha;
}

using KxLeituraCodigoBarras = KxBoletoTest;

TEST_F(KxLeituraCodigoBarras, ZbarimgLeOCodigoDeCadaBanco)
{
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg não encontrado: instale o pacote zbar-tools";

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QStringList arquivos;
    QStringList codigos;
    for (const QString &classe : TkxRegistroBancos::Instancia().NomesClasses()) {
        TkxTitulo titulo;
        Preencher(titulo, classe.right(3));
        const auto codigo = titulo.CodigoBarra();
        const QString arquivo = pasta.filePath(classe + u".png"_s);
        ASSERT_TRUE(ComZonaDeSilencio(codigo->Imagem()).save(arquivo, "PNG")) << arquivo.toStdString();
        arquivos << arquivo;
        codigos << codigo->Codigo;
    }

    QProcess leitor;
    leitor.start(zbarimg, QStringList{u"--raw"_s, u"-q"_s, u"-Sdisable"_s, u"-Si25.enable"_s} + arquivos);
    ASSERT_TRUE(leitor.waitForFinished(60000)) << "zbarimg não terminou";
    EXPECT_EQ(leitor.exitCode(), 0) << leitor.readAllStandardError().toStdString();
    const QStringList lidos = QString::fromLatin1(leitor.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lidos, codigos);
}

} // namespace
