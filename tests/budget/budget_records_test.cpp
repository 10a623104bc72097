/*
 * Checks budget records against a small book: a parent item ZC_90 with child ZC_9001, a sibling
 * ZC_91, an income item SR_90 and two members. Budgets are written with setFinaceBudget, and the
 * list statement's actual, over amount and over rate are read back through the same SQL the list
 * view runs. Further tests cover period boundaries shared with warning rules, status totals, bound
 * search filters, input checks in their order, the warning rule offered for a budget, and
 * saveNewBudget writing a budget and its rule together or not at all.
 */
#include "budget/budget_records.h"

#include "data/query.h"
#include "warnings/warn_evaluation.h"
#include "warnings/warn_records.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Today is Sunday 2026-12-13.
class BudgetRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_90"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("ZC_91"), QStringLiteral("交通"), QStringLiteral("ZC"));
        book.item(QStringLiteral("SR_90"), QStringLiteral("工资"), QStringLiteral("SR"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
    }
    // Defaults to member CY1 and ledger account ZH_001 unless a test names others.
    void pay(const char* no, const QDate& date, const char* item, double amount, const char* member = "CY1",
             const char* account = "ZH_001")
    {
        book.entry(QStringLiteral("payout"), QLatin1String(no), date, QLatin1String(item), amount,
                   QLatin1String(account), {}, QLatin1String(member));
    }
    // An insert fills b.code, which later expectations compare against, so the returned copy
    // carries the new code.
    BudgetRecord addBudget(const char* item, const char* cycle, const char* member, double amount)
    {
        BudgetRecord b;
        b.itemCd = QLatin1String(item);
        b.cycleCd = QLatin1String(cycle);
        b.memberCd = QLatin1String(member);
        b.amount = amount;
        b.warnFlag = 1;
        EXPECT_TRUE(setFinaceBudget(t.ctx(), WriteMode::Insert, b));
        return b;
    }
    // "code|actual|over|rate" per listed budget, in list order.
    QStringList listed(const BudgetCriteria& criteria = {})
    {
        // Runs exactly the SQL and bound parameters budgetListStatement gives, not a copy of its
        // query.
        const SqlStatement st = budgetListStatement(t.ctx(), criteria);
        Query q(t.db());
        q.setSql(st.sql);
        q.setParams(st.params);
        q.open();
        QStringList out;
        for (int row = 0; row < q.recordCount(); ++row) {
            const auto v = [&](const char* f) { return q.valueAt(row, q.fieldIndex(QLatin1String(f))); };
            // over_rate is kept as the statement's own text, which includes a leading space, e.g.
            // " 18%".
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(v("budget_cd").toString())
                       .arg(v("curr_amt").toDouble())
                       .arg(v("over_amt").toDouble())
                       .arg(v("over_rate").toString());
        }
        return out;
    }
    // Every rule runs from 2026-01-01 to 2999-12-31, so all test dates fall inside it.
    WarnRule addRule(const char* item, const char* cycle, const char* member, double amount)
    {
        WarnRule r;
        r.name = QStringLiteral("规则");
        r.itemCd = QLatin1String(item);
        r.cycleCd = QLatin1String(cycle);
        r.memberCd = QLatin1String(member);
        r.amount = amount;
        r.begin = QDate(2026, 1, 1);
        r.end = QDate(2999, 12, 31);
        EXPECT_TRUE(setWarn(t.ctx(), WriteMode::Insert, r));
        return r;
    }
    int count(const QString& sql) { return t.db().scalar(sql).toInt(); }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(BudgetRecordsTest, ActualCollectsTheItemAndItsChildrenForTheBudgetsMemberOnly)
{
    const BudgetRecord father = addBudget("ZC_90", "ZQ_03", "CY1", 500);
    const BudgetRecord mother = addBudget("ZC_90", "ZQ_03", "CY2", 500);
    pay("ZC1", QDate(2026, 12, 2), "ZC_90", 300);
    pay("ZC2", QDate(2026, 12, 13), "ZC_9001", 250);
    pay("ZC3", QDate(2026, 11, 30), "ZC_9001", 1000);            // last month
    pay("ZC4", QDate(2026, 12, 5), "ZC_91", 1000);               // another item
    pay("ZC5", QDate(2026, 12, 5), "ZC_9001", 40, "CY1", "ZH_002"); // another ledger account counts
    // Father: 300 on ZC_90 + 250 on its child + 40 from account ZH_002 = 590, over by 90, 90 / 500
    // = 18%; November's payment and ZC_91 are left out, and mother's budget sees none of father's
    // spending.
    EXPECT_EQ(listed(), (QStringList{father.code + QStringLiteral("|590|90| 18%"),
                                     mother.code + QStringLiteral("|0|0| 0%")}));
}

TEST_F(BudgetRecordsTest, OverRateIsTakenOnAmountsRoundedToTheFen)
{
    const BudgetRecord b = addBudget("ZC_90", "ZQ_03", "CY1", 500);
    pay("ZC1", QDate(2026, 12, 2), "ZC_90", 300);
    pay("ZC2", QDate(2026, 12, 3), "ZC_9001", 250);
    EXPECT_EQ(listed(), (QStringList{b.code + QStringLiteral("|550|50| 10%")}));
    // 0.004 rounds to 0.00 at the fen, so actual and rate stay 550 and 10%.
    pay("ZC3", QDate(2026, 12, 3), "ZC_9001", 0.004); // below a fen: no change
    EXPECT_EQ(listed(), (QStringList{b.code + QStringLiteral("|550|50| 10%")}));
}

// Budgets and warning rules share their periods; a week runs Monday to
// Sunday and stays one week across New Year.
TEST_F(BudgetRecordsTest, PeriodsAreThoseOfTheWarningRules)
{
    // On Friday 2027-01-01 the week runs Monday 2026-12-28 to Sunday 2027-01-03: 70 + 40 = 110,
    // over 10; the month sums 40 + 5 = 45, the quarter 48 and the year 51, while the 1000 of 27
    // December falls outside every period.
    t.clock.set(QDateTime(QDate(2027, 1, 1), QTime(9, 0))); // a Friday
    const BudgetRecord week = addBudget("ZC_90", "ZQ_02", "CY1", 100);
    const BudgetRecord month = addBudget("ZC_90", "ZQ_03", "CY1", 100);
    const BudgetRecord quarter = addBudget("ZC_90", "ZQ_04", "CY1", 100);
    const BudgetRecord year = addBudget("ZC_90", "ZQ_05", "CY1", 100);
    pay("ZC1", QDate(2026, 12, 27), "ZC_9001", 1000); // the Sunday before
    pay("ZC2", QDate(2026, 12, 28), "ZC_9001", 70);   // Monday of this week
    pay("ZC3", QDate(2027, 1, 3), "ZC_9001", 40);     // Sunday of this week
    pay("ZC4", QDate(2027, 1, 31), "ZC_9001", 5);
    pay("ZC5", QDate(2027, 3, 31), "ZC_9001", 3);
    pay("ZC6", QDate(2027, 4, 1), "ZC_9001", 2);
    pay("ZC7", QDate(2027, 12, 31), "ZC_9001", 1);
    EXPECT_EQ(listed(), (QStringList{week.code + QStringLiteral("|110|10| 10%"), month.code + QStringLiteral("|45|0| 0%"),
                                     quarter.code + QStringLiteral("|48|0| 0%"),
                                     year.code + QStringLiteral("|51|0| 0%")}));
    // A rule made from each budget measures the same amount.
    const QList<double> actuals{110, 45, 48, 51};
    int i = 0;
    for (const BudgetRecord& b : {week, month, quarter, year}) {
        SCOPED_TRACE(b.cycleCd.toStdString());
        const auto [begin, end] = currentPeriod(b.cycleCd, t.clock.today());
        // getItemAmt takes the end date before the begin date.
        EXPECT_DOUBLE_EQ(getItemAmt(t.ctx(), b.itemCd, QStringLiteral("ZC"), b.memberCd, end, begin), actuals.at(i++));
    }
    // Sunday still belongs to the week that began on Monday.
    t.clock.set(QDateTime(QDate(2027, 1, 3), QTime(9, 0)));
    // Moving the clock to Sunday 3 January still gives the week that began on 28 December, with
    // the same 110.
    EXPECT_EQ(listed().first(), week.code + QStringLiteral("|110|10| 10%"));
}

TEST_F(BudgetRecordsTest, IncomeBudgetsAndStatusTotalsOfTheListedRows)
{
    addBudget("ZC_90", "ZQ_03", "CY1", 500);
    addBudget("ZC_91", "ZQ_03", "CY2", 200.5);
    addBudget("SR_90", "ZQ_03", "CY1", 8000);
    pay("ZC1", QDate(2026, 12, 2), "ZC_9001", 100);
    book.entry(QStringLiteral("income"), QStringLiteral("SR1"), QDate(2026, 12, 10), QStringLiteral("SR_90"), 9000);
    // Payout budgets total 500 + 200.5 = 700.50 against 100 spent on a child of ZC_90; the income
    // budget of 8000 meets 9000 received.
    EXPECT_EQ(budgetStatusTexts(t.ctx(), budgetListStatement(t.ctx(), {})),
              (QStringList{QStringLiteral("总计支出预算金额：700.50元,实际消费总计金额：100.00元"),
                           QStringLiteral("总计收入预算金额：8000.00元,实际收入总计金额：9000.00元")}));
    BudgetCriteria father;
    father.memberCd = QStringLiteral("CY1");
    EXPECT_EQ(budgetStatusTexts(t.ctx(), budgetListStatement(t.ctx(), father)).first(),
              QStringLiteral("总计支出预算金额：500.00元,实际消费总计金额：100.00元"));
}

TEST_F(BudgetRecordsTest, SearchConditionsAreBoundAndFollowTheParentLinks)
{
    book.item(QStringLiteral("ZC_9002"), QStringLiteral("午餐"), QStringLiteral("ZC_90"));
    // ZC_900 shares the text prefix ZC_90 but hangs under ZC, so an item filter on ZC_90 must not
    // match it.
    book.item(QStringLiteral("ZC_900"), QStringLiteral("不相干"), QStringLiteral("ZC")); // code prefix only
    const BudgetRecord parent = addBudget("ZC_90", "ZQ_03", "CY1", 10);
    const BudgetRecord child = addBudget("ZC_9002", "ZQ_02", "CY2", 10);
    const BudgetRecord unrelated = addBudget("ZC_900", "ZQ_03", "CY1", 10);
    // The member value is bound as a parameter and the row is marked disabled with enabled_flag 0.
    t.db().exec(QStringLiteral("update t_sys_finace_budget set enabled_flag = 0 where budget_cd = :p1"),
                {{"p1", unrelated.code}});
    const auto codes = [this](const BudgetCriteria& c) {
        QStringList out;
        for (const QString& row : listed(c))
            out << row.section(QLatin1Char('|'), 0, 0);
        return out;
    };
    BudgetCriteria c;
    c.itemCd = QStringLiteral("ZC_90");
    // Filtering by ZC_90 also lists the budget on its child ZC_9002, through the parent link.
    EXPECT_EQ(codes(c), (QStringList{parent.code, child.code}));
    c = {};
    c.cycleCd = QStringLiteral("ZQ_02");
    EXPECT_EQ(codes(c), (QStringList{child.code}));
    c = {};
    c.memberCd = QStringLiteral("CY1");
    // A member filter alone still lists the disabled budget.
    EXPECT_EQ(codes(c), (QStringList{parent.code, unrelated.code}));
    c = {};
    c.enabledName = QStringLiteral("禁用");
    EXPECT_EQ(codes(c), (QStringList{unrelated.code}));
    c.memberCd = QStringLiteral("' or 1 = 1 --");
    // A quote in the member value stays data because it is bound, so it matches no member and
    // nothing is listed.
    EXPECT_TRUE(codes(c).isEmpty());
}

TEST_F(BudgetRecordsTest, ChecksRefuseInOrder)
{
    const BudgetRecord existing = addBudget("ZC_90", "ZQ_03", "CY1", 500);
    struct Case {
        const char* item;
        const char* cycle;
        const char* amount;
        const char* member;
        const char* own;
        const char* message;
        BudgetCheck::Focus focus;
    };
    const QString full = QStringLiteral("餐饮");
    // Cases follow the check order: item, cycle, a parseable amount, an amount of at least a fen,
    // then a duplicate; "1e3" is refused as not a number, 0.004 counts as not positive, and
    // "￥1,200.50" parses and reaches the duplicate check.
    const Case cases[] = {
        {"", "ZQ_03", "100", "CY1", "", "请至少选择一个帐务科目！", BudgetCheck::Focus::Item},
        {"ZC_90", "", "100", "CY1", "", "请指定预算周期！", BudgetCheck::Focus::Cycle},
        {"ZC_90", "ZQ_03", "abc", "CY1", "", "您输入的金额不是有效的数值，请重新输入！", BudgetCheck::Focus::Amount},
        {"ZC_90", "ZQ_03", "1e3", "CY1", "", "您输入的金额不是有效的数值，请重新输入！", BudgetCheck::Focus::Amount},
        {"ZC_90", "ZQ_03", "0", "CY1", "", "金额必须大于0，请输入一个正确的值", BudgetCheck::Focus::Amount},
        {"ZC_90", "ZQ_03", "-5", "CY1", "", "金额必须大于0，请输入一个正确的值", BudgetCheck::Focus::Amount},
        {"ZC_90", "ZQ_03", "0.004", "CY1", "", "金额必须大于0，请输入一个正确的值", BudgetCheck::Focus::Amount},
        {"ZC_90", "ZQ_03", "￥1,200.50", "CY1", "", "科目为：餐饮\n周期为：月\n成员为：爸爸\n已经存在！",
         BudgetCheck::Focus::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Clearing first means each case must show exactly its one message.
        t.prompter.clear();
        BudgetInput in{QLatin1String(c.own), QLatin1String(c.item), full, QLatin1String(c.cycle), QStringLiteral("月"),
                       QString::fromUtf8(c.amount), QLatin1String(c.member), QStringLiteral("爸爸")};
        const BudgetCheck check = checkBudget(t.ctx(), in);
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.focus, c.focus);
        EXPECT_EQ(t.prompter.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    BudgetInput same{QString(), QStringLiteral("ZC_90"), full, QStringLiteral("ZQ_03"), QStringLiteral("月"),
                     QStringLiteral("100"), QStringLiteral("CY1"), QStringLiteral("爸爸")};
    // A clash reports the code of the budget it collides with.
    EXPECT_EQ(checkBudget(t.ctx(), same).clashCode, existing.code);
    // The edited budget may keep its own item, period and member.
    t.prompter.clear();
    // Giving the clashing budget's own code marks this as editing it, so the check passes, parses
    // 1200.5 and shows nothing.
    same.ownCode = existing.code;
    same.amountText = QStringLiteral("￥1,200.50");
    const BudgetCheck own = checkBudget(t.ctx(), same);
    EXPECT_TRUE(own.ok);
    EXPECT_DOUBLE_EQ(own.amount, 1200.5);
    EXPECT_TRUE(t.prompter.texts().isEmpty());
}

TEST_F(BudgetRecordsTest, WarningOfferLooksAtTheRuleOfTheSameItemPeriodAndMember)
{
    BudgetRecord b;
    b.itemCd = QStringLiteral("ZC_90");
    b.cycleCd = QStringLiteral("ZQ_03");
    b.memberCd = QStringLiteral("CY1");
    b.amount = 500;
    addRule("ZC_90", "ZQ_03", "CY2", 500);  // another member
    addRule("ZC_90", "ZQ_02", "CY1", 500);  // another period
    // Rules for another member or another period do not match, so a new rule is offered.
    EXPECT_EQ(warnOfferFor(budgetWarnRule(t.ctx(), b), b.amount), WarnOffer::Create);
    const WarnRule own = addRule("ZC_90", "ZQ_03", "CY1", 500.001);
    const auto found = budgetWarnRule(t.ctx(), b);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number, own.number);
    // 500.001 counts as the same money as 500, so nothing is offered; 500.5 differs and an
    // alignment is offered.
    EXPECT_EQ(warnOfferFor(found, 500), WarnOffer::None); // the same money, compared as numbers
    EXPECT_EQ(warnOfferFor(found, 500.5), WarnOffer::Align);
}

TEST_F(BudgetRecordsTest, NewBudgetWithANewRuleSetsItsFlagAndUsesTheBudgetsPeriod)
{
    const WarnRule other = addRule("ZC_90", "ZQ_05", "CY2", 80);
    BudgetRecord b;
    b.itemCd = QStringLiteral("ZC_90");
    b.cycleCd = QStringLiteral("ZQ_05");
    b.memberCd = QStringLiteral("CY1");
    b.amount = 1200;
    b.remark = QStringLiteral("少吃");
    // With no existing rule, warnRuleFromBudget builds a new one; the last argument of
    // saveNewBudget is false here and true in the aligning test.
    WarnRule rule = warnRuleFromBudget(t.ctx(), b, QStringLiteral("餐饮"), std::nullopt);
    ASSERT_TRUE(saveNewBudget(t.ctx(), b, &rule, false));
    // Saving with a rule sets warnFlag on the caller's record as well as in the table.
    EXPECT_EQ(b.warnFlag, 1);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select warn_flag from t_sys_finace_budget where budget_cd = :p1"),
                            {{"p1", b.code}}).toInt(), 1);
    const auto saved = loadWarnRule(t.ctx(), rule.number);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cycleCd, QStringLiteral("ZQ_05"));
    EXPECT_EQ(saved->memberCd, QStringLiteral("CY1"));
    EXPECT_DOUBLE_EQ(saved->amount, 1200);
    // A rule made from a budget starts today and runs to 2999-12-31.
    EXPECT_EQ(saved->begin, t.clock.today());
    EXPECT_EQ(saved->end, QDate(2999, 12, 31));
    // The other member's rule is untouched.
    EXPECT_DOUBLE_EQ(loadWarnRule(t.ctx(), other.number)->amount, 80);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_item_hit where module_cd = '100'")), 3);

    // Declined with no rule: the flag says there is none.
    BudgetRecord plain;
    plain.itemCd = QStringLiteral("ZC_91");
    plain.cycleCd = QStringLiteral("ZQ_03");
    plain.memberCd = QStringLiteral("CY1");
    plain.amount = 10;
    // Saving without a rule stores warn_flag 0.
    ASSERT_TRUE(saveNewBudget(t.ctx(), plain, nullptr, false));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select warn_flag from t_sys_finace_budget where budget_cd = :p1"),
                            {{"p1", plain.code}}).toInt(), 0);
}

TEST_F(BudgetRecordsTest, AligningMovesOnlyTheMatchingRule)
{
    const WarnRule own = addRule("ZC_90", "ZQ_03", "CY1", 300);
    const WarnRule other = addRule("ZC_90", "ZQ_03", "CY2", 300);
    BudgetRecord b;
    b.itemCd = QStringLiteral("ZC_90");
    b.cycleCd = QStringLiteral("ZQ_03");
    b.memberCd = QStringLiteral("CY1");
    b.amount = 450;
    const auto existing = budgetWarnRule(t.ctx(), b);
    WarnRule rule = warnRuleFromBudget(t.ctx(), b, QStringLiteral("餐饮"), existing);
    ASSERT_TRUE(saveNewBudget(t.ctx(), b, &rule, true));
    // The existing rule of the same item, period and member is reused and its amount moved to 450;
    // the other member's rule stays at 300 and no rule is added.
    EXPECT_EQ(rule.number, own.number);
    EXPECT_DOUBLE_EQ(loadWarnRule(t.ctx(), own.number)->amount, 450);
    EXPECT_DOUBLE_EQ(loadWarnRule(t.ctx(), other.number)->amount, 300);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_sys_warn")), 2);
}

TEST_F(BudgetRecordsTest, AFailedBudgetWriteLeavesNoRuleBehind)
{
    // The trigger aborts any budget insert, so the rule written in the same save must be undone
    // with it, leaving no rule and no hit rows.
    t.db().exec(QStringLiteral("create trigger refuse before insert on t_sys_finace_budget"
                               " begin select raise(abort, 'refused'); end"));
    BudgetRecord b;
    b.itemCd = QStringLiteral("ZC_90");
    b.cycleCd = QStringLiteral("ZQ_03");
    b.memberCd = QStringLiteral("CY1");
    b.amount = 450;
    WarnRule rule = warnRuleFromBudget(t.ctx(), b, QStringLiteral("餐饮"), std::nullopt);
    EXPECT_FALSE(saveNewBudget(t.ctx(), b, &rule, false));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("帐户数据修改异常setFinaceBudget！请联系软件开发者"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_sys_warn")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_item_hit where module_cd = '100'")), 0);
}

TEST_F(BudgetRecordsTest, WriterModes)
{
    BudgetRecord b = addBudget("ZC_90", "ZQ_03", "CY1", 500);
    // Inserted budgets get a code starting with YS.
    EXPECT_TRUE(b.code.startsWith(QStringLiteral("YS")));
    b.amount = 600;
    b.cycleCd = QStringLiteral("ZQ_04");
    // Changing the amount and period updates the one row rather than adding a second.
    ASSERT_TRUE(setFinaceBudget(t.ctx(), WriteMode::Update, b));
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("select budget_amt from t_sys_finace_budget where cyc_cd = 'ZQ_04'"))
                         .toDouble(),
                     600);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_sys_finace_budget")), 1);
    ASSERT_TRUE(setFinaceBudget(t.ctx(), WriteMode::Delete, b));
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_sys_finace_budget")), 0);
}

} // namespace
} // namespace velkin
