/*
 * Google Test suite for Query's windowed reading. A result above a size limit is read in pages
 * with only some kept in memory, and it must read like the same statement read whole.
 * QueryWindowTest gives each test a TestContext with the demo table, and snapshotOf gathers
 * everything a reader can see, so a windowed query can be compared with an unwindowed one. The
 * tests cover counting by a separate statement (at open, within a time allowance, or in the
 * background), copies of a result or of its row keys into temporary tables, seek keys that reach
 * far windows through an index, cancellation through LongWork, listener calls and a bound on
 * cached rows.
 */
#include "data/query.h"

#include "support/list_fixture.h"
#include "support/test_context.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace velkin {
namespace {

class QueryWindowTest : public ::testing::Test {
protected:
    // Creates the demo table; tests add rows with generate, where row Dn has amt n.
    void SetUp() override { demo.create(); }

    test::TestContext t;
    test::DemoList demo{t.db()};
};

// Everything a reader can see, through the cached windows.
struct Snapshot {
    QStringList fields;
    QList<QVariantList> rows;
    QList<QVariantList> streamed;
    int located = -1;
    // Defaulted comparison: two snapshots match only when the names, the rows read backwards, the
    // streamed rows and the located row all agree.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(Query& q)
{
    Snapshot s;
    s.fields = q.fieldNames();
    for (int r = q.recordCount() - 1; r >= 0; --r) // backwards: every window is fetched again
        s.rows.prepend(q.rowAt(r));
    // Streams every row in order; returning true asks for the next one.
    q.forEachRow([&](int, const QVariantList& row) {
        s.streamed << row;
        return true;
    });
    // The field name differs in case from the column's, and the match is on a prefix: the first
    // row that starts with D4 becomes current.
    q.locate(QStringLiteral("DEMO_NO"), QStringLiteral("D4"));
    s.located = q.recNo();
    return s;
}

TEST_F(QueryWindowTest, WindowedResultReadsLikeAWholeOne)
{
    demo.generate(53);
    Query whole(t.db());
    Query windowed(t.db());
    // Above the whole limit of 10 rows, the result is read in pages of 7 with two kept, so at most
    // 14 rows are cached.
    windowed.setWindowing({10, 7, 2});
    for (Query* q : {&whole, &windowed}) {
        q->setSql(QStringLiteral("select demo_no, amt, remark from t_demo where amt > :p1 order by amt desc"));
        // Amounts above 3 leave 50 rows, D53 down to D4.
        q->bindValue(QStringLiteral("p1"), 3);
        q->open();
    }
    EXPECT_FALSE(whole.isWindowed());
    ASSERT_TRUE(windowed.isWindowed());
    EXPECT_EQ(windowed.recordCount(), 50);
    EXPECT_EQ(windowed.valueAt(49, 1).toInt(), 4);
    // Reading past the last row gives an empty value rather than throwing.
    EXPECT_EQ(windowed.valueAt(50, 1), QVariant());
    EXPECT_EQ(snapshotOf(windowed), snapshotOf(whole));
    EXPECT_EQ(windowed.recNo(), 4); // D53 … D50, then D49 begins with "D4"
    EXPECT_LE(windowed.cachedRowCount(), 14);
}

TEST_F(QueryWindowTest, AGivenCountStatementCountsTheRowsUntilTheTextChanges)
{
    demo.generate(53);
    Query q(t.db());
    q.setWindowing({10, 7, 2});
    q.setSql(QStringLiteral("select demo_no from t_demo where amt > :p1 order by amt desc"));
    // The count statement also sums amt; recordCount still comes out as the 50 rows.
    q.setCountSql(QStringLiteral("select count(1), sum(amt) from t_demo where amt > :p1"));
    q.bindValue(QStringLiteral("p1"), 3);
    q.open();
    EXPECT_EQ(q.recordCount(), 50);
    EXPECT_EQ(q.valueAt(49, 0), QVariant(QStringLiteral("D4")));

    // A new text counts itself again.
    q.setCountSql(QStringLiteral("select 999"));
    // Setting the text after the count statement discards that statement, so 999 is never used and
    // the new text counts itself.
    q.setSql(QStringLiteral("select demo_no from t_demo where amt > :p1"));
    q.open();
    EXPECT_EQ(q.recordCount(), 50);
}

TEST_F(QueryWindowTest, ACopiedResultReadsTheSameAndHoldsStill)
{
    demo.generate(53);
    Query direct(t.db());
    Query copied(t.db());
    // In the fourth field, -1 reads the statement directly and 0 copies the result into a
    // temporary table.
    direct.setWindowing({10, 7, 2, -1});
    copied.setWindowing({10, 7, 2, 0});
    for (Query* q : {&direct, &copied}) {
        q->setSql(QStringLiteral("select demo_no, amt from t_demo where amt > :p1 order by amt desc"));
        q->bindValue(QStringLiteral("p1"), 3);
        q->open();
    }
    EXPECT_EQ(snapshotOf(copied), snapshotOf(direct));
    EXPECT_FALSE(direct.hasSnapshot());
    ASSERT_TRUE(copied.hasSnapshot());

    // Rows written meanwhile do not shift the windows of the copy.
    t.db().exec(QStringLiteral("update t_demo set amt = amt + 1000 where demo_no = 'D4'"));
    EXPECT_EQ(copied.valueAt(49, 0).toString(), QStringLiteral("D4"));
    const auto copies = [&] {
        // Counts the temporary tables the copies use, matched by name.
        return t.db().scalar(QStringLiteral("select count(*) from sqlite_temp_master where name like 'vk_list_%'")).toInt();
    };
    EXPECT_EQ(copies(), 1);
    // Reopening drops the copy and its table and reads the live data, where D4 at amt 1004 comes
    // first in descending order.
    copied.open();
    EXPECT_FALSE(copied.hasSnapshot());
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(copied.valueAt(0, 0).toString(), QStringLiteral("D4"));
}

// A list with a row key and no seek key is read through a copy of its keys
// in order: a sorted one from its open (the count known at once), any
// other from its first far window. It reads like the list read whole.
TEST_F(QueryWindowTest, AListWithARowKeyReadsThroughACopyOfItsKeys)
{
    demo.generate(95);
    struct Case {
        const char* name;
        const char* sql;
        bool copiedAtOpen;
        bool copiedOnceRead;
    };
    // Among these cases, only an order by at the end of the outer statement copies at open. One
    // inside a string literal or a subquery waits for the first far window, and without demo_no
    // among the columns no copy is made.
    const Case cases[] = {
        {"sorted", "select demo_no, amt, remark from t_demo where amt > :p1 order by amt desc", true, true},
        {"sorted, lower case", "select demo_no, amt from t_demo where amt > :p1 ORDER BY remark, amt", true, true},
        {"not sorted", "select demo_no, amt, remark from t_demo where amt > :p1", false, true},
        {"order by in a text only", "select demo_no, amt from t_demo where remark <> ' order by x' and amt > :p1",
         false, true},
        {"sorted inside only", "select * from (select demo_no, amt from t_demo order by amt desc) where amt > :p1",
         false, true},
        {"key not a column", "select amt, remark from t_demo where amt > :p1 order by amt desc", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Query whole(t.db());
        Query keyed(t.db());
        keyed.setWindowing({10, 7, 2, -1});
        // The row key outlives the statement it came with, as a sort keeps the columns.
        keyed.setSeekKey(SeekKey{{}, false, {}, {}, QStringLiteral("demo_no")});
        for (Query* q : {&whole, &keyed}) {
            q->setSql(QString::fromUtf8(c.sql));
            q->bindValue(QStringLiteral("p1"), 3);
            q->open();
        }
        ASSERT_TRUE(keyed.isWindowed());
        // When the keys are copied at open, the count is known there too.
        EXPECT_EQ(keyed.hasSnapshot(), c.copiedAtOpen);
        if (c.copiedAtOpen) {
            EXPECT_TRUE(keyed.isCountKnown());
        }
        // The snapshot's backward read reaches far windows, and that is what makes the late
        // copies.
        EXPECT_EQ(snapshotOf(keyed), snapshotOf(whole));
        EXPECT_EQ(keyed.hasSnapshot(), c.copiedOnceRead);
    }
}

// A sorted list copied as its keys still gets the totals of its count
// statement, counted here or in the background.
TEST_F(QueryWindowTest, ASortedListCopiedAsItsKeysKeepsItsTotals)
{
    demo.generate(95);
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "counted in the background" : "counted here");
        Query q(t.db());
        Query::Windowing windowing{10, 7, 2, -1};
        windowing.countInBackground = background;
        q.setWindowing(windowing);
        q.setSql(QStringLiteral("select demo_no, amt from t_demo where amt > :p1 order by amt desc"));
        // Both ways use a count statement that also sums amt.
        q.setCountSql(QStringLiteral("select count(*), sum(amt) as total from t_demo where amt > :p1"));
        q.setSeekKey(SeekKey{{}, false, {}, {}, QStringLiteral("demo_no")});
        q.bindValue(QStringLiteral("p1"), 3);
        q.open();
        EXPECT_TRUE(q.hasSnapshot());
        // Waits for the count, whichever way it is taken.
        q.ensureCount();
        EXPECT_EQ(q.recordCount(), 92);
        // Amounts 4 to 95 make 92 rows summing to (4 + 95) × 92 / 2 = 4554.
        EXPECT_EQ(q.totals().value(1).toInt(), (4 + 95) * 92 / 2);
        EXPECT_EQ(q.valueAt(91, 0).toString(), QStringLiteral("D4"));
    }
}

// A row key copy of a small sorted list is not kept: the list is read whole.
TEST_F(QueryWindowTest, ASmallSortedListWithARowKeyIsReadWhole)
{
    demo.generate(9);
    Query q(t.db());
    q.setWindowing({10, 7, 2, -1});
    q.setSeekKey(SeekKey{{}, false, {}, {}, QStringLiteral("demo_no")});
    q.setSql(QStringLiteral("select demo_no, amt from t_demo order by amt desc"));
    // Nine rows are within the whole limit of 10, so the result is read whole and no temporary
    // table is made.
    q.open();
    EXPECT_FALSE(q.isWindowed());
    EXPECT_FALSE(q.hasSnapshot());
    EXPECT_EQ(q.recordCount(), 9);
    EXPECT_EQ(q.valueAt(0, 0).toString(), QStringLiteral("D9"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from sqlite_temp_master where name like 'vk_list_%'")).toInt(), 0);
}

TEST_F(QueryWindowTest, NoCopyIsTakenInsideATransaction)
{
    demo.generate(30);
    Query q(t.db());
    q.setWindowing({10, 10, 1, 0});
    q.setSql(QStringLiteral("select demo_no from t_demo"));
    q.open();
    Transaction tx(t.db());
    // Opened before the transaction and read far inside it, the query makes no copy there.
    EXPECT_EQ(q.valueAt(25, 0).toString(), QStringLiteral("D26"));
    EXPECT_FALSE(q.hasSnapshot());
}

TEST_F(QueryWindowTest, WindowsFollowTheCursorToTheEnds)
{
    demo.generate(25);
    Query q(t.db());
    // Above a whole limit of 5, the result is read in pages of 4 with one kept.
    q.setWindowing({5, 4, 1});
    q.setSql(QStringLiteral("select demo_no from t_demo order by amt"));
    q.open();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D1"));
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D25"));
    // Windows start at multiples of 4: row 24 begins a page clipped at the last row, and row 5
    // lies in 4 to 7.
    EXPECT_EQ(q.windowOf(24), std::make_pair(24, 24));
    EXPECT_EQ(q.windowOf(5), std::make_pair(4, 7));
    // With one page kept, reaching the end evicted row 0.
    EXPECT_FALSE(q.isRowCached(0));
    q.first();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.value(QStringLiteral("demo_no")).toString(), QStringLiteral("D1"));
}

TEST_F(QueryWindowTest, ColumnNamesAreTheStatementsOwn)
{
    demo.generate(12);
    Query q(t.db());
    q.setWindowing({5, 4, 2});
    q.setSql(QStringLiteral("select a.demo_no, b.demo_no, a.amt + 1 from t_demo a join t_demo b on a.amt = b.amt"));
    q.open();
    EXPECT_TRUE(q.isWindowed());
    // Names follow the statement: duplicates and the expression text are kept, without table
    // prefixes.
    EXPECT_EQ(q.fieldNames(), (QStringList{"demo_no", "demo_no", "a.amt + 1"}));
    EXPECT_EQ(q.valueAt(11, 2).toInt(), 13);
}

TEST_F(QueryWindowTest, StatementsThatCannotBeWrappedAreReadWhole)
{
    Query q(t.db());
    q.setWindowing({2, 1, 1});
    q.setSql(QStringLiteral("pragma table_info(t_demo)"));
    q.open();
    EXPECT_FALSE(q.isWindowed());
    EXPECT_EQ(q.recordCount(), 8);
    EXPECT_EQ(q.valueAt(0, q.fieldIndex(QStringLiteral("name"))).toString(), QStringLiteral("demo_no"));
}

TEST_F(QueryWindowTest, AFailedWindowReadsBlankWithoutThrowing)
{
    demo.generate(30);
    Query q(t.db());
    q.setWindowing({10, 10, 1});
    q.setSql(QStringLiteral("select demo_no from t_demo"));
    q.open();
    // Drops the table under the open query, so the next window read fails.
    t.db().exec(QStringLiteral("drop table t_demo"));
    EXPECT_EQ(q.valueAt(25, 0), QVariant());
    EXPECT_TRUE(q.isRowCached(25)); // not asked again while painting
    // locate still reports the failure, by throwing DbError.
    EXPECT_THROW(q.locate(QStringLiteral("demo_no"), QStringLiteral("D")), DbError);
}

TEST_F(QueryWindowTest, ListenersHearReloadsInPairsAndMoves)
{
    demo.generate(3);
    Query q(t.db());
    QStringList heard;
    // addListener takes three callbacks, in order: before a reload, after it, and after a cursor
    // move. It returns an id used for removal.
    const int id = q.addListener({[&] { heard << "about"; }, [&] { heard << "reloaded"; }, [&] { heard << "moved"; }});
    q.setSql(QStringLiteral("select demo_no from t_demo"));
    q.open();
    q.next();
    q.next();
    q.next(); // already at the end: no move
    q.setSql(QStringLiteral("select nothing from t_demo"));
    // The failed open still sends the before-and-after pair, and it leaves the query closed.
    EXPECT_THROW(q.open(), DbError);
    EXPECT_FALSE(q.isOpen());
    q.close(); // already closed: nothing to tell
    EXPECT_EQ(heard, (QStringList{"about", "reloaded", "moved", "moved", "about", "reloaded"}));
    q.removeListener(id);
    q.setSql(QStringLiteral("select demo_no from t_demo"));
    q.open();
    // After removal, the reopen adds nothing.
    EXPECT_EQ(heard.size(), 6);
}

// Virtual machine steps the connection's statements have made since asked last.
qint64 stepsSinceLastAsked(Database& db)
{
    qint64 steps = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db.handle(), nullptr); st; st = sqlite3_next_stmt(db.handle(), st))
        steps += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
    return steps;
}

// Fourth field -1, with the count left to the background.
Query::Windowing countingLater(int wholeLimit, int pageSize, int cachedPages)
{
    Query::Windowing w{wholeLimit, pageSize, cachedPages, -1};
    w.countInBackground = true;
    return w;
}

TEST_F(QueryWindowTest, ALaterCountShowsTheFirstRowsAndGrowsToTheWhole)
{
    demo.generate(95);
    Query whole(t.db());
    Query later(t.db());
    later.setWindowing(countingLater(10, 10, 3));
    QList<std::pair<int, int>> appended;
    int counted = 0;
    Query::Listener listener;
    listener.aboutToAppend = [&](int first, int last) { appended << std::make_pair(first, last); };
    listener.counted = [&] { ++counted; };
    later.addListener(listener);
    for (Query* q : {&whole, &later}) {
        q->setSql(QStringLiteral("select demo_no, amt from t_demo where amt > :p1 order by amt desc"));
        q->setCountSql(QStringLiteral("select count(1) as cnt, sum(amt) as sum_amt from t_demo where amt > :p1"));
        // Amounts above 5 leave 90 rows, D95 down to D6.
        q->bindValue(QStringLiteral("p1"), 5);
        q->open();
    }
    ASSERT_TRUE(later.isWindowed());
    EXPECT_FALSE(later.isCountKnown());
    EXPECT_EQ(later.recordCount(), 10); // the first window only
    EXPECT_FALSE(later.eof());
    EXPECT_TRUE(later.canGrow());

    // grow adds a page, announced as rows 10 to 19.
    later.grow();
    EXPECT_EQ(later.recordCount(), 20);
    later.setRecNo(25); // just past the known rows: one more window
    EXPECT_EQ(later.recordCount(), 30);
    // Row 25 in descending order is D95 − 25 = D70.
    EXPECT_EQ(later.value(0).toString(), QStringLiteral("D70"));
    EXPECT_FALSE(later.isCountKnown());

    // ensureCount waits for the count; rows 30 to 89 are then announced in one batch.
    later.ensureCount();
    EXPECT_TRUE(later.isCountKnown());
    EXPECT_EQ(later.recordCount(), 90);
    // 90 rows of amt 6 to 95 sum to (6 + 95) × 90 / 2 = 4545.
    EXPECT_EQ(later.totals(), (QVariantList{90, 4545.0}));
    EXPECT_EQ(later.totalsFields(), (QStringList{"cnt", "sum_amt"}));
    EXPECT_EQ(appended, (QList<std::pair<int, int>>{{10, 19}, {20, 29}, {30, 89}}));
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(snapshotOf(later), snapshotOf(whole));
}

TEST_F(QueryWindowTest, AQuickCountIsShownAtOnceWithOnlyTheFirstWindowRead)
{
    demo.generate(95);
    Query whole(t.db());
    Query quick(t.db());
    Query::Windowing windowing = countingLater(10, 10, 3);
    // With up to 60 seconds allowed at open, the count finishes before open returns.
    windowing.quickCountMs = 60'000;
    quick.setWindowing(windowing);
    for (Query* q : {&whole, &quick}) {
        q->setSql(QStringLiteral("select demo_no, amt from t_demo where amt > :p1 order by amt desc"));
        q->setCountSql(QStringLiteral("select count(1) as cnt, sum(amt) as sum_amt from t_demo where amt > :p1"));
        q->bindValue(QStringLiteral("p1"), 5);
        q->open();
    }
    ASSERT_TRUE(quick.isWindowed());
    EXPECT_TRUE(quick.isCountKnown());
    EXPECT_EQ(quick.recordCount(), 90);
    EXPECT_EQ(quick.totals(), (QVariantList{90, 4545.0}));
    // Only the first page, rows 0 to 9, has been read.
    EXPECT_TRUE(quick.isRowCached(9));
    EXPECT_FALSE(quick.isRowCached(10));
    EXPECT_EQ(snapshotOf(quick), snapshotOf(whole));
}

TEST_F(QueryWindowTest, ACountPastItsTimeIsLeftToTheBackground)
{
    demo.generate(95);
    Query q(t.db());
    Query::Windowing windowing = countingLater(10, 10, 3);
    // One millisecond is too short for the count below, which is then left to run in the
    // background.
    windowing.quickCountMs = 1;
    q.setWindowing(windowing);
    q.setSql(QStringLiteral("select demo_no from t_demo order by amt"));
    // Slow whatever the machine: half a million steps of a recursive count.
    q.setCountSql(QStringLiteral("select count(1) from t_demo, (with recursive r(x) as (select 1 union all"
                                 " select x + 1 from r where x < 500000) select max(x) as m from r)"));
    q.open();
    EXPECT_FALSE(q.isCountKnown());
    EXPECT_EQ(q.recordCount(), 10); // the first window only
    // Waits for the background count, giving all 95 rows.
    q.ensureCount();
    EXPECT_EQ(q.recordCount(), 95);
}

TEST_F(QueryWindowTest, ALaterCountThatMeetsTheEndWhileGrowingStops)
{
    demo.generate(25);
    Query q(t.db());
    q.setWindowing(countingLater(10, 10, 3));
    q.setSql(QStringLiteral("select demo_no from t_demo order by amt"));
    q.open();
    ASSERT_FALSE(q.isCountKnown());
    q.next();
    q.last(); // waits for the count rather than stopping at the rows known
    EXPECT_EQ(q.recNo(), 24);
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D25"));

    q.open();
    // With pages of 10, the first grow adds rows 10 to 19 and the second adds rows 20 to 24.
    q.grow();
    q.grow(); // five rows: the end
    // Reaching the end fixes the count at 25.
    EXPECT_TRUE(q.isCountKnown());
    EXPECT_FALSE(q.canGrow());
    EXPECT_EQ(q.recordCount(), 25);
    q.ensureCount();
    EXPECT_EQ(q.recordCount(), 25);
}

TEST_F(QueryWindowTest, LocateFindsRowsPastTheOnesKnownSoFar)
{
    demo.generate(60);
    Query q(t.db());
    q.setWindowing(countingLater(10, 10, 2));
    q.setSql(QStringLiteral("select demo_no from t_demo order by amt"));
    q.open();
    ASSERT_FALSE(q.isCountKnown());
    // locate grows past the known rows until it finds D55 at row 54, and the count is 60
    // afterwards.
    ASSERT_TRUE(q.locate(QStringLiteral("demo_no"), QStringLiteral("D55")));
    EXPECT_EQ(q.recNo(), 54);
    EXPECT_EQ(q.recordCount(), 60);
}

TEST_F(QueryWindowTest, ACountOfRowsReopenedMeanwhileIsDropped)
{
    demo.generate(80);
    Query q(t.db());
    q.setWindowing(countingLater(10, 10, 1));
    q.setSql(QStringLiteral("select demo_no from t_demo where amt > :p1"));
    q.bindValue(QStringLiteral("p1"), 0);
    q.open();
    q.bindValue(QStringLiteral("p1"), 50);
    // The count of the first open, 80 rows, is dropped; the reopen counts amt 51 to 80, which is
    // 30 rows.
    q.open();
    q.ensureCount();
    EXPECT_EQ(q.recordCount(), 30);
}

TEST_F(QueryWindowTest, InsideATransactionTheCountIsTakenAtOnce)
{
    demo.generate(40);
    Query q(t.db());
    q.setWindowing(countingLater(10, 10, 1));
    q.setSql(QStringLiteral("select demo_no from t_demo"));
    Transaction tx(t.db());
    demo.generate(5); // not committed: another connection would not see it
    q.open();
    EXPECT_TRUE(q.isCountKnown());
    // The count is taken on the connection inside the transaction, which sees its own uncommitted
    // rows: 40 + 5 = 45.
    EXPECT_EQ(q.recordCount(), 45);
}

// A ledger-like order an index serves, with the entry number telling rows apart.
class SeekingTest : public QueryWindowTest {
protected:
    void SetUp() override
    {
        QueryWindowTest::SetUp();
        // An index on the order columns lets a seek reach a far window directly.
        t.db().exec(QStringLiteral("create index ix_demo_order on t_demo (demo_date, create_date, demo_no)"));
    }

    // None reads without a seek key. Outside gives only the key columns and the direction. Inside
    // also supplies a statement with the seek condition written in, its placeholders named by
    // Query::seekParam.
    enum class Seek { None, Outside, Inside };

    static void openLedgerOrder(Query& q, Seek seek)
    {
        const QString select = QStringLiteral("select demo_no, demo_date, create_date, amt from t_demo");
        const QString order = QStringLiteral(" order by demo_date desc, create_date desc, demo_no desc");
        q.setSql(select + order);
        if (seek == Seek::Outside)
            q.setSeekKey({{"demo_date", "create_date", "demo_no"}, true});
        if (seek == Seek::Inside)
            q.setSeekKey({{"demo_date", "create_date", "demo_no"}, true,
                          select
                              + QStringLiteral(" where (demo_date, create_date, demo_no) < (:%1, :%2, :%3)")
                                    .arg(Query::seekParam(0), Query::seekParam(1), Query::seekParam(2))
                              + order});
        q.open();
    }
};

TEST_F(SeekingTest, SoughtWindowsReadLikeWholeOnesWithoutACopy)
{
    demo.generate(80);
    // Rows sharing a date and an entry time: only the number tells them apart.
    t.db().exec(QStringLiteral("update t_demo set demo_date = '2026-01-01', create_date = '2026-01-01 08:00:00'"
                               " where cast(substr(demo_no, 2) as integer) between 20 and 45"));
    Query whole(t.db());
    Query sought(t.db());
    Query soughtLater(t.db());
    Query soughtInside(t.db());
    sought.setWindowing({10, 7, 2, 0}); // would copy at once if it could not seek
    soughtLater.setWindowing(countingLater(10, 7, 2));
    soughtInside.setWindowing(countingLater(10, 7, 2));
    openLedgerOrder(whole, Seek::None);
    openLedgerOrder(sought, Seek::Outside);
    openLedgerOrder(soughtLater, Seek::Outside);
    openLedgerOrder(soughtInside, Seek::Inside);
    // ensureCount gives the later-count queries all their rows before the comparison.
    soughtLater.ensureCount();
    soughtInside.ensureCount();
    EXPECT_EQ(snapshotOf(sought), snapshotOf(whole));
    EXPECT_EQ(snapshotOf(soughtLater), snapshotOf(whole));
    EXPECT_EQ(snapshotOf(soughtInside), snapshotOf(whole));
    // Able to seek, this query reads far windows from the table and makes no copy despite copy
    // mode 0.
    EXPECT_FALSE(sought.hasSnapshot());
}

// Steps scale with the rows skipped: windows of ten rows over three
// thousand show the difference that windows of a hundred over a list of
// sixty thousand do.
TEST_F(SeekingTest, AFarWindowIsSoughtNotSkippedTo)
{
    constexpr int kRows = 3000;
    demo.generate(kRows);
    const auto farWindowSteps = [&](Seek seek) {
        Query q(t.db());
        q.setWindowing(countingLater(10, 10, 2));
        openLedgerOrder(q, seek);
        q.ensureCount();
        EXPECT_EQ(q.recordCount(), kRows);
        // Clears the step counters left by the open and the count.
        stepsSinceLastAsked(t.db());
        // Row 2985 lies near the end, so reaching it without a seek means skipping 2985 rows.
        const QVariant value = q.valueAt(kRows - 15, 0);
        const qint64 steps = stepsSinceLastAsked(t.db());
        EXPECT_FALSE(value.isNull());
        return std::make_pair(value, steps);
    };
    const auto [skippedValue, skipped] = farWindowSteps(Seek::None);
    const auto [soughtValue, sought] = farWindowSteps(Seek::Outside);
    const auto [insideValue, soughtInside] = farWindowSteps(Seek::Inside);
    EXPECT_EQ(soughtValue, skippedValue);
    EXPECT_EQ(insideValue, skippedValue);
    // Skipping passes over at least 2500 of the 3000 rows, while seeking needs fewer than 250
    // steps.
    EXPECT_GT(skipped, kRows * 5 / 6);
    EXPECT_LT(sought, kRows / 12);
    EXPECT_LT(soughtInside, kRows / 12);
}

TEST_F(SeekingTest, AFarJumpBeforeThePageEndsAreKnownLooksItsKeyUp)
{
    demo.generate(3000);
    Query whole(t.db());
    openLedgerOrder(whole, Seek::None);
    Query q(t.db());
    // Counted at open, the list has no keys of its pages yet.
    Query::Windowing quick = countingLater(100, 100, 2);
    quick.quickCountMs = 60'000;
    q.setWindowing(quick);
    openLedgerOrder(q, Seek::Outside);
    // openLedgerOrder opened the query without a count statement; this reopen counts at open,
    // before any page keys are known.
    q.setCountSql(QStringLiteral("select count(1) from t_demo"));
    q.open();
    ASSERT_TRUE(q.isCountKnown());
    ASSERT_EQ(q.recordCount(), 3000);
    // Jumps in mixed order, each compared with the whole read.
    for (const int row : {2950, 1234, 2999, 700})
        EXPECT_EQ(q.valueAt(row, 0), whole.valueAt(row, 0)) << row;
    EXPECT_EQ(snapshotOf(q), snapshotOf(whole));
}

// Stops the statement the first time it is asked, or never.
struct StoppingWork : LongWork {
    bool stop = true;
    int asked = 0;
    int finishedCount = 0;
    // Counts each check and stops the statement when stop is set; the step count is ignored.
    bool keepGoing(qint64) override
    {
        ++asked;
        return !stop;
    }
    // Counts the calls to finished.
    void finished() override { ++finishedCount; }
};

// Looked at every hundred steps, a sort of a few hundred rows is a long
// statement.
Query::Windowing watchedOften(Query::Windowing windowing = {})
{
    windowing.watchSteps = 100;
    return windowing;
}

TEST_F(QueryWindowTest, ALongStatementCanBeStoppedAndLeavesTheQueryClosed)
{
    demo.generate(500);
    StoppingWork work;
    Query q(t.db());
    q.setWindowing(watchedOften());
    q.setLongWork(&work);
    // Sorting 500 rows by remark || amt takes enough steps to be checked.
    q.setSql(QStringLiteral("select demo_no from t_demo order by remark || amt"));
    // The first check stops the statement, and finished is still called.
    EXPECT_THROW(q.open(), QueryCancelled);
    EXPECT_GE(work.asked, 1);
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_GE(work.finishedCount, 1);

    // Let through, the same statement gives its rows; other statements are not watched.
    work.stop = false;
    q.open();
    EXPECT_EQ(q.recordCount(), 500);
    work.asked = 0;
    work.stop = true;
    // A plain scalar on the connection, run with stop set.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from t_demo order by remark || amt")).toInt(), 500);
    EXPECT_EQ(work.asked, 0);
}

TEST_F(QueryWindowTest, AWindowStoppedByTheUserReadsBlankWithoutThrowing)
{
    demo.generate(500);
    StoppingWork work;
    work.stop = false;
    Query q(t.db());
    // Copy mode 0, with a check every 100 steps.
    q.setWindowing(watchedOften({10, 10, 2, 0}));
    q.setLongWork(&work);
    q.setSql(QStringLiteral("select demo_no from t_demo order by remark || amt"));
    q.open();
    work.stop = true;
    EXPECT_EQ(q.valueAt(400, 0), QVariant()); // read while painting: must not throw
    // The row is marked as read, so painting does not retry it.
    EXPECT_TRUE(q.isRowCached(400));
    work.stop = false;
    // A reopen clears the blank window, and the row reads again.
    q.open();
    EXPECT_FALSE(q.valueAt(400, 0).isNull());
}

// Windows of ten rows, four kept, over two thousand: neither opening nor
// any read holds more than the windows kept.
TEST_F(QueryWindowTest, MemoryStaysBoundedOnALargeResult)
{
    constexpr int kRows = 2000;
    demo.generate(kRows);
    Query q(t.db());
    q.setWindowing({50, 10, 4, -1});
    q.setSql(QStringLiteral("select demo_no, amt, remark from t_demo order by amt"));
    q.open();
    ASSERT_TRUE(q.isWindowed());
    // 10 × 4 = 40 rows at most.
    const int bound = q.windowing().pageSize * q.windowing().cachedPages;
    EXPECT_LE(q.cachedRowCount(), bound); // the count and first rows, not the whole result
    EXPECT_EQ(q.recordCount(), kRows);

    for (int row : {0, 1, 9, 10, 543, 1234, kRows / 2, kRows - 2, kRows - 1}) {
        // amt equals row + 1 under order by amt.
        EXPECT_EQ(q.valueAt(row, 1).toInt(), row + 1) << row;
        EXPECT_LE(q.cachedRowCount(), bound);
    }
    q.last();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D2000"));
    int streamed = 0;
    // forEachRow streams all 2000 rows without growing the cache past the bound.
    q.forEachRow([&](int row, const QVariantList& values) {
        streamed += values.at(1).toInt() == row + 1;
        return true;
    });
    EXPECT_EQ(streamed, kRows);
    EXPECT_LE(q.cachedRowCount(), bound);
}

} // namespace
} // namespace velkin
