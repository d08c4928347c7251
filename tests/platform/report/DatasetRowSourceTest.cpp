/*
 * Checks the row source that lets a Report print from a MemDataset. The report walks all the
 * records, items fetch their fields by name, and afterwards the dataset stands where it stood,
 * without having signalled each step. A closed dataset and an open one without records both give
 * no rows.
 */
#include "report/DataText.h"
#include "report/DatasetRowSource.h"
#include "report/Report.h"

#include "data/MemDataset.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zorva::report;
using zorva::data::FieldDef;
using zorva::data::FieldType;
using zorva::data::MemDataset;

TEST(DatasetRowSource, PrintsEveryRecordAsItsFieldsDisplayItAndKeepsTheDatasetsPlace)
{
    MemDataset dataset({FieldDef{"CODIGO", FieldType::Integer}, FieldDef{"PRECO", FieldType::Float}});
    dataset.open();
    for (int i = 1; i <= 3; ++i)
        dataset.appendRecord({i, 1000.5 * i});
    // In the format the comma groups thousands and the point marks decimals; the text has them the
    // other way round, so 1000.5 prints as 1.000,50.
    dataset.fieldByName("PRECO").setDisplayFormat("#,##0.00");
    // The middle record, so that a walk left at either end would show.
    dataset.setRecNo(2);
    QSignalSpy moves(&dataset, &MemDataset::currentChanged);

    DatasetRowSource rows(dataset);
    Report report;
    report.setRows(&rows);
    Band *detail = report.addBand(BandKind::Detail, "Detalhe", 17);
    // The lower-case name still finds CODIGO.
    detail->addItem(std::make_unique<DataText>("Codigo", "codigo"))->setGeometry(QRectF(0, 0, 50, 15));
    detail->addItem(std::make_unique<DataText>("Preco", "PRECO"))->setGeometry(QRectF(60, 0, 80, 15));

    const PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pageCount(), 1);
    EXPECT_EQ(prepared.pages[0].texts(),
              (QStringList{"1", "1.000,50", "2", "2.001,00", "3", "3.001,50"}));
    EXPECT_EQ(dataset.recNo(), 2);
    EXPECT_LE(moves.count(), 1); // one refresh when the controls wake up, not one per row
}

TEST(DatasetRowSource, AClosedOrEmptyDatasetPrintsNoRows)
{
    MemDataset dataset({FieldDef{"CODIGO", FieldType::Integer}});
    DatasetRowSource rows(dataset);
    EXPECT_FALSE(rows.first());
    dataset.open();
    EXPECT_FALSE(rows.first());
    EXPECT_FALSE(rows.value("CODIGO").isValid());
}
