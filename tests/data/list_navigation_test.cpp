/*
 * Checks the list helpers over a Query on the demo table. recordMove moves the cursor by an
 * operation code and returns which buttons to enable, and memoScrollLines turns the same codes
 * into a line count. queryLocate and locateKey search a column, and setQueryCnt formats one
 * summary row into status text. openRows refills t_demo with n generated rows and reopens the
 * query ordered by amt, so each case starts from a known row count.
 */
#include "data/list_navigation.h"

#include "data/list_status.h"
#include "data/query.h"

#include "support/list_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

class ListNavigationTest : public ::testing::Test {
protected:
    void SetUp() override { demo.create(); }

    void openRows(int n)
    {
        t.db().exec(QStringLiteral("delete from t_demo"));
        demo.generate(n);
        query.setSql(QStringLiteral("select demo_no from t_demo order by amt"));
        query.open();
    }

    test::TestContext t;
    test::DemoList demo{t.db()};
    Query query{t.db()};
};

TEST_F(ListNavigationTest, ButtonsFollowTheCursor)
{
    // In these cases the first two flags are false only on the first row, and the last two only on
    // the last row.
    const NavigationState atStart{false, false, true, true};
    const NavigationState inside{true, true, true, true};
    const NavigationState atEnd{true, true, false, false};
    struct Case {
        int rows;
        QString operation;
        int startRow;
        int rowAfter;
        NavigationState buttons;
    };
    // From the cases: "1" goes to the first row, "2" back one, "3" to the last row, "4" forward
    // one, and "-1" stays put. For example, "4" from row 1 of 3 lands on row 2, the end. "2" on
    // row 0 stays on row 0.
    const Case cases[] = {
        {3, "-1", 0, 0, atStart},  {3, "4", 0, 1, inside}, {3, "4", 1, 2, atEnd}, {3, "3", 0, 2, atEnd},
        {3, "2", 2, 1, inside},    {3, "1", 2, 0, atStart}, {3, "2", 0, 0, atStart},
        // A list of one row, or none, is at both ends.
        {1, "-1", 0, 0, atEnd},    {0, "4", -1, -1, atEnd},
    };
    for (const Case& c : cases) {
        openRows(c.rows);
        query.setRecNo(c.startRow);
        EXPECT_EQ(recordMove(query, c.operation), c.buttons) << c.rows << " " << c.operation.toStdString();
        EXPECT_EQ(query.recNo(), c.rowAfter);
    }
}

TEST_F(ListNavigationTest, TextListingScrollsByTheWholeTextOrElevenLines)
{
    // The whole text is 300 lines plus one, giving 301. A step is the 10 visible lines plus one,
    // giving 11. Negative values move up, and "-1" does not scroll.
    EXPECT_EQ(memoScrollLines("1", 300, 10), -301);
    EXPECT_EQ(memoScrollLines("2", 300, 10), -11);
    EXPECT_EQ(memoScrollLines("3", 300, 10), 301);
    EXPECT_EQ(memoScrollLines("4", 300, 10), 11);
    EXPECT_EQ(memoScrollLines("-1", 300, 10), 0);
}

TEST_F(ListNavigationTest, LocateFindsThePrefixOrReports)
{
    openRows(30);
    // The field name matches without regard to case, and the value matches as a prefix. D2 sits on
    // row 1 in amt order. A failed search leaves the cursor where it was and shows no message.
    EXPECT_TRUE(queryLocate(t.ctx(), query, "DEMO_NO", "D2"));
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_FALSE(queryLocate(t.ctx(), query, "demo_no", "X"));
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_TRUE(t.prompter.messages.isEmpty());

    // With windowing set, dropping the table makes the search fail in the database, and it reports
    // the database error prompt.
    query.setWindowing({10, 10, 1});
    query.open();
    t.db().exec(QStringLiteral("drop table t_demo"));
    EXPECT_FALSE(queryLocate(t.ctx(), query, "demo_no", "D2"));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
}

TEST_F(ListNavigationTest, LocateKeyTakesNoPrefixForTheKey)
{
    demo.generate(30);
    query.setSql(QStringLiteral("select demo_no from t_demo order by demo_no desc")); // D9 … D30 D29 … D2 D19 …
    query.open();
    ASSERT_TRUE(queryLocate(t.ctx(), query, "demo_no", "D2"));
    // queryLocate matches by prefix, so in descending text order it stops at D29. locateKey needs
    // the whole value to be equal, so it reaches D2. When there is no match or the field is
    // unknown, it leaves the cursor unchanged.
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("D29")); // a prefix finds the first that begins so
    EXPECT_TRUE(locateKey(query, "demo_no", "D2"));
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("D2"));
    const int at = query.recNo();
    EXPECT_FALSE(locateKey(query, "demo_no", "D"));
    EXPECT_FALSE(locateKey(query, "no_such_field", "D2"));
    EXPECT_EQ(query.recNo(), at);
}

TEST_F(ListNavigationTest, StatusTextShowsMoneyColumnsWithTwoDecimals)
{
    demo.row("D1", "2026-12-13 08:00:00", "2026-12-13", "午餐", 30);
    demo.row("D2", "2026-12-13 09:00:00", "2026-12-13", "晚餐", 12.5);
    const QString sum = QStringLiteral("select sum(amt) as sum_amt, count(1) as cnt from t_demo where demo_date = :p1");
    // Columns whose names contain amt get two decimals: 42.50, and 0.00 when no rows match. cnt
    // stays whole. In the counted case, 42.5 / 3 = 14.1666… shows as 14.17.
    EXPECT_EQ(setQueryCnt(t.ctx(), sum, "总计：", "元,共", "笔", {{"p1", "2026-12-13"}}),
              QStringLiteral("总计：42.50元,共2笔"));
    EXPECT_EQ(setQueryCnt(t.ctx(), sum, "总计：", "元,共", "笔", {{"p1", "2026-12-01"}}),
              QStringLiteral("总计：0.00元,共0笔"));
    const QString counted = QStringLiteral("select count(1) as cnt, sum(amt) / 3.0 as avg_amt from t_demo");
    EXPECT_EQ(setQueryCnt(t.ctx(), counted, "", ",", ""), QStringLiteral("2,14.17"));
}

TEST_F(ListNavigationTest, StatusTextReadsEmptyValuesAsZero)
{
    demo.row("D1", "2026-12-13 08:00:00", "2026-12-13", "午餐", 30.5);
    demo.row("D2", "2026-12-13 09:00:00", "2026-12-13", "晚餐", 12);
    // Unnamed columns get no two-decimal format, so 42.5 shows as is and an empty sum shows as 0.
    // A statement that fails gives empty text and the database error prompt.
    const QString sum = QStringLiteral("select sum(amt), count(1) from t_demo where demo_date = :p1");
    EXPECT_EQ(setQueryCnt(t.ctx(), sum, "当天总计消费：", "元,总计消费：", "笔", {{"p1", "2026-12-13"}}),
              QStringLiteral("当天总计消费：42.5元,总计消费：2笔"));
    EXPECT_EQ(setQueryCnt(t.ctx(), sum, "当天总计消费：", "元,总计消费：", "笔", {{"p1", "2026-12-01"}}),
              QStringLiteral("当天总计消费：0元,总计消费：0笔"));
    EXPECT_TRUE(t.prompter.messages.isEmpty());
    EXPECT_EQ(setQueryCnt(t.ctx(), "select nothing from t_demo", "a", "b", "c"), QString());
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
}

} // namespace
} // namespace velkin
