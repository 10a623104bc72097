/*
 * Checks that setDataToMemo writes an open query out as plain text through a ledger memo layout,
 * with one block per date made of a heading, nine lines per row and a closing rule, and that it
 * returns std::nullopt after a database failure. Each test fills the demo table through the
 * fixture, opens the query sorted newest date first, and compares the whole text joined by
 * newlines.
 */
#include "data/memo_listing.h"

#include "data/query.h"

#include "support/list_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Builds a rule of n hyphens. Date headings pad their title with 36 hyphens before and 60 after,
// and each closing rule is 78 long.
QString dashes(int n)
{
    return QString(n, QLatin1Char('-'));
}

class MemoListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo.create();
        // The newest date comes first, so the headings run 2026-12-13 then 2026-12-12. demo_no
        // breaks ties, which puts ZC2 before ZC3.
        query.setSql(test::kDemoSql + " order by demo_date desc, demo_no");
    }

    test::TestContext t;
    test::DemoList demo{t.db()};
    Query query{t.db()};
};

TEST_F(MemoListingTest, AnEmptyListIsOneRule)
{
    query.open();
    // With no rows the listing is only one 78-hyphen rule, with no heading.
    EXPECT_EQ(setDataToMemo(t.ctx(), query, ledgerMemoLayout(QStringLiteral("支出"))), dashes(78));
}

// Amounts have two decimals and are right-aligned, so their points line up.
TEST_F(MemoListingTest, EachDateGetsAHeadingAndEachRowNineLines)
{
    demo.row("ZC2", "2026-12-13 09:30:00", "2026-12-13", "餐饮-->午餐", 30, "爸爸", "面馆");
    demo.row("ZC3", "2026-12-13 10:00:00", "2026-12-13", "交通", 2.5, "妈妈");
    demo.row("ZC1", "2026-12-13 08:00:00", "2026-12-12", "水电-->电费", 120.75, "爸爸", "十二月");
    query.open();
    const QStringList expected{
        dashes(36) + "2026-12-13收入明细" + dashes(60),
        "收入编号：ZC2", "录入时间：2026-12-13 09:30:00", "发起时间：2026-12-13", "收入科目：餐饮-->午餐",
        "收入金额：       30.00", "收入对象：爸爸", "登录用户：系统管理员", "收入备注：面馆", " ",
        "收入编号：ZC3", "录入时间：2026-12-13 10:00:00", "发起时间：2026-12-13", "收入科目：交通",
        "收入金额：        2.50", "收入对象：妈妈", "登录用户：系统管理员", "收入备注：", " ",
        dashes(78),
        dashes(36) + "2026-12-12收入明细" + dashes(60),
        "收入编号：ZC1", "录入时间：2026-12-13 08:00:00", "发起时间：2026-12-12", "收入科目：水电-->电费",
        "收入金额：      120.75", "收入对象：爸爸", "登录用户：系统管理员", "收入备注：十二月", " ",
        dashes(78),
    };
    // The layout is built with 收入, so every label starts with it even though the rows come from
    // the same demo table.
    EXPECT_EQ(setDataToMemo(t.ctx(), query, ledgerMemoLayout(QStringLiteral("收入"))), expected.join('\n'));
    EXPECT_EQ(query.recNo(), 0); // the listing leaves the cursor alone
}

TEST_F(MemoListingTest, ADatabaseFailureIsReported)
{
    demo.generate(30);
    // The query is opened under windowing over 30 rows and the table is then dropped, so the
    // listing's reads fail.
    query.setWindowing({10, 10, 1});
    query.open();
    t.db().exec(QStringLiteral("drop table t_demo"));
    EXPECT_EQ(setDataToMemo(t.ctx(), query, ledgerMemoLayout(QStringLiteral("支出"))), std::nullopt);
    // The failure is also shown to the user through the test prompter.
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
}

} // namespace
} // namespace velkin
