#include "report/ReportOutput.h"

#include "report/PageRenderer.h"
#include "report/ReportError.h"
#include "report/Units.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace zorva::report {

namespace {

// Paints every page on a paged device; the device's layout follows each
// page, and the painter starts once the first page's layout is set.
template <class Device>
bool paintPages(const PreparedReport &report, Device &device, double scale)
{
    if (report.pages.empty())
        return true;
    device.setPageLayout(report.pages.front().setup.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        const PreparedPage &page = report.pages[i];
        if (i > 0) {
            device.setPageLayout(page.setup.pageLayout());
            device.newPage();
        }
        renderPage(painter, page, scale);
    }
    return painter.end();
}

} // namespace

void writePdf(const PreparedReport &report, const QString &path, int dpi)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Falha ao gravar o arquivo PDF \"%1\": %2").arg(path, file.errorString()));
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(dpi);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("ZORVA - Sistemas Corporativos"));
        painted = paintPages(report, writer, dpi / kDesignDpi);
    }
    if (!painted) {
        file.cancelWriting();
        throw ReportError(QStringLiteral("Falha ao gravar o arquivo PDF \"%1\".").arg(path));
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("Falha ao gravar o arquivo PDF \"%1\": %2").arg(path, file.errorString()));
}

void print(const PreparedReport &report, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setDocName(report.title);
    if (!paintPages(report, printer, printer.resolution() / kDesignDpi)) {
        throw ReportError(QStringLiteral("Falha ao imprimir o relatório na impressora \"%1\".")
                              .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                   : printer.printerName()));
    }
}

void printOnPrinter(const PreparedReport &report, const QString &printerName, int copies)
{
    // With no printer installed at all there is none to name in a message.
    if (printerName.isEmpty() && QPrinterInfo::availablePrinters().isEmpty())
        throw ReportError(QStringLiteral("Nenhuma impressora instalada: instale uma impressora para imprimir o relatório."));
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    printer.setCopyCount(copies);
    print(report, printer);
}

} // namespace zorva::report
