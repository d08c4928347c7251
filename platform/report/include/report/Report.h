#pragma once

#include "report/Band.h"
#include "report/PageSetup.h"
#include "report/PreparedReport.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zorva::report {

class RowSource;

// A band report: the page, the bands in printing order and the rows of its
// detail bands. prepare() lays it out into pages.
class Report
{
public:
    using BeforePrint = std::function<void(Report &report)>;

    Report();
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    PageSetup &page() { return m_page; }
    const PageSetup &page() const { return m_page; }
    // Width of every band: the printable width of the page.
    double bandWidth() const { return m_page.printableWidthPx(); }

    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Rows of the detail bands. Without rows the detail bands print once;
    // with rows and none to print, they print not at all.
    RowSource *rows() const { return m_rows; }
    void setRows(RowSource *rows) { m_rows = rows; }

    bool pageHeaderOnFirstPage() const { return m_headerOnFirst; }
    void setPageHeaderOnFirstPage(bool on) { m_headerOnFirst = on; }
    bool pageFooterOnLastPage() const { return m_footerOnLast; }
    void setPageFooterOnLastPage(bool on) { m_footerOnLast = on; }

    // The time the system data prints; the moment of preparing when unset.
    QDateTime printDateTime() const { return m_printDateTime; }
    void setPrintDateTime(const QDateTime &at) { m_printDateTime = at; }

    // The printer the report goes to (the system's default when empty) and
    // the number of copies.
    const QString &printerName() const { return m_printerName; }
    void setPrinterName(const QString &name) { m_printerName = name; }
    int copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies; }

    // Runs once at the start of every preparing.
    void setBeforePrint(BeforePrint hook) { m_beforePrint = std::move(hook); }

    Band *addBand(std::unique_ptr<Band> band);
    Band *addBand(BandKind kind, const QString &name, double height);
    // A band of this report (child bands included) by name, or null.
    Band *band(const QString &name) const;
    const std::vector<std::unique_ptr<Band>> &bands() const { return m_bands; }

    // Lays the report out into pages, from its first row.
    PreparedReport prepare();

private:
    PageSetup m_page;
    QString m_title;
    RowSource *m_rows = nullptr;
    bool m_headerOnFirst = true;
    bool m_footerOnLast = true;
    QDateTime m_printDateTime;
    QString m_printerName;
    int m_copies = 1;
    BeforePrint m_beforePrint;
    std::vector<std::unique_ptr<Band>> m_bands;
};

} // namespace zorva::report
