#include "kxAmbienteBoleto.h"

#include "FormComponents.h"
#include "U_Preview.h"

#include <report/Report.h>
#include <report/ReportOutput.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace {

TkxAmbienteBoleto *&Substituto()
{
    static TkxAmbienteBoleto *ambiente = nullptr;
    return ambiente;
}

// A folder a file can be written in: absolute, existing, and a file can be
// created there. The permission bits alone say yes to the superuser where
// nothing can be created (/proc, a read-only mount), so a file is tried.
bool PastaGravavel(const QString &APasta)
{
    if (APasta.isEmpty() || QDir::isRelativePath(APasta) || !QFileInfo(APasta).isDir())
        return false;
    QTemporaryFile prova(QDir(APasta).filePath(QStringLiteral("kxboleto-XXXXXX")));
    return prova.open();
}

} // namespace

TkxAmbienteBoleto::~TkxAmbienteBoleto() = default;

QDateTime TkxAmbienteBoleto::Agora() const
{
    return QDateTime::currentDateTime();
}

QString TkxAmbienteBoleto::PastaTemporaria() const
{
    // Qt's temporary folder follows TMPDIR, and is an empty path when TMPDIR
    // names no existing folder. A folder that cannot be used gives way to
    // the one Qt documents for a TMPDIR that is not set.
    const QString pedida = QDir::tempPath();
    if (PastaGravavel(pedida))
        return pedida;
    const QString semTmpdir = QStringLiteral("/tmp");
    if (PastaGravavel(semTmpdir))
        return semTmpdir;
    // Neither can be written: the folder asked for, absolute, so that the
    // failure to write names it.
    const QString tmpdir = qEnvironmentVariable("TMPDIR");
    return QDir(tmpdir.isEmpty() ? semTmpdir : tmpdir).absolutePath();
}

QStringList TkxAmbienteBoleto::Impressoras() const
{
    return QPrinterInfo::availablePrinterNames();
}

void TkxAmbienteBoleto::Visualizar(zorva::report::Report &ARelatorio)
{
    registerFormComponents();
    zorva::ui::FormPtr<TF_Preview> preview(zorva::ui::Form::create<TF_Preview>());
    preview->setCaption(ARelatorio.title());
    preview->Execute(ARelatorio);
}

void TkxAmbienteBoleto::Imprimir(zorva::report::Report &ARelatorio)
{
    zorva::report::printOnPrinter(ARelatorio.prepare(), ARelatorio.printerName(), ARelatorio.copies());
}

TkxAmbienteBoleto &TkxAmbienteBoleto::Atual()
{
    static TkxAmbienteBoleto maquina;
    return Substituto() ? *Substituto() : maquina;
}

void TkxAmbienteBoleto::Definir(TkxAmbienteBoleto *AAmbiente)
{
    Substituto() = AAmbiente;
}
