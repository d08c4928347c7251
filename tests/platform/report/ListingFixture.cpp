/*
 * Builds a complete product listing for the report tests: a page header, column captions, one
 * detail line per row, a closing line and a page footer. The rows are computed from their number
 * and the print time is fixed, so the same rowCount gives the same report on each run. The report
 * and its row source are returned together because the report only points to the rows.
 */
#include "ListingFixture.h"

#include "report/DataText.h"
#include "report/Label.h"
#include "report/ShapeItem.h"
#include "report/SystemData.h"
#include "report/Units.h"

namespace zorva::testsupport {

using namespace zorva::report;

Listing makeListing(int rowCount)
{
    std::vector<QVariantList> data;
    // Row 1 is "Produto 001" of 2 February 2024. As 2024 is a leap year, row 28 falls on 29
    // February and row 29 on 1 March.
    for (int i = 1; i <= rowCount; ++i)
        data.push_back({i, QStringLiteral("Produto %1").arg(i, 3, 10, QLatin1Char('0')), QDate(2024, 2, 1).addDays(i)});
    Listing listing;
    listing.rows = std::make_unique<VectorRowSource>(QStringList{"CODIGO", "DESCRICAO", "DATA"}, std::move(data));
    listing.report = std::make_unique<Report>();
    Report &r = *listing.report;
    r.setTitle(QStringLiteral("Listagem de Produtos"));
    // A plain pointer: Listing owns the rows and must keep them as long as the report is used.
    // Both live on the heap, so moving the Listing leaves the pointer valid.
    r.setRows(listing.rows.get());
    r.setPrintDateTime(QDateTime(QDate(2024, 12, 16), QTime(10, 5, 7)));

    Band *header = r.addBand(BandKind::PageHeader, "QRBand2", 56);
    // The title is read here, so setTitle() has to come before.
    auto *title = header->addItem(std::make_unique<Label>("QRLabel1", r.title()));
    title->setFont(designFont("Arial", 14));
    title->setGeometry(QRectF(400, 20, 300, 22));
    title->setAutoSize(true);
    title->setAlignment(Qt::AlignRight);
    title->setAlignToBand(true);
    header->addItem(std::make_unique<ShapeItem>("QRShape2"))->setGeometry(QRectF(0, 50, r.bandWidth(), 4));

    Band *columns = r.addBand(BandKind::ColumnHeader, "ColumnHeaderBand1", 20);
    columns->setBackground(Qt::lightGray);
    const char *captions[] = {"Código", "Descrição", "Data"};
    // Paired with the captions by index. The names must be those given to the VectorRowSource
    // above.
    const char *fields[] = {"CODIGO", "DESCRICAO", "DATA"};
    Band *detail = r.addBand(BandKind::Detail, "DetailBand1", 17);
    double left = 0;
    for (int i = 0; i < 3; ++i) {
        auto *caption = columns->addItem(std::make_unique<Label>(QString(), QString::fromUtf8(captions[i])));
        caption->setGeometry(QRectF(left, 2, 150, 16));
        caption->setFont(designFont("Arial", 10, true));
        auto *field = detail->addItem(std::make_unique<DataText>(QString(), QLatin1String(fields[i])));
        field->setGeometry(QRectF(left, 1, 150, 15));
        // Columns start at 0, 160 and 320 and are 150 wide, which leaves a gap of 10. Caption and
        // field share the same left edge, so they stay in line.
        left += 160;
    }

    Band *summary = r.addBand(BandKind::Summary, "Summary", 20);
    summary->addItem(std::make_unique<Label>("Total", QStringLiteral("Fim da listagem")))->setGeometry(QRectF(0, 2, 200, 16));

    Band *footer = r.addBand(BandKind::PageFooter, "QRBand4", 33);
    footer->setFrame(Qt::TopEdge);
    auto *system = footer->addItem(std::make_unique<Label>("QRLabel4", QStringLiteral(" ZORVA - Sistemas Corporativos")));
    system->setGeometry(QRectF(0, 4, 250, 16));
    footer->addItem(std::make_unique<Label>("QRLabel5", QStringLiteral("Emissão:")))->setGeometry(QRectF(300, 4, 60, 16));
    auto *issued = footer->addItem(std::make_unique<SystemData>("QRSysData1", SystemData::Kind::DateTime));
    issued->setGeometry(QRectF(362, 4, 150, 16));
    footer->addItem(std::make_unique<Label>("QRLabel6", QStringLiteral("Página:")))->setGeometry(QRectF(600, 4, 60, 16));
    auto *page = footer->addItem(std::make_unique<SystemData>("QRSysData2", SystemData::Kind::PageNumber));
    page->setGeometry(QRectF(660, 4, 40, 16));
    page->setAutoSize(true);
    page->setAlignment(Qt::AlignRight);
    page->setAlignToBand(true);
    return listing;
}

} // namespace zorva::testsupport
