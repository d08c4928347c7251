// Rows of one import in the list (one per document/series pair) are read
// again together after the detail window, and leave together after a
// delete.
#include "LinhasImportacao.h"

#include <data/MemDataset.h>

#include <gtest/gtest.h>

using namespace zorva;
using namespace zorva::productimport;

namespace {

// The list's columns, also those of its rows read again.
const QList<data::FieldDef> kColunas{{QStringLiteral("ID_IMPORTACAO_PRODUTO"), data::FieldType::Integer},
                                     {QStringLiteral("NUMERO_DOCUMENTO"), data::FieldType::Integer},
                                     {QStringLiteral("STATUS"), data::FieldType::String, 1},
                                     {QStringLiteral("SEQUENCIAL_ROMANEIO"), data::FieldType::Integer},
                                     {QStringLiteral("CODIGO_FORNECEDOR"), data::FieldType::Integer}};

class LinhasImportacaoTest : public ::testing::Test {
protected:
    data::MemDataset lista{kColunas};
    data::MemDataset lidas{kColunas};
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
        lidas.open();
        for (data::DatasetEvent e : {data::DatasetEvent::BeforeInsert, data::DatasetEvent::AfterInsert,
                                     data::DatasetEvent::BeforePost, data::DatasetEvent::BeforeDelete})
            lista.setHandler(e, [this](data::Dataset &) { ++handlersRun; });
    }

    QVariant at(int row, const char *field) const
    {
        return lista.valueAt(row, lista.fieldByName(QLatin1String(field)).index());
    }
};

} // namespace

TEST_F(LinhasImportacaoTest, TheImportsRowsReadAgainTakeThePlaceOfItsRows)
{
    // Import 1 as stored now: imported, and its items hold 123 and 999.
    lidas.appendRecord({1, 123, QStringLiteral("I"), 77, 101});
    lidas.appendRecord({1, 999, QStringLiteral("I"), 77, 101});
    lista.setRecNo(3); // import 2 is current
    TrocaLinhasDaImportacao(lista, 1, lidas);
    ASSERT_EQ(lista.recordCount(), 3);
    EXPECT_EQ(at(0, "NUMERO_DOCUMENTO").toInt(), 123);
    EXPECT_EQ(at(1, "NUMERO_DOCUMENTO").toInt(), 999);
    for (int row : {0, 1}) {
        EXPECT_EQ(at(row, "STATUS").toString(), QStringLiteral("I")) << row;
        EXPECT_EQ(at(row, "SEQUENCIAL_ROMANEIO").toInt(), 77) << row;
    }
    EXPECT_EQ(at(2, "ID_IMPORTACAO_PRODUTO").toInt(), 2);
    EXPECT_EQ(at(2, "STATUS").toString(), QStringLiteral("D"));
    EXPECT_EQ(lista.recNo(), 1); // on the import read again
    EXPECT_FALSE(lista.updatesPending());
    EXPECT_EQ(handlersRun, 0);
    EXPECT_TRUE(lista.handler(data::DatasetEvent::BeforePost)); // handlers are back
}

TEST_F(LinhasImportacaoTest, AnImportTheListDidNotShowComesLast)
{
    lidas.appendRecord({3, 4711, QStringLiteral("P"), QVariant(), 101});
    TrocaLinhasDaImportacao(lista, 3, lidas);
    ASSERT_EQ(lista.recordCount(), 5);
    EXPECT_EQ(at(4, "NUMERO_DOCUMENTO").toInt(), 4711);
    EXPECT_EQ(lista.recNo(), 5);
    EXPECT_EQ(lista.updateStatusAt(4), data::UpdateStatus::Unmodified);
}

TEST_F(LinhasImportacaoTest, AnUnsavedEditIsNeverDropped)
{
    lista.first();
    lista.edit();
    lista.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("C"));
    lista.post();
    lidas.appendRecord({1, 123, QStringLiteral("P"), QVariant(), 101});
    TrocaLinhasDaImportacao(lista, 1, lidas);
    EXPECT_EQ(lista.recordCount(), 4);
    EXPECT_EQ(at(0, "STATUS").toString(), QStringLiteral("C"));
    EXPECT_EQ(lista.updateStatusAt(0), data::UpdateStatus::Modified);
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
