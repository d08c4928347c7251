#pragma once

#include "report/PreparedReport.h"

#include <QByteArray>
#include <QString>

class QPrinter;

namespace zorva::report {

// The pages as a PDF document, drawn in memory. Throws ReportError when they
// cannot be drawn.
QByteArray pdfDocument(const PreparedReport &report, int dpi = 1200);
// Writes the pages as a PDF file, whole or not at all: a file already there
// is replaced only by the whole document. Throws ReportError, with the
// system's reason, when it cannot be written.
void writePdf(const PreparedReport &report, const QString &path, int dpi = 1200);

// The same document written straight from the display list with the fonts
// every PDF reader carries (Helvetica, the Arial-metric face, regular and
// bold), so no font program is embedded: many times faster for runs of small
// documents such as slips. Pages whose texts use other faces, italics or
// characters outside Windows-1252 are drawn by pdfDocument instead.
QByteArray standardFontPdfDocument(const PreparedReport &report);
// Writes that document as a PDF file, as writePdf does.
void writeStandardFontPdf(const PreparedReport &report, const QString &path);
// Whether standardFontPdfDocument can write the pages itself.
bool fitsStandardFontPdf(const PreparedReport &report);

// Prints the pages on the printer, each page with its own paper and
// orientation. Throws ReportError when the printer does not start.
void print(const PreparedReport &report, QPrinter &printer);
// Prints the pages on the named printer, or on the system's default one when
// no name is given, in the number of copies. Throws ReportError when no
// printer is installed or the printer does not start.
void printOnPrinter(const PreparedReport &report, const QString &printerName = {}, int copies = 1);

} // namespace zorva::report
