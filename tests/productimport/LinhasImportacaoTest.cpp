// Rows of one import in the list (one per document/series pair) stay alike
// after a save or a command, and leave together after a delete.
#include "LinhasImportacao.h"

#include <data/MemDataset.h>

#include <gtest/gtest.h>

using namespace zorva;
using namespace zorva::productimport;

namespace {

class LinhasImportacaoTest : public ::testing::Test {
protected:
    data::MemDataset lista{{{QStringLiteral("ID_IMPORTACAO_PRODUTO"), data::FieldType::Integer},
                            {QStringLiteral("NUMERO_DOCUMENTO"), data::FieldType::Integer},
                            {QStringLiteral("STATUS"), data::FieldType::String, 1},
                            {QStringLiteral("SEQUENCIAL_ROMANEIO"), data::FieldType::Integer},
                            {QStringLiteral("CODIGO_FORNECEDOR"), data::FieldType::Integer}}};
    int handlersRun = 0;

    void SetUp() override
    {
        lista.setCachedUpdates(true);
        lista.open();
        lista.appendRecord({1, 123, QStringLiteral("P"), QVariant(), 101});
        lista.appendRecord({1, 456, QStringLiteral("P"), QVariant(), 101});
        lista.appendRecord({2, 789, QStringLiteral("D"), QVariant(), 102});
        lista.appendRecord({1, QVariant(), QStringLiteral("P"), QVariant(), 101});
        lista.commitUpdates();
        for (data::DatasetEvent e : {data::DatasetEvent::BeforePost, data::DatasetEvent::BeforeDelete})
            lista.setHandler(e, [this](data::Dataset &) { ++handlersRun; });
    }

    QVariant at(int row, const char *field) const
    {
        return lista.valueAt(row, lista.fieldByName(QLatin1String(field)).index());
    }
    // The first row turned I with a load list, as a save leaves it.
    void salvaPrimeira()
    {
        lista.first();
        lista.edit();
        lista.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("I"));
        lista.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(77);
        lista.post();
        lista.commitUpdates();
        handlersRun = 0;
    }
};

} // namespace

TEST_F(LinhasImportacaoTest, OtherRowsOfTheImportTakeTheSavedHeader)
{
    salvaPrimeira();
    SincronizaLinhasDaImportacao(lista);
    for (int row : {1, 3}) {
        EXPECT_EQ(at(row, "STATUS").toString(), QStringLiteral("I")) << row;
        EXPECT_EQ(at(row, "SEQUENCIAL_ROMANEIO").toInt(), 77) << row;
    }
    EXPECT_EQ(at(1, "NUMERO_DOCUMENTO").toInt(), 456); // each row keeps its own pair
    EXPECT_EQ(at(2, "STATUS").toString(), QStringLiteral("D"));
    EXPECT_FALSE(lista.updatesPending());
    EXPECT_EQ(lista.recNo(), 1);
    EXPECT_EQ(handlersRun, 0);
}

TEST_F(LinhasImportacaoTest, AnUnsavedEditIsNeverSpread)
{
    lista.first();
    lista.edit();
    lista.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("C"));
    lista.post();
    SincronizaLinhasDaImportacao(lista);
    EXPECT_EQ(at(1, "STATUS").toString(), QStringLiteral("P"));
    EXPECT_EQ(lista.updateStatusAt(1), data::UpdateStatus::Unmodified);
}

TEST_F(LinhasImportacaoTest, DeletedImportLeavesWithAllItsRows)
{
    lista.setRecNo(3); // import 2 is current
    RemoveLinhasDaImportacao(lista, 1);
    ASSERT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(at(0, "ID_IMPORTACAO_PRODUTO").toInt(), 2);
    EXPECT_EQ(lista.recNo(), 1);
    EXPECT_FALSE(lista.updatesPending());
    EXPECT_EQ(handlersRun, 0);
    EXPECT_TRUE(lista.handler(data::DatasetEvent::BeforeDelete)); // handlers are back
}
