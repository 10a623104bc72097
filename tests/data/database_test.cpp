#include "data/database.h"
#include "data/query.h"
#include "data/schema.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velkin;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs once per test, so each test starts with an empty table t in a new file.
        db.open(dir.filePath(QStringLiteral("t.db")));
        db.exec(QStringLiteral("create table t (code text, amt real, day text, n integer)"));
    }
    // The where text is appended to the SQL as it stands, not bound. The default "1 = 1" counts
    // every row.
    int count(const QString& where = QStringLiteral("1 = 1"))
    {
        return db.scalar(QStringLiteral("select count(*) from t where ") + where).toInt();
    }

    // Declared before db, so the folder is created before the file is opened and is removed only
    // after db is destroyed.
    QTemporaryDir dir;
    Database db;
};

TEST_F(DatabaseTest, ParametersMatchByNameWithoutRegardToCase)
{
    // "p1" finds :P1 and ":P2" finds :p2, so a leading colon in the key is optional and case is
    // ignored on both sides.
    db.exec(QStringLiteral("insert into t (code, amt) values (:P1, :p2)"),
            {{"p1", "ZC1"}, {":P2", 12.5}});
    EXPECT_EQ(db.scalar(QStringLiteral("select amt from t where code = :p1"), {{"P1", "ZC1"}}).toDouble(),
              12.5);
}

TEST_F(DatabaseTest, ValuesBindAsTheProgramStoresThem)
{
    // One row carries a null, a QDate, an int and a double, so the read-back below checks each
    // kind's stored form.
    db.exec(QStringLiteral("insert into t (code, day, n, amt) values (:p1, :p2, :p3, :p4)"),
            {{"p1", QVariant()}, {"p2", QDate(2026, 2, 3)}, {"p3", 7}, {"p4", 0.1}});
    Query q(db);
    q.setSql(QStringLiteral("select code, day, n, amt from t"));
    q.open();
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026-02-03"));
    // SQLite's integers come back as 64-bit LongLong, not as int.
    EXPECT_EQ(q.value(2).typeId(), QMetaType::LongLong);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0.1);

    // A QDateTime is stored as date, space, time to the second, with no "T" and no fraction.
    db.exec(QStringLiteral("update t set day = :p1"), {{"p1", QDateTime(QDate(2026, 2, 3), QTime(8, 5, 9))}});
    EXPECT_EQ(db.scalar(QStringLiteral("select day from t")).toString(), QStringLiteral("2026-02-03 08:05:09"));
}

TEST_F(DatabaseTest, BadStatementThrowsAndLeavesTheConnectionUsable)
{
    // One statement fails on an unknown table and one on an unknown column. Neither may leave a
    // statement or error state that blocks the insert after them.
    EXPECT_THROW(db.exec(QStringLiteral("select * from missing_table")), DbError);
    EXPECT_THROW(db.exec(QStringLiteral("insert into t (nope) values (1)")), DbError);
    db.exec(QStringLiteral("insert into t (code) values ('a')"));
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, ScalarOfNoRowIsInvalid)
{
    // With no row at all the result is an invalid QVariant, unlike a NULL column, which still
    // yields a row.
    EXPECT_FALSE(db.scalar(QStringLiteral("select code from t")).isValid());
}

TEST_F(DatabaseTest, SameStatementCanRunInsideItself)
{
    db.exec(QStringLiteral("insert into t (code) values ('a'), ('b')"));
    const QString sql = QStringLiteral("select code from t order by code");
    // The outer statement is mid-step while an inner one with identical text runs. The 2 × 2 cross
    // product shows that neither disturbs the other's position.
    Statement outer(db, sql);
    outer.bind({});
    QStringList seen;
    while (outer.step()) {
        Statement inner(db, sql); // the cached one is busy: a fresh one is prepared
        inner.bind({});
        while (inner.step())
            seen << outer.value(0).toString() + inner.value(0).toString();
    }
    EXPECT_EQ(seen, (QStringList{"aa", "ab", "ba", "bb"}));
}

// The second round asks again for texts evicted in the first, so they must be prepared anew and
// still give i.
TEST_F(DatabaseTest, ManyDifferentStatementsKeepWorking)
{
    // More texts than the statement cache holds: old ones make way.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ(db.scalar(QStringLiteral("select %1").arg(i)).toInt(), i);
}

TEST_F(DatabaseTest, StatementInUseSurvivesClosing)
{
    db.exec(QStringLiteral("insert into t (code) values ('a')"));
    {
        // st still holds a stepped row when close() runs, and it is destroyed only afterwards at
        // the block's end. The test passes if that order causes no failure and db reports itself
        // closed.
        Statement st(db, QStringLiteral("select code from t"));
        st.bind({});
        ASSERT_TRUE(st.step());
        db.close();
    }
    EXPECT_FALSE(db.isOpen());
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    {
        // Leaving the block without commit() rolls back, so 'lost' is gone.
        Transaction tx(db);
        db.exec(QStringLiteral("insert into t (code) values ('lost')"));
    }
    EXPECT_EQ(count(), 0);
    {
        Transaction tx(db);
        db.exec(QStringLiteral("insert into t (code) values ('kept')"));
        tx.commit();
    }
    EXPECT_EQ(count(), 1);
}

// The first inner transaction ends without commit and undoes only 'inner'. The second commits
// 'inner2' into the outer one, so the outer commit keeps 'outer' and 'inner2', which makes 2 rows.
TEST_F(DatabaseTest, NestedTransactionUndoesOnlyItsOwnWork)
{
    Transaction outer(db);
    db.exec(QStringLiteral("insert into t (code) values ('outer')"));
    {
        Transaction inner(db);
        db.exec(QStringLiteral("insert into t (code) values ('inner')"));
    }
    {
        Transaction inner(db);
        db.exec(QStringLiteral("insert into t (code) values ('inner2')"));
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count(QStringLiteral("code = 'inner'")), 0);
}

TEST_F(DatabaseTest, FailureInsideTransactionLosesAllOfIt)
{
    // The second exec throws, so tx is destroyed during unwinding without commit(), and 'first' is
    // rolled back with it.
    try {
        Transaction tx(db);
        db.exec(QStringLiteral("insert into t (code) values ('first')"));
        db.exec(QStringLiteral("insert into missing (code) values ('second')"));
        tx.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(DatabaseTest, OpeningSomethingThatIsNotADatabaseFails)
{
    // 4096 bytes of 'x' give a file that has no SQLite header.
    QFile junk(dir.filePath(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    Database other;
    // A failed open must leave the object closed, and exec on a closed Database also throws
    // DbError.
    EXPECT_THROW(other.open(junk.fileName()), DbError);
    EXPECT_FALSE(other.isOpen());
    EXPECT_THROW(other.exec(QStringLiteral("select 1")), DbError);
}

// One statement that journals megabytes inside a larger transaction (an
// import's transactions kept, an undone import moved to the bin).
TEST_F(DatabaseTest, AHugeStatementInsideATransactionSucceeds)
{
    // createSchema supplies t_payout and t_import_record. The recursive CTE generates 100000
    // payout rows inside tx, and the second insert copies each of them, all before one commit.
    createSchema(db);
    Transaction tx(db);
    db.exec(QStringLiteral("insert into t_payout (payout_no, payout_date, payout_account_cd, payout_item_cd,"
                           " payout_amt, payout_obj_cd, create_date)"
                           " with recursive s(i) as (select 1 union all select i + 1 from s where i < 100000)"
                           " select 'ZC' || i, date('2020-01-01', '+' || (i % 2000) || ' days'), 'ZH_001',"
                           " 'ZC_MEAL', i % 97 + 0.5, 'CY1', '2026-12-13 09:00:00' from s"));
    EXPECT_NO_THROW(db.exec(QStringLiteral("insert into t_import_record (source, trans_no, account_cd, book, entry_no)"
                                           " select 'wechat', 'T' || payout_no, 'ZH_001', 'payout', payout_no"
                                           " from t_payout")));
    tx.commit();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(1) from t_import_record")).toInt(), 100000);
}

// A power cut must not lose an entry the user saw saved.
TEST_F(DatabaseTest, CommittedWorkIsSyncedToDisk)
{
    EXPECT_EQ(db.scalar(QStringLiteral("pragma synchronous")).toInt(), 2); // FULL
    EXPECT_EQ(db.scalar(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
}

// Shares DatabaseTest's file and table. q is built from db after the base part exists.
class QueryTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Ordered by n, the rows are ZC_01 (0), ZC_0101 (1) and SR_01 (2). The alias Item_Cd gives
        // the field-name tests a mixed-case name.
        db.exec(QStringLiteral("insert into t (code, n) values ('ZC_01', 1), ('ZC_0101', 2), ('SR_01', 3)"));
        q.setSql(QStringLiteral("select code as Item_Cd, n from t order by n"));
        q.open();
    }
    Query q{db};
};

// recNo is 0-based. prior() at row 0 stays at 0, last() sets eof while on row 2, and next() past
// the end stays at 2.
TEST_F(QueryTest, CursorMovesAndStopsAtTheEnds)
{
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_TRUE(q.bof());
    q.prior();
    EXPECT_EQ(q.recNo(), 0);
    q.next();
    EXPECT_FALSE(q.bof());
    EXPECT_FALSE(q.eof());
    q.last();
    EXPECT_TRUE(q.eof());
    q.next();
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(q.value(QStringLiteral("n")).toInt(), 3);
}

// An empty result is both bof and eof with recNo -1, yields an invalid value, and next() does not
// move it.
TEST_F(QueryTest, EmptyResultIsAtBothEnds)
{
    q.setSql(QStringLiteral("select code from t where 0"));
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), -1);
    EXPECT_FALSE(q.value(0).isValid());
    q.next();
    EXPECT_EQ(q.recNo(), -1);
}

TEST_F(QueryTest, FieldsAreFoundWithoutRegardToCase)
{
    EXPECT_EQ(q.fieldIndex(QStringLiteral("ITEM_CD")), 0);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("missing")), -1);
    EXPECT_FALSE(q.value(QStringLiteral("missing")).isValid());
}

// "ZC_01" is a prefix of rows 0 and 1, and the first match, 0, wins. From row 2, "ZC_010" still
// finds row 1, so the search is not only forward from the cursor. A miss leaves the cursor where
// it was.
TEST_F(QueryTest, LocateFindsTheFirstRowBeginningWithTheText)
{
    EXPECT_TRUE(q.locate(QStringLiteral("item_cd"), QStringLiteral("ZC_01")));
    EXPECT_EQ(q.recNo(), 0);
    q.last();
    EXPECT_TRUE(q.locate(QStringLiteral("item_cd"), QStringLiteral("ZC_010")));
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.locate(QStringLiteral("item_cd"), QStringLiteral("XX")));
    EXPECT_EQ(q.recNo(), 1);
}

// The bound p1 is kept for the second open(), which runs the text again and sees the new n = 9
// row.
TEST_F(QueryTest, ReopenRunsTheSameTextWithItsParameters)
{
    q.setSql(QStringLiteral("select code from t where n >= :p1 order by n"));
    q.bindValue(QStringLiteral("p1"), 2);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    db.exec(QStringLiteral("insert into t (code, n) values ('new', 9)"));
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}

// After a throwing open() the query is closed and reports no records.
TEST_F(QueryTest, FailedOpenLeavesTheQueryClosed)
{
    q.setSql(QStringLiteral("select nope from t"));
    EXPECT_THROW(q.open(), DbError);
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(q.recordCount(), 0);
}

} // namespace
