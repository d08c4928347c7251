/*
 * Edits rows of an open query in its cache and follows them into the database. post() and remove()
 * change only the cache; applyUpdates() runs the statements of the UpdateSql object for the
 * pending rows, and commitUpdates() then marks them as done. The fixture's save() puts these calls
 * in order around a transaction, and stored() reads the table through a second query, so the tests
 * can tell cached from stored data. Failures must leave the rows pending and the table unchanged.
 */
#include "DataFixture.h"

#include "data/DataError.h"
#include "data/UpdateSql.h"

using namespace zorva::data;

namespace {

// A browse query over a small table with its update object, as the record
// editor uses it: post into the cache, apply inside a transaction, commit,
// then clear the cache.
class CachedUpdatesTest : public DataFixture {
protected:
    Query main{db};
    UpdateSql upd;

    void SetUp() override
    {
        DataFixture::SetUp();
        exec(QStringLiteral("CREATE TABLE importacao (id INTEGER PRIMARY KEY, status VARCHAR(1), layout VARCHAR(3))"));
        exec(QStringLiteral("INSERT INTO importacao VALUES (1, 'P', '206')"));
        exec(QStringLiteral("INSERT INTO importacao VALUES (2, 'D', 'CSV')"));
        // The parameters are named after the fields. :ID is the value after the edit and :OLD_ID
        // the one before it, so a row whose key was changed can still be found.
        upd.setModifySql({QStringLiteral("UPDATE importacao SET id = :ID, status = :STATUS, layout = :LAYOUT"),
                          QStringLiteral(" WHERE id = :OLD_ID")});
        upd.setInsertSql({QStringLiteral("INSERT INTO importacao (id, status, layout) VALUES (:ID, :STATUS, :LAYOUT)")});
        upd.setDeleteSql({QStringLiteral("DELETE FROM importacao WHERE id = :OLD_ID")});
        main.setSql({QStringLiteral("SELECT id, status, layout FROM importacao"), QStringLiteral("ORDER BY id")});
        // The caching mode and the update object are both set before the query is opened.
        main.setCachedUpdates(true);
        main.setUpdateObject(&upd);
        main.open();
    }

    // The record editor's save.
    void save()
    {
        // A transaction that is already open is used as it is. The commit or rollback below ends
        // it in either case.
        const bool own = !db.inTransaction();
        if (own)
            db.startTransaction();
        try {
            main.applyUpdates();
            db.commit();
        } catch (...) {
            // Rolls back and passes the error on. commitUpdates() is then never reached, so the
            // cached rows remain pending and can be saved again.
            db.rollback();
            throw;
        }
        // Only after the database has committed: clearing the cache earlier would lose the edits
        // if the commit failed.
        main.commitUpdates();
    }

    // Joins the three fields of each row without a separator, so the starting rows read "1P206
    // 2DCSV". A NULL adds nothing: a row 3 with status P and no layout reads "3P".
    QString stored()
    {
        Query q(db);
        q.setSql(QStringLiteral("SELECT id, status, layout FROM importacao ORDER BY id"));
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next())
            rows << q.field(0).asString() + q.field(1).asString() + q.field(2).asString();
        return rows.join(u' ');
    }
};

TEST_F(CachedUpdatesTest, InsertModifyDeleteReachTheDatabaseOnlyWhenApplied)
{
    ASSERT_TRUE(main.locate(QStringLiteral("ID"), 1));
    main.edit();
    main.fieldByName(QStringLiteral("ID")).setAsInteger(10); // the key itself: :OLD_ID finds the row
    main.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("I"));
    main.post();
    EXPECT_EQ(main.updateStatus(), UpdateStatus::Modified);
    // The layout is left unset and is stored as NULL.
    main.append();
    main.fieldByName(QStringLiteral("ID")).setAsInteger(3);
    main.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("P"));
    main.post();
    ASSERT_TRUE(main.locate(QStringLiteral("ID"), 2));
    main.remove();
    EXPECT_TRUE(main.updatesPending());
    // One change, one insert and one delete are waiting, yet the table still has its two starting
    // rows.
    EXPECT_EQ(stored(), QStringLiteral("1P206 2DCSV"));

    save();
    EXPECT_FALSE(main.updatesPending());
    // Row 1 became row 10, row 3 is new and row 2 is gone; ordering by key puts 3 before 10.
    EXPECT_EQ(stored(), QStringLiteral("3P 10I206"));
    EXPECT_EQ(main.recordCount(), 2);
}

TEST_F(CachedUpdatesTest, RowsStayPendingUntilCommitUpdates)
{
    // Edits the row that is current after opening, which is row 1, as the stored text at the end
    // shows.
    main.edit();
    main.fieldByName(QStringLiteral("LAYOUT")).setAsString(QStringLiteral("218"));
    main.post();
    db.startTransaction();
    main.applyUpdates();
    // The update did run and is now undone. Since commitUpdates() was not called, the cache still
    // knows the row has to be written.
    db.rollback();
    EXPECT_TRUE(main.updatesPending()); // still there to try again
    EXPECT_EQ(stored(), QStringLiteral("1P206 2DCSV"));
    save();
    EXPECT_EQ(stored(), QStringLiteral("1P218 2DCSV"));
}

TEST_F(CachedUpdatesTest, CancelUpdatesRestoresEveryRow)
{
    // One row of each kind is left in the cache: a changed row 1, a deleted row 2 and a new row 9.
    main.first();
    main.edit();
    main.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("C"));
    main.post();
    main.last();
    main.remove();
    main.append();
    main.fieldByName(QStringLiteral("ID")).setAsInteger(9);
    main.post();
    main.cancelUpdates();
    EXPECT_FALSE(main.updatesPending());
    ASSERT_EQ(main.recordCount(), 2);
    // Row 1 has its old status again, row 2 is back in its place after it, and the count of two
    // shows that row 9 is gone.
    main.first();
    EXPECT_EQ(main.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("P"));
    main.next();
    EXPECT_EQ(main.fieldByName(QStringLiteral("ID")).asInteger(), 2);
}

TEST_F(CachedUpdatesTest, CachedInsertEditedAgainStaysInserted)
{
    main.append();
    main.fieldByName(QStringLiteral("ID")).setAsInteger(5);
    main.post();
    // Works on the row just posted, which is still the current one.
    main.edit();
    main.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("D"));
    main.post();
    EXPECT_EQ(main.updateStatus(), UpdateStatus::Inserted);
    save(); // an UPDATE of a row not yet stored would affect nothing and fail
    EXPECT_EQ(stored(), QStringLiteral("1P206 2DCSV 5D"));
}

// An update statement that finds no row is a failure, not a silent save.
TEST_F(CachedUpdatesTest, VanishedRowFailsTheSave)
{
    main.first();
    main.edit();
    main.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("C"));
    main.post();
    exec(QStringLiteral("DELETE FROM importacao WHERE id = 1")); // another user
    // The WHERE on the old key matches no row, so the update affects none and the save must throw.
    // It also has to end the transaction it started.
    EXPECT_THROW(save(), DataError);
    EXPECT_TRUE(main.updatesPending());
    EXPECT_FALSE(db.inTransaction());

    // and one that hits more than one row too
    upd.setModifySql({QStringLiteral("UPDATE importacao SET status = :STATUS")});
    // Puts row 1 back, so that the statement without a WHERE now hits two rows. The edit from the
    // failed save is still pending and is applied again.
    exec(QStringLiteral("INSERT INTO importacao VALUES (1, 'P', '206')"));
    EXPECT_THROW(save(), DataError);
    // Status C reached both rows inside the transaction, and the rollback took it off again.
    EXPECT_EQ(stored(), QStringLiteral("1P206 2DCSV"));
}

TEST_F(CachedUpdatesTest, TriggerFailureInsideTheTransactionLeavesTheDatabaseUnchanged)
{
    // PostgreSQL needs a function behind the trigger, while SQLite raises the error in the trigger
    // body. Both refuse status X with the same text.
    if (postgres()) {
        exec(QStringLiteral("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$"
                            " BEGIN IF NEW.status = 'X' THEN RAISE EXCEPTION 'Situacao X recusada'; END IF;"
                            " RETURN NEW; END $$"));
        exec(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE INSERT OR UPDATE ON importacao"
                            " FOR EACH ROW EXECUTE FUNCTION recusa()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER tr_recusa BEFORE UPDATE ON importacao WHEN NEW.status = 'X'"
                            " BEGIN SELECT RAISE(ABORT, 'Situacao X recusada'); END"));
    }
    // The first row's change is harmless and the second one's is refused, so the save fails after
    // one update has already gone through.
    main.first();
    main.edit();
    main.fieldByName(QStringLiteral("LAYOUT")).setAsString(QStringLiteral("251"));
    main.post();
    main.next();
    main.edit();
    main.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("X"));
    main.post();
    try {
        save();
        FAIL() << "the trigger let the row through";
    } catch (const DataError &e) {
        // The message must be the trigger's text alone, with nothing added by the driver or the
        // server.
        EXPECT_EQ(e.message(), QStringLiteral("Situacao X recusada"));
    }
    EXPECT_EQ(stored(), QStringLiteral("1P206 2DCSV")); // the first row's update was rolled back too
    EXPECT_TRUE(main.updatesPending());
}

TEST_F(CachedUpdatesTest, DeleteRefusedByBeforeDeleteKeepsTheRow)
{
    // The handler runs before the row leaves the cache, and its exception stops the removal.
    main.setHandler(DatasetEvent::BeforeDelete, [](Dataset &ds) {
        const QString status = ds.fieldByName(QStringLiteral("STATUS")).asString();
        if (status != QLatin1String("D") && status != QLatin1String("P"))
            throw SilentAbort();
    });
    main.first();
    main.edit();
    main.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("I"));
    main.post();
    // The row's cached status is I, though the table still says P: the handler sees the edited
    // value.
    EXPECT_THROW(main.remove(), SilentAbort);
    EXPECT_EQ(main.recordCount(), 2);
    // Brings the status back to P, which the handler lets through, so the second removal succeeds.
    main.cancelUpdates();
    main.first();
    main.remove();
    save();
    EXPECT_EQ(stored(), QStringLiteral("2DCSV"));
}

// The in-memory row set of the original: a "WHERE 1 = 0" query with cached
// updates whose statements are comments.
TEST_F(CachedUpdatesTest, EmptyQueryWithCommentOnlyStatementsIsAnEditableRowSet)
{
    Query criteria(db);
    UpdateSql comments;
    comments.setModifySql({QStringLiteral("/* inserido para permitir alterar */")});
    comments.setInsertSql({QStringLiteral("/* inserido para permitir inserir */")});
    comments.setDeleteSql({QStringLiteral("/* inserido para permitir excluir */")});
    // Yields no rows, only the names and types of two columns.
    criteria.setSql({QStringLiteral("select CAST('  ' AS VARCHAR(2)) conector,"),
                     QStringLiteral("       CAST(' ' AS VARCHAR(30)) campo"),
                     QStringLiteral(" where 1 = 0")});
    criteria.setCachedUpdates(true);
    criteria.setUpdateObject(&comments);
    criteria.open();
    EXPECT_TRUE(criteria.isEmpty());
    // The query writes the names in lower case, but the fields carry them in upper case on both
    // backends.
    EXPECT_EQ(criteria.fieldNames(), (QStringList{QStringLiteral("CONECTOR"), QStringLiteral("CAMPO")}));
    criteria.append();
    criteria.fieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("STATUS"));
    criteria.post();
    // The insert statement is only a comment and stores nothing, yet this must not count as an
    // update that found no row. The new row simply stays in the query.
    criteria.applyUpdates();
    criteria.commitUpdates();
    EXPECT_EQ(criteria.recordCount(), 1);
    EXPECT_EQ(criteria.fieldByName(QStringLiteral("campo")).asString(), QStringLiteral("STATUS"));
}

} // namespace
