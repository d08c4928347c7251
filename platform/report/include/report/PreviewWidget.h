#pragma once

#include "report/PreparedReport.h"

#include <QAbstractScrollArea>

class QPrinter;

namespace zorva::report {

class Report;

// Shows prepared pages one at a time on a grey desk, with zoom and page
// navigation. The page area scrolls; its scroll bars are the caller's to
// drive for keyboard paging.
class PreviewWidget : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Zoom { PageWidth, WholePage, Percentage };

    explicit PreviewWidget(QWidget *parent = nullptr);
    ~PreviewWidget() override;

    // Shows a report (not owned): its pages are prepared now.
    void setReport(Report *report);
    Report *report() const { return m_report; }
    // Prepares the report's pages again, staying on the page shown.
    void prepare();
    // Shows pages prepared elsewhere.
    void setPages(PreparedReport pages);
    const PreparedReport &pages() const { return m_pages; }

    int pageCount() const { return m_pages.pageCount(); }
    // The page shown, from 1; 0 when there is none.
    int pageNumber() const { return m_page; }
    // Goes to a page; numbers outside 1..pageCount go to the nearest page.
    void gotoPage(int number);
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();

    Zoom zoom() const { return m_zoom; }
    void setZoom(Zoom zoom);
    int zoomPercentage() const { return m_percentage; }
    // Sets the zoom to that percentage of the design size.
    void setZoomPercentage(int percentage);
    // Screen pixels per design pixel as the zoom now gives.
    double scale() const;

    // Grey space around the page, in screen pixels.
    int deadSpace() const { return m_deadSpace; }
    void setDeadSpace(int pixels);

    QString statusText() const { return m_status; }

    // Prints the pages on the report's printer (see Report::printerName);
    // throws ReportError when it does not start.
    void print();
    void print(QPrinter &printer);

signals:
    void pageChanged(int number);
    void statusChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load(PreparedReport pages, int page);
    QSizeF pageSizePx() const;
    void updateScrollBars();
    void showPage(int number, bool notify);
    void setStatus(const QString &text);

    Report *m_report = nullptr;
    PreparedReport m_pages;
    int m_page = 0;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percentage = 100;
    int m_deadSpace = 30;
    QString m_status;
};

} // namespace zorva::report
