#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;

namespace zorva::report {

class PreviewWidget;
class Report;

// The report's own preview window: maximized, zoomed to the whole page, with
// page buttons, printing and saving as PDF. Its caption is the report's
// title.
class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PreviewDialog(Report &report, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    PreviewWidget *viewer() const { return m_viewer; }

    // Writes the pages to a PDF file; failures are shown to the user (through
    // the dialog service).
    bool savePdf(const QString &path);
    // Asks for a file name (PDF offered first) and saves.
    void save();
    // Prints on the report's printer; failures are shown to the user.
    void print();

    // Prepares the report and shows it modally, maximized.
    static void preview(Report &report, QWidget *parent = nullptr);

private:
    void showError(const QString &message);

    Report &m_report;
    PreviewWidget *m_viewer = nullptr;
    QComboBox *m_zoom = nullptr;
    QSpinBox *m_page = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace zorva::report
