#pragma once

#include "report/PreparedReport.h"

#include <QString>

class QPrinter;

namespace zorva::report {

// Writes the pages as a PDF file; the file is replaced only when the whole
// document was written. Throws ReportError when it cannot be written.
void writePdf(const PreparedReport &report, const QString &path, int dpi = 1200);

// Prints the pages on the printer, each page with its own paper and
// orientation. Throws ReportError when the printer does not start.
void print(const PreparedReport &report, QPrinter &printer);

} // namespace zorva::report
