#include "report/ReportOutput.h"

#include "report/PageRenderer.h"
#include "report/ReportError.h"
#include "report/Units.h"

#include <files/WholeFile.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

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

void writePdfFile(const QString &path, const QByteArray &document)
{
    QString reason;
    if (!files::writeWholeFile(path, document, &reason))
        throw ReportError(QStringLiteral("Falha ao gravar o arquivo PDF \"%1\": %2").arg(path, reason));
}

} // namespace

QByteArray pdfDocument(const PreparedReport &report, int dpi)
{
    // Drawn in memory: the PDF engine does not tell when its device fails
    // to take a write, so the file is written from the finished document.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("ZORVA - Sistemas Corporativos"));
        painted = paintPages(report, writer, dpi / kDesignDpi);
    }
    if (!painted)
        throw ReportError(QStringLiteral("Falha ao gerar o documento PDF."));
    return buffer.data();
}

void writePdf(const PreparedReport &report, const QString &path, int dpi)
{
    writePdfFile(path, pdfDocument(report, dpi));
}

void writeStandardFontPdf(const PreparedReport &report, const QString &path)
{
    writePdfFile(path, standardFontPdfDocument(report));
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
