/*
 * Forwards the preview widget's page and status signals to the viewer's own notify events.
 */
#include "ppViewer.h"

TppViewer::TppViewer(QWidget *parent) : PreviewWidget(parent)
{
    connect(this, &PreviewWidget::pageChanged, this, [this] { OnPageChange.dispatch(this, this); });
    connect(this, &PreviewWidget::statusChanged, this, [this] { OnStatusChange.dispatch(this, this); });
}
