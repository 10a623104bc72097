/*
 * Tests the check made before a payout is saved. insertWarn adds the new amount to what is already
 * booked in the current period and returns an InsertWarning when the sum passes a limit. The limit
 * is the member's own rule on the item or on a parent item. With no such rule, it is last month's
 * spending on the item by every member. setInsertWarn silences the check for an item, and the
 * context's clock and database let a test move the date or break a table.
 */
#include "warnings/insert_warn.h"

#include "warnings/warn_records.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Today is Sunday 2026-12-13; a weekly rule of 500 on 早餐 for 爸爸.
class InsertWarnTest : public ::testing::Test {
protected:
    // Builds a food item with two sub-items, two members, a weekly 500 rule for CY1 on ZC_9001,
    // and 450 already paid on Tuesday 8 December, inside this week, so 50 more reaches the limit
    // exactly.
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_90"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("ZC_9002"), QStringLiteral("午餐"), QStringLiteral("ZC_90"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        addRule("ZC_9001", "CY1", "ZQ_02", 500);
        pay("ZC1", QDate(2026, 12, 8), "ZC_9001", 450, "CY1");
    }
    // Inserts a rule valid through 2999 under the login account; an ASSERT_TRUE inside a void
    // helper ends only the helper, not the calling test.
    void addRule(const char* item, const char* member, const char* cycle, double amount)
    {
        WarnRule r;
        r.name = QStringLiteral("规则");
        r.itemCd = QLatin1String(item);
        r.memberCd = QLatin1String(member);
        r.cycleCd = QLatin1String(cycle);
        r.amount = amount;
        r.begin = QDate(2026, 1, 1);
        r.end = QDate(2999, 12, 31);
        ASSERT_TRUE(setWarn(t.ctx(), WriteMode::Insert, r));
    }
    void pay(const char* no, const QDate& date, const char* item, double amount, const char* member)
    {
        // Every payment goes to account ZH_001 with no extra field, so only the number, date,
        // item, amount and member vary.
        book.entry(QStringLiteral("payout"), QLatin1String(no), date, QLatin1String(item), amount,
                   QStringLiteral("ZH_001"), {}, QLatin1String(member));
    }
    std::optional<InsertWarning> check(const char* item, const char* member, double amount)
    {
        // Checks an amount about to be booked as a payout ("ZC") on the given item for the given
        // member.
        return insertWarn(t.ctx(), QLatin1String(item), QStringLiteral("ZC"), QLatin1String(member), amount);
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(InsertWarnTest, AnEntryPastItsRuleIsPointedOut)
{
    const std::optional<InsertWarning> w = check("ZC_9001", "CY1", 60);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->userRule);
    // The 450 already paid plus 60 gives 510 against 500; the excess of 10 is 2% of the limit.
    EXPECT_EQ(w->total, 510);
    EXPECT_EQ(w->limit, 500);
    EXPECT_EQ(w->rate, QStringLiteral("2%"));
    EXPECT_FALSE(check("ZC_9001", "CY1", 50)); // reaching the limit is fine
}

TEST_F(InsertWarnTest, TheRateIsTheExcessRoundedUpToAWholePerCent)
{
    const struct {
        double amount;
        const char* rate;
    } cases[] = {{50.01, "1%"}, {51, "1%"}, {55, "1%"}, {55.01, "2%"}, {120, "14%"}};
    for (const auto& c : cases) {
        const std::optional<InsertWarning> w = check("ZC_9001", "CY1", c.amount);
        ASSERT_TRUE(w) << c.amount;
        EXPECT_EQ(w->rate, QLatin1String(c.rate)) << c.amount;
    }
}

TEST_F(InsertWarnTest, ARuleOnAParentItemWatchesEntriesOnItsSubItems)
{
    // A monthly 100 rule for CY2 on the parent ZC_90 counts the 80 on ZC_9002, so 30 on ZC_9001
    // makes 110, a 10% excess, while 20 on ZC_9002 lands on 100 exactly.
    addRule("ZC_90", "CY2", "ZQ_03", 100);
    pay("ZC2", QDate(2026, 12, 2), "ZC_9002", 80, "CY2");
    const std::optional<InsertWarning> w = check("ZC_9001", "CY2", 30);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->userRule);
    EXPECT_EQ(w->total, 110);
    EXPECT_EQ(w->limit, 100);
    EXPECT_EQ(w->rate, QStringLiteral("10%"));
    EXPECT_FALSE(check("ZC_9002", "CY2", 20));
    // 爸爸's own rule on 早餐 comes first; the parent rule is 妈妈's.
    EXPECT_FALSE(check("ZC_9001", "CY1", 50));
}

TEST_F(InsertWarnTest, ARuleWatchingABudgetCountsEveryAccountAsTheBudgetDoes)
{
    // A warning-enabled budget with the rule's item, cycle and member makes the check count
    // entries on every account, so the 40 on ZH_002 joins the 450 and the 20 to make 510.
    t.db().exec(QStringLiteral("insert into t_sys_finace_budget (budget_cd, item_cd, create_date, cyc_cd, obj_cd,"
                               " budget_amt, warn_flag, enabled_flag) values ('YS1', 'ZC_9001', '2026-12-01', 'ZQ_02',"
                               " 'CY1', 500, 1, 1)"));
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC9"), QDate(2026, 12, 9), QStringLiteral("ZC_9001"), 40,
               QStringLiteral("ZH_002"), {}, QStringLiteral("CY1"));
    const std::optional<InsertWarning> w = check("ZC_9001", "CY1", 20);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->total, 510);
}

TEST_F(InsertWarnTest, WithoutARuleLastMonthIsTheLimitAndNoSpendingMeansNoWarning)
{
    // CY2 has no rule on ZC_9002, so the limit is last month's total by all members, 70 + 30 =
    // 100. The total is only CY2's own month, 20 already plus 90 = 110.
    pay("ZC2", QDate(2026, 11, 3), "ZC_9002", 70, "CY1");
    pay("ZC3", QDate(2026, 11, 4), "ZC_9002", 30, "CY2");
    pay("ZC4", QDate(2026, 12, 4), "ZC_9002", 20, "CY2");
    const std::optional<InsertWarning> w = check("ZC_9002", "CY2", 90);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->userRule);
    EXPECT_EQ(w->total, 110);
    EXPECT_EQ(w->limit, 100);
    EXPECT_EQ(w->rate, QStringLiteral("10%"));
    // Another member has no rule for 早餐 and nobody spent on it last month.
    EXPECT_FALSE(check("ZC_9001", "CY2", 10000));
}

// Silenced for the rest of the month, for every member; back next month.
TEST_F(InsertWarnTest, SilencingLastsToTheEndOfTheMonth)
{
    // CY2 spent 10 on ZC_9001 last month, so 60 would pass that system limit too; silencing with
    // today's date covers CY1's rule check and CY2's system check alike.
    pay("ZC2", QDate(2026, 11, 3), "ZC_9001", 10, "CY2");
    ASSERT_TRUE(setInsertWarn(t.ctx(), WriteMode::Insert, QStringLiteral("ZC_9001"), 0, t.clock.today()));
    EXPECT_FALSE(check("ZC_9001", "CY1", 60));
    EXPECT_FALSE(check("ZC_9001", "CY2", 60));
    // Moving the clock to Monday 4 January 2027 starts a new month and week; 450 + 60 passes the
    // weekly 500 again, so the warning is back.
    t.clock.set(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    pay("ZC3", QDate(2027, 1, 4), "ZC_9001", 450, "CY1");
    EXPECT_TRUE(check("ZC_9001", "CY1", 60));
}

TEST_F(InsertWarnTest, AFailedSilencingSaysSo)
{
    // With the silencing table gone, the write returns false and the prompter shows its
    // data-change error text.
    t.db().exec(QStringLiteral("drop table t_sys_insert_warn"));
    EXPECT_FALSE(setInsertWarn(t.ctx(), WriteMode::Insert, QStringLiteral("ZC_9001"), 0, t.clock.today()));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("帐户数据修改异常5！请联系软件开发者"));
}

} // namespace
} // namespace velkin
