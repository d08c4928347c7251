#pragma once

#include <QSizeF>
#include <QString>

// Reads a PDF file back with poppler's command-line tools, as a user would.
namespace zorva::testsupport {

struct PdfInfo {
    int pages = 0;
    QSizeF pageSizePt; // of the first page
    QString title;
};

PdfInfo pdfInfo(const QString &path);
// The text of the file in reading order, pages separated by form feeds.
QString pdfText(const QString &path);
// The bounding box of the first word equal to word, in points from the top-left
// of its page, and that page (from 1); an empty box when not found.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
PdfWord pdfWord(const QString &path, const QString &word);

} // namespace zorva::testsupport
