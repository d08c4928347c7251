/*
 * Exercises a table model laid over an in-memory dataset, each test starting from two rows, a and
 * b, and one hidden field. Changes in the dataset must show in the model, and a row choice or cell
 * edit made through the model must land in the dataset. The model counts rows from 0, recNo() from
 * 1, so model row 1 is record 2.
 */
#include "data/DatasetModel.h"
#include "data/MemDataset.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zorva::data;

namespace {

class DatasetModelTest : public ::testing::Test {
protected:
    MemDataset ds{{{QStringLiteral("NOME"), FieldType::String, 20},
                   {QStringLiteral("PESO"), FieldType::Float},
                   {QStringLiteral("OCULTO"), FieldType::Integer}}};
    DatasetModel model{&ds};

    void SetUp() override
    {
        // Hidden before the dataset is handed to the model again; the rows come last, so the model
        // has to follow them as they are appended.
        ds.field(2).setVisible(false);
        ds.open();
        model.setDataset(&ds);
        ds.appendRecord({QStringLiteral("a"), 1234.5, 1});
        ds.appendRecord({QStringLiteral("b"), 2.0, 2});
    }
};

TEST_F(DatasetModelTest, FollowsTheDataset)
{
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2); // the hidden field is no column
    ds.fieldByName(QStringLiteral("PESO")).setDisplayFormat(QStringLiteral(",#0.000"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1.234,500"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toDouble(), 1234.5);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("NOME"));

    ds.first();
    ds.remove();
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("b"));
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DatasetModelTest, CurrentRowInStepBothWays)
{
    QSignalSpy moved(&model, &DatasetModel::currentRowChanged);
    ds.first();
    EXPECT_EQ(model.currentRow(), 0);
    model.setCurrentRow(1);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last().at(0).toInt(), 1);
}

TEST_F(DatasetModelTest, EditingACellEditsTheRecord)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Moves the dataset to row a and puts it in edit state; the post is left to the caller.
    ASSERT_TRUE(model.setData(model.index(0, 1), QStringLiteral("3,5")));
    EXPECT_EQ(ds.state(), DatasetState::Edit);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("PESO")).asFloat(), 3.5);
    EXPECT_FALSE(changed.isEmpty());
    ds.post();
    // An explicit column list sets the order and shows even the hidden OCULTO, so cell (1, 0) is
    // b's 2.
    model.setColumns({QStringLiteral("OCULTO"), QStringLiteral("NOME")});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("2"));
}

} // namespace

namespace {

TEST_F(DatasetModelTest, DisabledControlsHearNothingUntilEnabled)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    ds.disableControls();
    // Disables nest: the first enable below still leaves the model silent.
    ds.disableControls();
    for (int i = 0; i < 50; ++i)
        ds.appendRecord({QStringLiteral("n%1").arg(i), double(i), i});
    ds.enableControls();
    EXPECT_TRUE(resets.isEmpty());
    // The matching enable gives one reset in place of 50 inserts; 2 + 50 rows make 52.
    ds.enableControls();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_TRUE(inserts.isEmpty());
    EXPECT_EQ(model.rowCount(), 52);
}

} // namespace
