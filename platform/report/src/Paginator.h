#pragma once

#include "report/Item.h"
#include "report/PreparedReport.h"

#include <QDateTime>

#include <set>
#include <vector>

namespace zorva::report {

class Band;
class Report;
class RowSource;

// Lays a report out into pages: page header, title and column header at the
// top of each page, detail rows and the summary below them, page footer at
// the bottom; a band that does not fit in what is left of the page moves to
// the next one.
class Paginator
{
public:
    Paginator(Report &report, QDateTime printedAt);

    // pageCount: the number of pages for page-count items (0 when unknown).
    PreparedReport run(int pageCount);

private:
    struct LaidBand {
        double height = 0;
        std::vector<PlacedItem> items;
    };

    std::vector<Band *> bandsOf(BandKind kind) const;
    double reservedFooterHeight() const;
    bool mayPrint(Band &band);
    LaidBand layout(const Band &band, const RowSource *rows) const;
    void place(const Band &band, LaidBand laid, double y);
    void printBand(Band &band, const RowSource *rows, bool moves);
    void printDetailRow();
    void startPage();
    void finishPage(bool last);

    Report &m_report;
    QDateTime m_printedAt;
    int m_pageCount = 0;
    PreparedReport m_out;
    double m_y = 0;
    double m_contentTop = 0;
    double m_bodyBottom = 0;
    std::set<const Band *> m_printed;
};

} // namespace zorva::report
