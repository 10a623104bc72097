#include "data/query.h"

#include "support/list_fixture.h"
#include "support/test_context.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace velkin {
namespace {

class QueryWindowTest : public ::testing::Test {
protected:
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
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(Query& q)
{
    Snapshot s;
    s.fields = q.fieldNames();
    for (int r = q.recordCount() - 1; r >= 0; --r) // backwards: every window is fetched again
        s.rows.prepend(q.rowAt(r));
    q.forEachRow([&](int, const QVariantList& row) {
        s.streamed << row;
        return true;
    });
    q.locate(QStringLiteral("DEMO_NO"), QStringLiteral("D4"));
    s.located = q.recNo();
    return s;
}

TEST_F(QueryWindowTest, WindowedResultReadsLikeAWholeOne)
{
    demo.generate(53);
    Query whole(t.db());
    Query windowed(t.db());
    windowed.setWindowing({10, 7, 2});
    for (Query* q : {&whole, &windowed}) {
        q->setSql(QStringLiteral("select demo_no, amt, remark from t_demo where amt > :p1 order by amt desc"));
        q->bindValue(QStringLiteral("p1"), 3);
        q->open();
    }
    EXPECT_FALSE(whole.isWindowed());
    ASSERT_TRUE(windowed.isWindowed());
    EXPECT_EQ(windowed.recordCount(), 50);
    EXPECT_EQ(windowed.valueAt(49, 1).toInt(), 4);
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
    q.setCountSql(QStringLiteral("select count(1), sum(amt) from t_demo where amt > :p1"));
    q.bindValue(QStringLiteral("p1"), 3);
    q.open();
    EXPECT_EQ(q.recordCount(), 50);
    EXPECT_EQ(q.valueAt(49, 0), QVariant(QStringLiteral("D4")));

    // A new text counts itself again.
    q.setCountSql(QStringLiteral("select 999"));
    q.setSql(QStringLiteral("select demo_no from t_demo where amt > :p1"));
    q.open();
    EXPECT_EQ(q.recordCount(), 50);
}

TEST_F(QueryWindowTest, ACopiedResultReadsTheSameAndHoldsStill)
{
    demo.generate(53);
    Query direct(t.db());
    Query copied(t.db());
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
        return t.db().scalar(QStringLiteral("select count(*) from sqlite_temp_master where name like 'vk_list_%'")).toInt();
    };
    EXPECT_EQ(copies(), 1);
    copied.open();
    EXPECT_FALSE(copied.hasSnapshot());
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(copied.valueAt(0, 0).toString(), QStringLiteral("D4"));
}

TEST_F(QueryWindowTest, NoCopyIsTakenInsideATransaction)
{
    demo.generate(30);
    Query q(t.db());
    q.setWindowing({10, 10, 1, 0});
    q.setSql(QStringLiteral("select demo_no from t_demo"));
    q.open();
    Transaction tx(t.db());
    EXPECT_EQ(q.valueAt(25, 0).toString(), QStringLiteral("D26"));
    EXPECT_FALSE(q.hasSnapshot());
}

TEST_F(QueryWindowTest, WindowsFollowTheCursorToTheEnds)
{
    demo.generate(25);
    Query q(t.db());
    q.setWindowing({5, 4, 1});
    q.setSql(QStringLiteral("select demo_no from t_demo order by amt"));
    q.open();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D1"));
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D25"));
    EXPECT_EQ(q.windowOf(24), std::make_pair(24, 24));
    EXPECT_EQ(q.windowOf(5), std::make_pair(4, 7));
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
    t.db().exec(QStringLiteral("drop table t_demo"));
    EXPECT_EQ(q.valueAt(25, 0), QVariant());
    EXPECT_TRUE(q.isRowCached(25)); // not asked again while painting
    EXPECT_THROW(q.locate(QStringLiteral("demo_no"), QStringLiteral("D")), DbError);
}

TEST_F(QueryWindowTest, ListenersHearReloadsInPairsAndMoves)
{
    demo.generate(3);
    Query q(t.db());
    QStringList heard;
    const int id = q.addListener({[&] { heard << "about"; }, [&] { heard << "reloaded"; }, [&] { heard << "moved"; }});
    q.setSql(QStringLiteral("select demo_no from t_demo"));
    q.open();
    q.next();
    q.next();
    q.next(); // already at the end: no move
    q.setSql(QStringLiteral("select nothing from t_demo"));
    EXPECT_THROW(q.open(), DbError);
    EXPECT_FALSE(q.isOpen());
    q.close(); // already closed: nothing to tell
    EXPECT_EQ(heard, (QStringList{"about", "reloaded", "moved", "moved", "about", "reloaded"}));
    q.removeListener(id);
    q.setSql(QStringLiteral("select demo_no from t_demo"));
    q.open();
    EXPECT_EQ(heard.size(), 6);
}

TEST_F(QueryWindowTest, MemoryStaysBoundedOnALargeResult)
{
    constexpr int kRows = 200'000;
    demo.generate(kRows);
    Query q(t.db());
    q.setSql(QStringLiteral("select demo_no, amt, remark from t_demo order by amt"));
    QElapsedTimer clock;
    clock.start();
    q.open();
    EXPECT_LT(clock.elapsed(), 5000); // count and first rows, not the whole result
    ASSERT_TRUE(q.isWindowed());
    EXPECT_EQ(q.recordCount(), kRows);

    const int bound = q.windowing().pageSize * q.windowing().cachedPages;
    for (int row : {0, 1, 999, 1000, 54'321, 123'456, kRows / 2, kRows - 2, kRows - 1}) {
        EXPECT_EQ(q.valueAt(row, 1).toInt(), row + 1) << row;
        EXPECT_LE(q.cachedRowCount(), bound);
    }
    q.last();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D200000"));
    int streamed = 0;
    q.forEachRow([&](int row, const QVariantList& values) {
        streamed += values.at(1).toInt() == row + 1;
        return true;
    });
    EXPECT_EQ(streamed, kRows);
    EXPECT_LE(q.cachedRowCount(), bound);
}

} // namespace
} // namespace velkin
