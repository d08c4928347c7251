#pragma once

#include "report/PreparedReport.h"

#include <QString>

class QPrinter;

namespace zorva::report {

// Writes the pages as a PDF file; the file is replaced only when the whole
// document was written. Throws ReportError when it cannot be written.
void writePdf(const PreparedReport &report, const QString &path, int dpi = 1200);

// The same file written straight from the display list with the fonts every
// PDF reader carries (Helvetica, the Arial-metric face, regular and bold), so
// no font program is embedded: many times faster for runs of small documents
// such as slips. Pages whose texts use other faces, italics or characters
// outside Windows-1252 go through writePdf instead.
void writeStandardFontPdf(const PreparedReport &report, const QString &path);
// Whether writeStandardFontPdf can write the pages itself.
bool fitsStandardFontPdf(const PreparedReport &report);

// Prints the pages on the printer, each page with its own paper and
// orientation. Throws ReportError when the printer does not start.
void print(const PreparedReport &report, QPrinter &printer);
// Prints the pages on the named printer, or on the system's default one when
// no name is given, in the number of copies. Throws ReportError when no
// printer is installed or the printer does not start.
void printOnPrinter(const PreparedReport &report, const QString &printerName = {}, int copies = 1);

} // namespace zorva::report
