/*
 * Tests list sorting. sortOrderClause builds an order-by text that maps total-row labels to keys
 * outside real data, so totals sort last in either direction. sortQuery wraps a base statement
 * with that clause, reopens the Query behind a QueryModel and moves an up or down mark onto the
 * sorted column's title. SortQueryTest binds one Query to the test database and one model to that
 * Query, and each test opens a statement before sorting. A failed sort must leave the statement,
 * the rows and the titles as they were.
 */
#include "data/sort_order.h"

#include "data/query_model.h"

#include "support/list_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Reads one record column of every open row as text, in record order, so a test can compare the
// order a sort produced.
QStringList columnValues(const Query& q, int column = 0)
{
    QStringList values;
    for (int r = 0; r < q.recordCount(); ++r)
        values << q.valueAt(r, column).toString();
    return values;
}

// Collects the model's column titles, where a sort mark shows up as a trailing arrow.
QStringList titles(const QueryModel& m)
{
    QStringList out;
    for (const GridColumn& c : m.columns())
        out << c.title;
    return out;
}

TEST(SortOrderClause, TotalRowsSortAsExtremeValues)
{
    struct Case {
        QString field;
        bool ascending;
        QString clause;
    };
    // Total labels become keys outside real data: a key in the year 2999 when ascending and in
    // 1900 when descending, so totals come last either way. For year_month the yearly total takes
    // month 11 and the grand total month 12 ascending; descending they swap to 12 and 11, so the
    // yearly total always precedes the grand total. The comparison keeps the field's given case
    // while the fallback branch is lowercase. A field without totals gets a plain order by.
    const Case cases[] = {
        {"day1", true, " order by iif(day1='合计', '2999-12-31',day1)"},
        {"DAY1", false, " order by iif(DAY1='合计', '1900-12-31',day1)"},
        {"year_month", true,
         " order by iif(year_month='年度合计', '2999-11',iif(year_month='总合计', '2999-12',"
         "iif(year_month='合计', '2999-12',year_month)))"},
        {"year_month", false,
         " order by iif(year_month='年度合计', '1900-12',iif(year_month='总合计', '1900-11',"
         "iif(year_month='合计', '1900-12',year_month)))"},
        {"mo", true, " order by iif(mo='合计', '2999-11',mo)"},
        {"Mo", false, " order by iif(Mo='合计', '1900-12',mo)"},
        {"payout_amt", true, " order by payout_amt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sortOrderClause(c.field, c.ascending), c.clause) << c.field.toStdString();
}

// Members are built in declaration order, so query is built after t and grid after query, each
// from the one before it.
class SortQueryTest : public ::testing::Test {
protected:
    test::TestContext t;
    Query query{t.db()};
    QueryModel grid{query};

    // Replaces the statement and opens it, which is the state sortQuery starts from in these
    // tests.
    void openAll(const QString& sql)
    {
        query.setSql(sql);
        query.open();
    }
};

TEST_F(SortQueryTest, TotalRowsStayLastInBothDirections)
{
    struct Case {
        QString field;
        QString values;
        QStringList ascending;
        QStringList descending;
    };
    const Case cases[] = {
        {"day1", "('2026-12-02'), ('合计'), ('2026-12-01'), ('2026-12-03')",
         {"2026-12-01", "2026-12-02", "2026-12-03", "合计"},
         {"2026-12-03", "2026-12-02", "2026-12-01", "合计"}},
        {"mo", "('2026-11'), ('合计'), ('2026-12')", {"2026-11", "2026-12", "合计"}, {"2026-12", "2026-11", "合计"}},
        {"year_month", "('2026-11'), ('总合计'), ('年度合计'), ('2026-12'), ('2026-10')",
         {"2026-10", "2026-11", "2026-12", "年度合计", "总合计"},
         {"2026-12", "2026-11", "2026-10", "年度合计", "总合计"}},
    };
    for (const Case& c : cases) {
        // SQLite names the first column of a VALUES list column1. Aliasing it to the case's field
        // makes the clause for that field apply.
        const QString base = QStringLiteral("select column1 as %1 from (values %2)").arg(c.field, c.values);
        openAll(base);
        // A first argument of 1 sorts ascending and 0 descending, as the expected lists show. The
        // totals end last in both directions.
        ASSERT_TRUE(sortQuery(1, grid, 0, base));
        EXPECT_EQ(columnValues(query), c.ascending) << c.field.toStdString();
        ASSERT_TRUE(sortQuery(0, grid, 0, base));
        EXPECT_EQ(columnValues(query), c.descending) << c.field.toStdString();
    }
}

TEST_F(SortQueryTest, ClicksAlternateAndTheMarkMoves)
{
    test::DemoList demo{t.db()};
    demo.create();
    demo.row("D1", "2026-12-01 08:00:00", "2026-12-01", "午餐", 30);
    demo.row("D2", "2026-12-02 08:00:00", "2026-12-02", "电费", 120.5);
    demo.row("D3", "2026-12-03 08:00:00", "2026-12-03", "书", 45);
    openAll(test::kDemoSql);
    grid.setColumns({{"demo_no", "编号", 75, true}, {"amt", "金额", 80, true}, {"item_name", "科目", 80, true}});
    // The amount sits at index 4 in the query's record, while the grid shows it at position 1.
    const int amt = 4;

    // One toggle is shared by every click, and it alternates regardless of column. So the third
    // click, on a new column, comes out ascending again.
    SortToggle toggle;
    // Query windows wrap their current statement, so earlier orders nest.
    const auto click = [&](int column) {
        return sortQuery(toggle.flip(), grid, column, "select * from (" + query.sql() + ") a");
    };
    ASSERT_TRUE(click(1));
    EXPECT_EQ(columnValues(query, amt), (QStringList{"30", "45", "120.5"}));
    EXPECT_EQ(titles(grid), (QStringList{"编号", "金额▲", "科目"}));

    ASSERT_TRUE(click(1));
    EXPECT_EQ(columnValues(query, amt), (QStringList{"120.5", "45", "30"}));
    EXPECT_EQ(titles(grid), (QStringList{"编号", "金额▼", "科目"}));

    ASSERT_TRUE(click(0));
    EXPECT_EQ(columnValues(query), (QStringList{"D1", "D2", "D3"}));
    EXPECT_EQ(titles(grid), (QStringList{"编号▲", "金额", "科目"}));

    // A reopen keeps the titles of defined columns, mark included.
    query.open();
    EXPECT_EQ(titles(grid), (QStringList{"编号▲", "金额", "科目"}));
}

TEST_F(SortQueryTest, ColumnsUnderFieldNamesAreMarkedAfterTheReopen)
{
    const QString base = QStringLiteral("select column1 as name, column2 as n from (values ('b', 2), ('a', 1))");
    openAll(base);
    // No columns were set, so the titles are the field names. Sorting index 1 descending marks n
    // with a down arrow, and the rows come out b then a.
    ASSERT_TRUE(sortQuery(0, grid, 1, base));
    EXPECT_EQ(titles(grid), (QStringList{"name", "n▼"}));
    EXPECT_EQ(columnValues(query), (QStringList{"b", "a"}));
}

TEST_F(SortQueryTest, AFailedSortKeepsTheListAsItWas)
{
    const QString base = QStringLiteral("select column1 as name from (values ('b'), ('a'))");
    openAll(base);
    // Column 1 names a field the statement lacks, so the sort fails. The stale up mark on column 0
    // must survive, which shows titles change only when a sort succeeds.
    grid.setColumns({{"name", "名称▲", 80, true}, {"missing", "缺", 80, true}, {"", "空", 80, true}});
    EXPECT_FALSE(sortQuery(1, grid, 1, base));
    EXPECT_EQ(query.sql(), base);
    EXPECT_EQ(columnValues(query), (QStringList{"b", "a"}));
    EXPECT_EQ(titles(grid), (QStringList{"名称▲", "缺", "空"}));

    EXPECT_FALSE(sortQuery(1, grid, 2, base)); // no field: nothing to sort by
    // An index past the last column also returns false and leaves the statement as it was.
    EXPECT_FALSE(sortQuery(1, grid, 7, base));
    EXPECT_EQ(query.sql(), base);
}

TEST_F(SortQueryTest, ClearFieldTitleRemovesTheTextEverywhere)
{
    openAll(QStringLiteral("select 1 as a"));
    // Marks sit at the ends and in the middle of the titles. clearFieldTitle removes every
    // occurrence of the given mark, and withoutSortMarks removes the down mark as well.
    grid.setColumns({{"a", "金额▲▲", 80, true}, {"a", "▲备▲注", 80, true}});
    clearFieldTitle(grid, kAscendingMark);
    EXPECT_EQ(titles(grid), (QStringList{"金额", "备注"}));
    EXPECT_EQ(withoutSortMarks(QStringLiteral("日期▼")), QStringLiteral("日期"));
}

} // namespace
} // namespace velkin
