/*
 * Builds a window around a PreviewWidget and connects its buttons, page box and zoom list to it.
 * Commands go from the controls to the viewer, and the viewer's signals bring the current page and
 * the status text back to the controls. Saving and printing use the pages the viewer holds,
 * without preparing the report again. ReportErrors raised by these two are shown in a message box.
 */
#include "report/PreviewDialog.h"

#include "report/PreviewWidget.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"

#include <ui/Dialogs.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zorva::report {

// The dialog keeps a reference to the report, so the report must outlive it.
PreviewDialog::PreviewDialog(Report &report, QWidget *parent) : QDialog(parent), m_report(report)
{
    setWindowTitle(report.title());
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    layout->addLayout(bar);
    m_viewer = new PreviewWidget(this);
    m_viewer->setZoom(PreviewWidget::Zoom::WholePage);
    layout->addWidget(m_viewer, 1);
    m_status = new QLabel(this);
    layout->addWidget(m_status);

    auto button = [this, bar](const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        // Buttons in a dialog are auto-default otherwise, and Enter in the page box would then
        // press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
    };
    button(QStringLiteral("Primeira"), [this] { m_viewer->firstPage(); });
    button(QStringLiteral("Anterior"), [this] { m_viewer->priorPage(); });
    m_page = new QSpinBox(this);
    m_page->setMinimum(1);
    bar->addWidget(m_page);
    connect(m_page, &QSpinBox::valueChanged, m_viewer, &PreviewWidget::gotoPage);
    button(QStringLiteral("Próxima"), [this] { m_viewer->nextPage(); });
    button(QStringLiteral("Última"), [this] { m_viewer->lastPage(); });
    m_zoom = new QComboBox(this);
    // Filling the empty list selects index 0, which matches the WholePage zoom set above. The
    // signal is connected only afterwards, so filling it triggers nothing.
    m_zoom->addItems({QStringLiteral("Página Inteira"), QStringLiteral("Largura da Página"), QStringLiteral("100%")});
    bar->addWidget(m_zoom);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index == 0)
            m_viewer->setZoom(PreviewWidget::Zoom::WholePage);
        else if (index == 1)
            m_viewer->setZoom(PreviewWidget::Zoom::PageWidth);
        else
            m_viewer->setZoomPercentage(100);
    });
    button(QStringLiteral("Imprimir"), [this] { print(); });
    button(QStringLiteral("Salvar"), [this] { save(); });
    bar->addStretch(1);
    button(QStringLiteral("Fechar"), [this] { reject(); });

    connect(m_viewer, &PreviewWidget::statusChanged, m_status, &QLabel::setText);
    connect(m_viewer, &PreviewWidget::pageChanged, this, [this](int number) {
        // Without the blocker, setValue would call gotoPage again while the viewer is still
        // reporting its page change.
        const QSignalBlocker block(m_page);
        // The maximum goes first, since setValue clamps to the current range. An empty report has
        // 0 pages, and max keeps the range at 1 to 1.
        m_page->setMaximum(std::max(1, m_viewer->pageCount()));
        m_page->setValue(number);
    });
    // Comes last because it prepares the report and emits the first page and status signals, which
    // the connections above must already receive.
    m_viewer->setReport(&report);
}

PreviewDialog::~PreviewDialog() = default;

// Returns false once the error has been shown, so a caller need not report it again.
bool PreviewDialog::savePdf(const QString &path)
{
    try {
        writePdf(m_viewer->pages(), path);
        return true;
    } catch (const ReportError &error) {
        showError(error.message());
        return false;
    }
}

void PreviewDialog::save()
{
    ui::DialogRequest request;
    request.kind = ui::DialogRequest::SaveFile;
    request.caption = QStringLiteral("Salvar");
    request.filter = QStringLiteral("Arquivo PDF (*.pdf)|*.pdf");
    const ui::DialogAnswer answer = ui::dialogService().ask(request);
    // A cancelled dialog or an empty file name writes nothing.
    if (answer.result == ui::IDOK && !answer.fileName.isEmpty())
        savePdf(answer.fileName);
}

void PreviewDialog::print()
{
    try {
        m_viewer->print();
    } catch (const ReportError &error) {
        showError(error.message());
    }
}

void PreviewDialog::showError(const QString &message)
{
    ui::MessageBox(message, QStringLiteral("Erro"), ui::MB_OK | ui::MB_ICONERROR);
}

// Runs modally: exec returns when the window is closed, and the dialog on the stack goes with it.
void PreviewDialog::preview(Report &report, QWidget *parent)
{
    PreviewDialog dialog(report, parent);
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

} // namespace zorva::report
