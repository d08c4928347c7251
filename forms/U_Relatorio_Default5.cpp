/*
 * Builds the fixed frame of a printed page: the constructor sets up the page, then creates a
 * header band and a footer band and places their items by coordinates, keeping raw pointers in the
 * public members. The logo is not loaded during construction. Both before-print handlers, the
 * report's and the header band's, call CarregarLogotipo, and the tag of QRImage1 is the state they
 * share, so only the first call that finds the image enabled loads it.
 */
#include "U_Relatorio_Default5.h"

#include "report/ImageItem.h"
#include "report/Label.h"
#include "report/ShapeItem.h"
#include "report/SystemData.h"
#include "report/Units.h"

#include "core/U_ZORVA.h"

using namespace zorva::report;

namespace {

template <class T>
T *add(Band *band, std::unique_ptr<T> item, const QRectF &geometry)
{
    item->setGeometry(geometry);
    // The band receives ownership through the unique_ptr; the pointer returned only refers to the
    // item.
    return band->addItem(std::move(item));
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    setTitle(QStringLiteral("Visualização"));
    page().paper = Paper::A4;
    page().orientation = QPageLayout::Portrait;
    page().marginsMm = QMarginsF(10, 10, 10, 10);
    setPageHeaderOnFirstPage(true);
    setPageFooterOnLastPage(true);
    setBeforePrint([this](Report &sender) { QuickRepBeforePrint(sender); });

    // Taken after the paper and margins are set; items on the right are placed back from it, so
    // the title runs from width - 300 to width.
    const double width = bandWidth();
    QRBand2 = addBand(BandKind::PageHeader, QStringLiteral("QRBand2"), 56);
    QRBand2->setBeforePrint([this](Band &sender, bool &print) { QRBand2BeforePrint(sender, print); });
    QRImage1 = add(QRBand2, std::make_unique<ImageItem>(QStringLiteral("QRImage1")), QRectF(0, 4, 145, 47));
    QRImage1->setStretch(true);
    QRLabel1 = add(QRBand2, std::make_unique<Label>(QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório")),
                   QRectF(width - 300, 20, 300, 22));
    QRLabel1->setFont(designFont(QStringLiteral("Arial"), 14));
    QRLabel1->setAlignment(Qt::AlignRight);
    QRLabel1->setAutoSize(true);
    QRLabel1->setAlignToBand(true);
    // From 52 with height 4 it ends at 56, the band's height, just below the logo, which ends at 4
    // + 47 = 51.
    QRShape2 = add(QRBand2, std::make_unique<ShapeItem>(QStringLiteral("QRShape2")), QRectF(0, 52, width, 4));

    QRBand4 = addBand(BandKind::PageFooter, QStringLiteral("QRBand4"), 33);
    ShapeRodape = add(QRBand4, std::make_unique<ShapeItem>(QStringLiteral("ShapeRodape")), QRectF(0, 0, width, 4));
    QRLabel4 = add(QRBand4, std::make_unique<Label>(QStringLiteral("QRLabel4"), QStringLiteral(" ZORVA - Sistemas Corporativos")),
                   QRectF(0, 8, 220, 17));
    QRLabel4->setAutoSize(true);
    QRLabel5 = add(QRBand4, std::make_unique<Label>(QStringLiteral("QRLabel5"), QStringLiteral("Emissão:")),
                   QRectF(280, 8, 55, 17));
    QRLabel5->setAutoSize(true);
    QRSysData1 = add(QRBand4, std::make_unique<SystemData>(QStringLiteral("QRSysData1"), SystemData::Kind::DateTime),
                     QRectF(338, 8, 130, 17));
    QRSysData1->setAutoSize(true);
    QRLabel6 = add(QRBand4, std::make_unique<Label>(QStringLiteral("QRLabel6"), QStringLiteral("Página:")),
                   QRectF(620, 8, 50, 17));
    QRLabel6->setAutoSize(true);
    QRSysData2 = add(QRBand4, std::make_unique<SystemData>(QStringLiteral("QRSysData2"), SystemData::Kind::PageNumber),
                     QRectF(width - 40, 8, 40, 17));
    QRSysData2->setAutoSize(true);
    QRSysData2->setAlignment(Qt::AlignRight);
    QRSysData2->setAlignToBand(true);
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::QuickRepBeforePrint(Report &)
{
    CarregarLogotipo();
}

// The print flag is left untouched, so this handler never suppresses the header.
void TF_Relatorio_Default5::QRBand2BeforePrint(Band &, bool &)
{
    CarregarLogotipo();
}

void TF_Relatorio_Default5::CarregarLogotipo()
{
    // A disabled image returns before being marked, so enabling it later still lets the next call
    // load the logo.
    if (!QRImage1->isEnabled() || QRImage1->tag() != 0)
        return;
    // Marked first, so that a load that fails is not tried again.
    QRImage1->setTag(1);
    try {
        QRImage1->setImage(LogotipoEmpresa());
    } catch (...) {
        // The report prints without a logo.
        QRImage1->setImage(QImage());
    }
}
