/*
 * Covers the in-memory dataset on its own: navigation, text limits, search, editing, cached
 * updates and event handlers. A record is changed between edit() or append() and post() or
 * cancel(). With cached updates a second level lies above that: posted changes stay pending until
 * commitUpdates() accepts them or cancelUpdates() takes them back. Handlers run inside these calls
 * and can stop one by throwing.
 */
#include "data/DataError.h"
#include "data/MemDataset.h"
#include "data/UpdateSql.h"

#include <gtest/gtest.h>

using namespace zorva::data;

namespace {

// The shape of the import run's inconsistency list.
QList<FieldDef> inconsistencyColumns()
{
    // appendRecord fills these by position, so the order matters to the tests below; columns past
    // the end of a shorter list stay null.
    return {{QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), FieldType::Integer},
            {QStringLiteral("ARQUIVO"), FieldType::String, 60},
            {QStringLiteral("LINHA"), FieldType::Integer},
            {QStringLiteral("POSICAO"), FieldType::String, 10},
            {QStringLiteral("CONTEUDO"), FieldType::String, 30},
            {QStringLiteral("ERRO"), FieldType::String, 500}};
}

TEST(MemDataset, RowsKeepOrderAndTextsAreCutToTheirColumn)
{
    MemDataset list(inconsistencyColumns());
    list.open();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.eof());
    // POSICAO holds 10 characters, so this text of 18 is cut to "Peso Líqui" without an error.
    list.appendRecord({0, QStringLiteral("a.txt"), 1, QStringLiteral("Peso Líquido bruto"), QStringLiteral("x"), QStringLiteral("erro 1")});
    list.appendRecord({0, QStringLiteral("a.txt"), 2, QStringLiteral("85 a 90"), QString(), QStringLiteral("erro 2")});
    ASSERT_EQ(list.recordCount(), 2);
    list.first();
    EXPECT_EQ(list.fieldByName(QStringLiteral("posicao")).asString(), QStringLiteral("Peso Líqui"));
    list.next();
    EXPECT_TRUE(list.fieldByName(QStringLiteral("CONTEUDO")).isNull()); // '' is null
    int lines = 0;
    // Adds 1 + 2, which shows that the loop visits both records once and ends at eof.
    for (list.first(); !list.eof(); list.next())
        lines += int(list.fieldByName(QStringLiteral("LINHA")).asInteger());
    EXPECT_EQ(lines, 3);
    EXPECT_THROW(list.fieldByName(QStringLiteral("NADA")), DataError);
    // A character outside the BMP counts as one, as the database counts it,
    // and is never split in two.
    const QString boi = QString::fromUtf8("\xF0\x9F\x90\x82");
    // Each of these characters takes two QString units, so the cut to 10 characters keeps 20
    // units; cutting by units would leave only 5 of them.
    list.appendRecord({0, QStringLiteral("a.txt"), 3, boi.repeated(11)});
    EXPECT_EQ(list.fieldByName(QStringLiteral("POSICAO")).asString(), boi.repeated(10));
}

TEST(MemDataset, LocateAndDelete)
{
    MemDataset list(inconsistencyColumns());
    list.open();
    list.appendRecord({0, QStringLiteral("placeholder")});
    list.appendRecord({7, QStringLiteral("b.txt")});
    EXPECT_TRUE(list.locate(QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), 7));
    EXPECT_EQ(list.recNo(), 2);
    EXPECT_TRUE(list.locate(QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), 0));
    // Once record 1 is gone the cursor stands on the one that followed it, b.txt.
    list.remove();
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.fieldByName(QStringLiteral("ARQUIVO")).asString(), QStringLiteral("b.txt"));
    // Several key fields are parted by semicolons and their values follow in the same order. The
    // null value matches the LINHA that was never filled, so only the case of "B.TXT" makes this
    // search fail.
    EXPECT_FALSE(list.locate(QStringLiteral("ARQUIVO;LINHA"), QVariantList{QStringLiteral("B.TXT"), QVariant()}));
    LocateOptions ci;
    ci.caseInsensitive = true;
    EXPECT_TRUE(list.locate(QStringLiteral("ARQUIVO;LINHA"), QVariantList{QStringLiteral("B.TXT"), QVariant()}, ci));
}

// Cached updates over comment-only statements: an editable row set whose
// changes never reach a database.
TEST(MemDataset, CommentOnlyUpdateObjectAppliesNothing)
{
    MemDataset criteria({{QStringLiteral("CONECTOR"), FieldType::String, 2},
                         {QStringLiteral("CAMPO"), FieldType::String, 30}});
    UpdateSql upd;
    upd.setModifySql({QStringLiteral("/* inserido para permitir alterar */")});
    upd.setInsertSql({QStringLiteral("/* inserido para permitir inserir */")});
    upd.setDeleteSql({QStringLiteral("/* inserido para permitir excluir */")});
    criteria.setCachedUpdates(true);
    criteria.setUpdateObject(&upd);
    criteria.open();
    // Runs once the new record exists but before append() returns, so it can fill in defaults that
    // the user may still change.
    criteria.setHandler(DatasetEvent::AfterInsert, [](Dataset &ds) {
        ds.fieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("E"));
    });
    criteria.append();
    criteria.fieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("STATUS"));
    criteria.post();
    EXPECT_EQ(criteria.fieldByName(QStringLiteral("CONECTOR")).asString(), QStringLiteral("E"));
    EXPECT_TRUE(criteria.updatesPending());
    // The pending insert goes through the update object, whose text is only a comment, so there is
    // nothing to run and no error.
    EXPECT_NO_THROW(criteria.applyUpdates());
    // Accepts the changes: nothing is pending any more, yet the row stays in the set.
    criteria.commitUpdates();
    EXPECT_FALSE(criteria.updatesPending());
    EXPECT_EQ(criteria.recordCount(), 1);
}

TEST(MemDataset, EditCancelPostAndOldValues)
{
    MemDataset ds({{QStringLiteral("NOME"), FieldType::String, 20}, {QStringLiteral("PESO"), FieldType::Bcd, 0, 3}});
    ds.setCachedUpdates(true);
    ds.open();
    ds.appendRecord({QStringLiteral("a"), QStringLiteral("1.500")});
    // Makes the inserted row the baseline; without this it would still count as a pending insert,
    // not as Unmodified.
    ds.commitUpdates();
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x")), DataError); // browsing
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("b"));
    // Text set through the field uses the decimal comma, while value() holds the number with a
    // point: "2,25" is kept as 2.25.
    ds.fieldByName(QStringLiteral("PESO")).setAsString(QStringLiteral("2,25"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("a"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PESO")).value().toString(), QStringLiteral("2.25"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PESO")).asString(), QStringLiteral("2,25"));
    // Drops both edits at once and leaves no trace in the update status.
    ds.cancel();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("a"));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Unmodified);

    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("c"));
    ds.append(); // leaving the record posts it
    EXPECT_EQ(ds.state(), DatasetState::Insert);
    // Drops only the new, empty record. The change to c was posted by append() and stays, as a
    // pending modification.
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("c"));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Modified);
    // Goes back past the post to the committed baseline, so c becomes a again.
    ds.cancelUpdates();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("a"));
}

TEST(MemDataset, AnIntegerFieldTakesARoundedNumberAndRefusesOneBeyondTheRangeAsTyped)
{
    MemDataset ds({{QStringLiteral("QUANTIDADE"), FieldType::Integer}});
    ds.open();
    ds.appendRecord({7});
    ds.edit();
    Field &f = ds.fieldByName(QStringLiteral("QUANTIDADE"));
    // A half rounds away from zero, giving 3.
    f.setAsString(QStringLiteral("2,5"));
    EXPECT_EQ(f.asInteger(), 3);
    // Refused as typed, not as the double it became ("1e+20").
    for (const char *text : {"99999999999999999999", "-1e19", "1e999", " 99999999999999999999,5 "}) {
        try {
            f.setAsString(QString::fromLatin1(text));
            ADD_FAILURE() << text << " taken";
        } catch (const DataError &e) {
            EXPECT_EQ(e.message().toStdString(), std::string("'") + text + "' não é um valor numérico válido");
        }
        EXPECT_EQ(f.asInteger(), 3) << text;
    }
    // A number given as a double meets the same limit.
    EXPECT_THROW(f.setValue(1e19), DataError);
    EXPECT_EQ(f.asInteger(), 3);
}

TEST(MemDataset, SilentAbortInBeforeHandlerKeepsTheRecord)
{
    MemDataset ds({{QStringLiteral("STATUS"), FieldType::String, 1}});
    ds.open();
    ds.appendRecord({QStringLiteral("I")});
    // Throwing from a Before handler stops the operation. The exception reaches the caller of
    // remove(), the record stays and the dataset is still browsing.
    ds.setHandler(DatasetEvent::BeforeDelete, [](Dataset &d) {
        if (d.fieldByName(QStringLiteral("STATUS")).asString() == QLatin1String("I"))
            throw SilentAbort();
    });
    EXPECT_THROW(ds.remove(), SilentAbort);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.state(), DatasetState::Browse);

    ds.setHandler(DatasetEvent::BeforePost, [](Dataset &) { throw SilentAbort(); });
    ds.edit();
    ds.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("P"));
    // A refused post leaves the dataset in edit state with the new value, so the caller can
    // correct it or, as here, cancel back to I.
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(ds.state(), DatasetState::Edit);
    ds.cancel();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("I"));
}

TEST(MemDataset, EventsInOrder)
{
    MemDataset ds({{QStringLiteral("A"), FieldType::Integer}});
    QStringList seen;
    const std::pair<DatasetEvent, const char *> events[] = {
        {DatasetEvent::AfterOpen, "AfterOpen"},     {DatasetEvent::BeforeInsert, "BeforeInsert"},
        {DatasetEvent::AfterInsert, "AfterInsert"}, {DatasetEvent::BeforePost, "BeforePost"},
        {DatasetEvent::AfterPost, "AfterPost"},     {DatasetEvent::AfterScroll, "AfterScroll"},
        {DatasetEvent::BeforeDelete, "BeforeDelete"}, {DatasetEvent::AfterDelete, "AfterDelete"},
    };
    for (const auto &[event, name] : events) {
        const QString n = QString::fromLatin1(name);
        // The name is captured by value because n ends with each pass of the loop; the list is
        // shared by all handlers.
        ds.setHandler(event, [&seen, n](Dataset &) { seen << n; });
    }
    ds.open();
    ds.append();
    ds.field(0).setAsInteger(1);
    ds.post();
    ds.remove();
    // Opening and inserting each end with a scroll, posting doesn't move the cursor and so has
    // none, and deleting scrolls even when the last record goes.
    EXPECT_EQ(seen.join(u','), QStringLiteral("AfterOpen,AfterScroll,BeforeInsert,AfterInsert,AfterScroll,"
                                              "BeforePost,AfterPost,BeforeDelete,AfterDelete,AfterScroll"));
}

} // namespace
