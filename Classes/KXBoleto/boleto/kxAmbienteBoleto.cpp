#include "kxAmbienteBoleto.h"

#include "FormComponents.h"
#include "U_Preview.h"

#include <report/Report.h>
#include <report/ReportOutput.h>

#include <QDir>
#include <QPrinterInfo>

namespace {

TkxAmbienteBoleto *&Substituto()
{
    static TkxAmbienteBoleto *ambiente = nullptr;
    return ambiente;
}

} // namespace

TkxAmbienteBoleto::~TkxAmbienteBoleto() = default;

QDateTime TkxAmbienteBoleto::Agora() const
{
    return QDateTime::currentDateTime();
}

QString TkxAmbienteBoleto::PastaTemporaria() const
{
    return QDir::tempPath();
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
