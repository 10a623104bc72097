/*
 * Tests the periodic evaluation of warnings. financeWarning takes a pass code: "0" checks user
 * rules over their weekly or monthly period, "1" compares income items with last month, and "2"
 * compares payout items with last month. It returns WarnResult rows. excessText turns a current
 * amount and a limit into a rounded-up whole percentage, or into a new-this-month text, and
 * currentPeriod gives a cycle's date range. Warn-once rules fire once and stay silent until
 * updated. getItemAmtWarn exposes the same choice between rule limit and last-month limit for a
 * single item and member.
 */
#include "warnings/warn_evaluation.h"

#include "warnings/warn_records.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Today is Sunday 2026-12-13: this week runs from Monday 7 December.
class WarnEvaluationTest : public ::testing::Test {
protected:
    // Two payout sub-items under ZC_90, an income item SR_90 under SR, and two members; each test
    // adds its own entries and rules.
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_90"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("ZC_9002"), QStringLiteral("午餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("SR_90"), QStringLiteral("工资"), QStringLiteral("SR"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
    }
    // Payouts default to account ZH_001, the only account the evaluation counts unless a budget
    // widens it.
    void pay(const char* no, const QDate& date, const char* item, double amount, const char* member,
             const char* account = "ZH_001")
    {
        book.entry(QStringLiteral("payout"), QLatin1String(no), date, QLatin1String(item), amount,
                   QLatin1String(account), {}, QLatin1String(member));
    }
    // Rules default to the monthly cycle ZQ_03 and to warning every time. The rule is returned
    // with the number setWarn filled in, so a test can update it later.
    WarnRule addRule(const char* item, const char* member, double amount, const char* cycle = "ZQ_03",
                     bool everyTime = true)
    {
        WarnRule r;
        r.name = QStringLiteral("规则");
        r.itemCd = QLatin1String(item);
        r.memberCd = QLatin1String(member);
        r.cycleCd = QLatin1String(cycle);
        r.amount = amount;
        r.everyTime = everyTime;
        r.begin = QDate(2026, 1, 1);
        r.end = QDate(2999, 12, 31);
        EXPECT_TRUE(setWarn(t.ctx(), WriteMode::Insert, r));
        return r;
    }
    // Flattens each result to item|member|current|limit|excess so a whole evaluation compares as
    // one list; a blank member marks a row covering all members.
    QStringList rows(const QString& pass)
    {
        QStringList out;
        for (const WarnResult& r : financeWarning(t.ctx(), pass))
            out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.itemName, r.memberName).arg(r.current).arg(r.limit).arg(r.excess);
        return out;
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST(ExcessTextTest, CeilingOfThePercentageOnWholeFen)
{
    const struct {
        double current, limit;
        const char* text;
    } cases[] = {
        {570, 500, "14%"}, {1070, 1000, "7%"}, {500.01, 500, "1%"}, {650, 500, "30%"},
        {1000.5, 1000, "1%"}, {10, 0, "本月新增消费类型"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(excessText(c.current, c.limit), QString::fromUtf8(c.text)) << c.current << " over " << c.limit;
    // The type code picks the wording: "SR" gives the income variant, while "ZC" gives the payout
    // one, which is also the default.
    EXPECT_EQ(excessText(10, 0, QStringLiteral("SR")), QStringLiteral("本月新增收入类型"));
    EXPECT_EQ(excessText(10, 0, QStringLiteral("ZC")), QStringLiteral("本月新增消费类型"));
}

TEST_F(WarnEvaluationTest, ARuleOnAParentCountsItsSubItemsAndAnEqualAmountIsSilent)
{
    addRule("ZC_90", "CY1", 500);
    // CY1's December payouts on ZH_001 under ZC_90's sub-items total 300 + 200 = 500, equal to the
    // limit. The other member's, other account's and November's entries are left out, so nothing
    // fires.
    pay("ZC1", QDate(2026, 12, 2), "ZC_9001", 300, "CY1");
    pay("ZC2", QDate(2026, 12, 3), "ZC_9002", 200, "CY1");
    pay("ZC3", QDate(2026, 12, 3), "ZC_9002", 999, "CY2");          // another member
    pay("ZC4", QDate(2026, 12, 3), "ZC_9002", 999, "CY1", "ZH_002"); // another account
    pay("ZC5", QDate(2026, 11, 30), "ZC_9002", 999, "CY1");         // last month
    EXPECT_TRUE(rows(QStringLiteral("0")).isEmpty());
    // 0.01 more today makes 500.01, a 0.002% excess shown as 1%, with all of December as the
    // period.
    pay("ZC6", QDate(2026, 12, 13), "ZC_9001", 0.01, "CY1");
    const QList<WarnResult> found = financeWarning(t.ctx(), QStringLiteral("0"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().excess, QStringLiteral("1%"));
    EXPECT_EQ(found.first().mode, QStringLiteral("用户自定义预警"));
    EXPECT_EQ(found.first().periodName, QStringLiteral("月"));
    EXPECT_EQ(found.first().message,
              QStringLiteral("财务科目餐饮的预警阀值为500元，本月该科目已经产生了500.01元费用，超出了预警阀值的1%"));
    EXPECT_EQ(found.first().periodBegin, QDate(2026, 12, 1));
    EXPECT_EQ(found.first().periodEnd, QDate(2026, 12, 31));
}

TEST_F(WarnEvaluationTest, ARuleWatchingABudgetCountsEveryAccountLikeTheBudget)
{
    // Both rules are monthly, but only CY1's rule on ZC_90 has a matching budget with its warning
    // flag set.
    addRule("ZC_90", "CY1", 500);
    addRule("ZC_9001", "CY2", 100);
    t.db().exec(QStringLiteral("insert into t_sys_finace_budget (budget_cd, item_cd, create_date, cyc_cd, obj_cd,"
                               " budget_amt, warn_flag, enabled_flag) values ('YS1', 'ZC_90', '2026-12-01', 'ZQ_03',"
                               " 'CY1', 500, 1, 1)"));
    // CY1 reaches 300 + 250 = 550 across two accounts and fires. CY2's rule counts only ZH_001, so
    // its 80 stays under 100 and a single result comes back.
    pay("ZC1", QDate(2026, 12, 2), "ZC_9001", 300, "CY1");
    pay("ZC2", QDate(2026, 12, 3), "ZC_9002", 250, "CY1", "ZH_002");
    pay("ZC3", QDate(2026, 12, 3), "ZC_9001", 80, "CY2");
    pay("ZC4", QDate(2026, 12, 3), "ZC_9001", 80, "CY2", "ZH_002");
    const QList<WarnResult> found = financeWarning(t.ctx(), QStringLiteral("0"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].current, 550);
    EXPECT_TRUE(found[0].everyAccount); // its drill-down lists both accounts' rows
}

TEST_F(WarnEvaluationTest, AWarnOnceRuleFiresOnceAndAnEveryTimeRuleEachTime)
{
    // Both items have the same limit and spending, but only the first rule is warn-once: the first
    // pass returns both, the second only the every-time rule.
    addRule("ZC_9001", "CY1", 100, "ZQ_03", false);
    addRule("ZC_9002", "CY1", 100, "ZQ_03", true);
    pay("ZC1", QDate(2026, 12, 2), "ZC_9001", 150, "CY1");
    pay("ZC2", QDate(2026, 12, 2), "ZC_9002", 150, "CY1");
    EXPECT_EQ(rows(QStringLiteral("0")), (QStringList{"早餐|爸爸|150|100|50%", "午餐|爸爸|150|100|50%"}));
    EXPECT_EQ(rows(QStringLiteral("0")), (QStringList{"午餐|爸爸|150|100|50%"}));
}

TEST_F(WarnEvaluationTest, EditingASpentWarnOnceRuleArmsItAgain)
{
    WarnRule rule = addRule("ZC_9001", "CY1", 100, "ZQ_03", false);
    pay("ZC1", QDate(2026, 12, 2), "ZC_9001", 150, "CY1");
    EXPECT_EQ(rows(QStringLiteral("0")), (QStringList{"早餐|爸爸|150|100|50%"}));
    EXPECT_TRUE(rows(QStringLiteral("0")).isEmpty());
    // Updating the spent rule with a limit of 120 rearms it: 150 against 120 is a 25% excess, and
    // the pass after that is silent again.
    rule.amount = 120;
    ASSERT_TRUE(setWarn(t.ctx(), WriteMode::Update, rule));
    EXPECT_EQ(rows(QStringLiteral("0")), (QStringList{"早餐|爸爸|150|120|25%"}));
    EXPECT_TRUE(rows(QStringLiteral("0")).isEmpty());
}

// ISO weeks run Monday to Sunday, across the new year too.
TEST_F(WarnEvaluationTest, WeeklyRulesCountThisWeekOnly)
{
    // Weekly rule of 100: Sunday 6 December belongs to the previous week, so only 60 + 50 = 110
    // counts.
    addRule("ZC_9001", "CY1", 100, "ZQ_02");
    pay("ZC1", QDate(2026, 12, 6), "ZC_9001", 1000, "CY1");  // last Sunday
    pay("ZC2", QDate(2026, 12, 7), "ZC_9001", 60, "CY1");    // this Monday
    pay("ZC3", QDate(2026, 12, 13), "ZC_9001", 50, "CY1");   // today
    EXPECT_EQ(rows(QStringLiteral("0")), (QStringList{"早餐|爸爸|110|100|10%"}));

    // On Friday 1 January 2027 the week runs from Monday 28 December to Sunday 3 January. 70 + 40
    // = 110 again, while the 27 December entry and the earlier December ones fall outside.
    t.clock.set(QDateTime(QDate(2027, 1, 1), QTime(9, 0))); // a Friday
    pay("ZC4", QDate(2026, 12, 27), "ZC_9001", 1000, "CY1"); // Sunday of the week before
    pay("ZC5", QDate(2026, 12, 28), "ZC_9001", 70, "CY1");   // Monday of this week
    pay("ZC6", QDate(2027, 1, 3), "ZC_9001", 40, "CY1");     // Sunday of this week
    EXPECT_EQ(rows(QStringLiteral("0")), (QStringList{"早餐|爸爸|110|100|10%"}));
    EXPECT_EQ(currentPeriod(QStringLiteral("ZQ_02"), QDate(2027, 1, 1)),
              std::make_pair(QDate(2026, 12, 28), QDate(2027, 1, 3)));
}

TEST_F(WarnEvaluationTest, AutomaticWarningsCompareEachMemberWithLastMonth)
{
    book.item(QStringLiteral("ZC_9003"), QStringLiteral("晚餐"), QStringLiteral("ZC_90"));
    // December is compared with November per member and item. 早餐 for CY1 is 60 against 50 (20%),
    // and for CY2 it is 20 against 30, so it stays quiet. 晚餐 for CY1 is 90 against 40 (125%). 午餐
    // was not booked in November, so it shows once, with a blank member and a limit of 0.
    pay("ZC1", QDate(2026, 11, 5), "ZC_9001", 50, "CY1");
    pay("ZC2", QDate(2026, 11, 6), "ZC_9001", 30, "CY2");
    pay("ZC3", QDate(2026, 12, 5), "ZC_9001", 60, "CY1");
    pay("ZC4", QDate(2026, 12, 6), "ZC_9001", 20, "CY2");
    pay("ZC5", QDate(2026, 12, 6), "ZC_9002", 10, "CY2");    // new this month
    pay("ZC6", QDate(2026, 11, 6), "ZC_9003", 40, "CY1");
    pay("ZC7", QDate(2026, 12, 6), "ZC_9003", 90, "CY1");
    EXPECT_EQ(rows(QStringLiteral("2")),
              (QStringList{"早餐|爸爸|60|50|20%", "午餐||10|0|本月新增消费类型", "晚餐|爸爸|90|40|125%"}));
    // Any rule on an item, of any account or member, stops its automatic check.
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_002");
    addRule("ZC_9003", "CY2", 1);
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_001");
    EXPECT_EQ(rows(QStringLiteral("2")), (QStringList{"早餐|爸爸|60|50|20%", "午餐||10|0|本月新增消费类型"}));
    // Pass "1" looks at income items, and no income is booked here.
    EXPECT_TRUE(rows(QStringLiteral("1")).isEmpty());
}

TEST_F(WarnEvaluationTest, AnEntryDeletedLastMonthLeavesNothingBooked)
{
    pay("ZC1", QDate(2026, 11, 5), "ZC_9001", 50, "CY1");
    pay("ZC2", QDate(2026, 11, 6), "ZC_9002", 30, "CY1");
    // Deleting the only November entry on 午餐 leaves it unbooked last month, so December's 10 is
    // new; 早餐 has no December spending and gives no row.
    t.db().exec(QStringLiteral("delete from t_payout where payout_no = 'ZC2'"));
    pay("ZC3", QDate(2026, 12, 6), "ZC_9002", 10, "CY2");
    // 午餐 was not booked last month: new this month, for every member.
    EXPECT_EQ(rows(QStringLiteral("2")), (QStringList{"午餐||10|0|本月新增消费类型"}));
    // An entry moved out of last month likewise.
    pay("ZC4", QDate(2026, 11, 7), "ZC_9003", 20, "CY1");
    // The November entry on 晚餐 is moved to October, so December's 5 on it is new as well.
    t.db().exec(QStringLiteral("update t_payout set payout_date = '2026-10-07' where payout_no = 'ZC4'"));
    book.item(QStringLiteral("ZC_9003"), QStringLiteral("晚餐"), QStringLiteral("ZC_90"));
    pay("ZC5", QDate(2026, 12, 7), "ZC_9003", 5, "CY2");
    EXPECT_EQ(rows(QStringLiteral("2")), (QStringList{"午餐||10|0|本月新增消费类型", "晚餐||5|0|本月新增消费类型"}));
}

TEST_F(WarnEvaluationTest, NothingIsNewWithoutEntriesLastMonth)
{
    // No entry falls in November on ZH_001, so neither pass reports anything, not even items spent
    // on only in December.
    pay("ZC1", QDate(2026, 10, 5), "ZC_9001", 50, "CY1"); // two months back
    pay("ZC2", QDate(2026, 12, 5), "ZC_9001", 60, "CY1");
    pay("ZC3", QDate(2026, 12, 6), "ZC_9002", 10, "CY2");
    book.entry(QStringLiteral("income"), "SR1", QDate(2026, 12, 5), "SR_90", 9000, "ZH_001", {}, "CY1");
    EXPECT_TRUE(rows(QStringLiteral("2")).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("1")).isEmpty());
    // Another account's entries of last month do not count.
    pay("ZC4", QDate(2026, 11, 5), "ZC_9001", 1, "CY1", "ZH_002");
    EXPECT_TRUE(rows(QStringLiteral("2")).isEmpty());
}

TEST_F(WarnEvaluationTest, IncomeItemsAreCalledIncome)
{
    book.item(QStringLiteral("SR_91"), QStringLiteral("奖金"), QStringLiteral("SR"));
    // Income of 8000 in November and 9000 in December gives 1000/8000 = 12.5%, rounded up to 13%.
    // SR_91 appears only in December and gets the income new-type text.
    book.entry(QStringLiteral("income"), "SR1", QDate(2026, 11, 5), "SR_90", 8000, "ZH_001", {}, "CY1");
    book.entry(QStringLiteral("income"), "SR2", QDate(2026, 12, 5), "SR_90", 9000, "ZH_001", {}, "CY1");
    book.entry(QStringLiteral("income"), "SR3", QDate(2026, 12, 6), "SR_91", 500, "ZH_001", {}, "CY1");
    const QList<WarnResult> found = financeWarning(t.ctx(), QStringLiteral("1"));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].message,
              QStringLiteral("财务科目工资的上个月总收入为8000元，本月该科目已经产生了9000元收入，超出了上个月总收入的13%"));
    EXPECT_EQ(found[1].excess, QStringLiteral("本月新增收入类型"));
}

TEST_F(WarnEvaluationTest, IncomeIsComparedTheSameWay)
{
    book.entry(QStringLiteral("income"), "SR1", QDate(2026, 11, 5), "SR_90", 8000, "ZH_001", {}, "CY1");
    book.entry(QStringLiteral("income"), "SR2", QDate(2026, 12, 5), "SR_90", 9000, "ZH_001", {}, "CY1");
    EXPECT_EQ(rows(QStringLiteral("1")), (QStringList{"工资|爸爸|9000|8000|13%"}));
    // Running again gives the same list, not a longer one.
    EXPECT_EQ(financeWarn(t.ctx()).size(), 1);
    EXPECT_EQ(financeWarn(t.ctx()).size(), 1);
}

TEST_F(WarnEvaluationTest, AnEntryIsMeasuredAgainstItsRuleElseLastMonth)
{
    // With a weekly rule the USER limit is the rule's 500, and the current amount is CY1's 450
    // this week.
    addRule("ZC_9001", "CY1", 500, "ZQ_02");
    pay("ZC1", QDate(2026, 12, 8), "ZC_9001", 450, "CY1");
    const std::optional<ItemAmtWarn> user = getItemAmtWarn(t.ctx(), QStringLiteral("ZC_9001"), QStringLiteral("ZC"), QStringLiteral("CY1"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->kind, QStringLiteral("USER"));
    EXPECT_EQ(user->current, 450);
    EXPECT_EQ(user->limit, 500);

    // ZC_9002 has no rule, so the SYSTEM limit is last month's total of all members, 70 + 30, and
    // the current amount is CY2's own 25 this month.
    pay("ZC2", QDate(2026, 11, 8), "ZC_9002", 70, "CY1");
    pay("ZC3", QDate(2026, 11, 9), "ZC_9002", 30, "CY2");
    pay("ZC4", QDate(2026, 12, 9), "ZC_9002", 25, "CY2");
    const std::optional<ItemAmtWarn> system = getItemAmtWarn(t.ctx(), QStringLiteral("ZC_9002"), QStringLiteral("ZC"), QStringLiteral("CY2"));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->kind, QStringLiteral("SYSTEM"));
    EXPECT_EQ(system->current, 25);
    EXPECT_EQ(system->limit, 100); // every member's last month
}

} // namespace
} // namespace velkin
