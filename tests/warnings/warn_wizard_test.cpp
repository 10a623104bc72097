/*
 * Google Test cases call the warning wizard's checks, default name, summary and page flow as plain
 * functions, without any window. The fixture adds two members and a rule for ZC_0101 and CY1, and
 * the target check must refuse that pair as already taken. Each check returns a WarnCheck carrying
 * a message and the field to fix. In the passing cases here that message is empty and the field is
 * None. The flow test steps a WarnWizardFlow on its own, with no fixture or database.
 */
#include "warnings/warn_wizard.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

class WarnWizardTest : public ::testing::Test {
protected:
    // Runs before each TEST_F. The rule's start, 2026-12-13, is the same day the context clock
    // reports in the name test.
    void SetUp() override
    {
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        WarnRule r;
        r.name = QStringLiteral("早餐");
        r.itemCd = QStringLiteral("ZC_0101");
        r.memberCd = QStringLiteral("CY1");
        r.cycleCd = QStringLiteral("ZQ_03");
        r.amount = 300;
        r.begin = QDate(2026, 12, 13);
        r.end = QDate(2999, 12, 31);
        ASSERT_TRUE(setWarn(t.ctx(), WriteMode::Insert, r));
    }

    // Declared before book, so t is already built when book takes t.db(). Swapping the two
    // declarations would hand book a database that does not exist yet.
    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(WarnWizardTest, TheTargetPageRefusesWhatCannotBecomeAUsefulRule)
{
    const QString duplicate = QStringLiteral("您已经为该科目计划了任务，不能同时为一个科目设置两个预警");
    const QString invalid = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
    const QString notPositive = QStringLiteral("阀值必须大于0，请设置一个正确的值");
    // In the rows below, the fixture's item and member pair is refused with no field to focus.
    // Another member or another item with 500 passes. Amounts must parse as plain decimals, so 1e3
    // and empty text fail. They must also stay above zero after rounding to cents, so 0.004 fails
    // and 12.345 is kept as 12.35.
    struct Case {
        const char* item;
        const char* member;
        const char* amount;
        QString message;
        WarnCheck::Field field;
        double stored;
    } cases[] = {
        {"ZC_0101", "CY1", "500", duplicate, WarnCheck::Field::None, 0},
        {"ZC_0101", "CY2", "500", QString(), WarnCheck::Field::None, 500},
        {"ZC_0102", "CY1", "500", QString(), WarnCheck::Field::None, 500},
        {"ZC_0102", "CY1", "0", notPositive, WarnCheck::Field::Amount, 0},
        {"ZC_0102", "CY1", "-5", notPositive, WarnCheck::Field::Amount, 0},
        {"ZC_0102", "CY1", "0.004", notPositive, WarnCheck::Field::Amount, 0}, // nothing after rounding
        {"ZC_0102", "CY1", "abc", invalid, WarnCheck::Field::Amount, 0},
        {"ZC_0102", "CY1", "", invalid, WarnCheck::Field::Amount, 0},
        {"ZC_0102", "CY1", "1e3", invalid, WarnCheck::Field::Amount, 0},
        {"ZC_0102", "CY1", "１２.５", QString(), WarnCheck::Field::None, 12.5},
        {"ZC_0102", "CY1", "12.345", QString(), WarnCheck::Field::None, 12.35},
        {"", "CY1", "500", QStringLiteral("请选择一个预警科目"), WarnCheck::Field::Item, 0},
        {"ZC_0102", "", "500", QStringLiteral("请选择一个预警对象"), WarnCheck::Field::Member, 0},
    };
    // Each row starts from an amount of 0. Message and field are compared on every row, but the
    // stored amount only where the check passes.
    for (const Case& c : cases) {
        double amount = 0;
        // Item and member are ASCII, so QLatin1String is enough. The amount goes through fromUtf8
        // because one row uses full-width digits, which are accepted as 12.5.
        const WarnCheck check = checkWarnTarget(t.ctx(), QLatin1String(c.item), QLatin1String(c.member),
                                                QString::fromUtf8(c.amount), &amount);
        EXPECT_EQ(check.message, c.message) << c.item << " " << c.member << " " << c.amount;
        EXPECT_EQ(check.field, c.field) << c.amount;
        if (check.ok()) {
            EXPECT_DOUBLE_EQ(amount, c.stored) << c.amount;
        }
    }
}

TEST_F(WarnWizardTest, ThePropertiesCheckAcceptsAnyNumberButNeedsItemMemberNameAndOrderedDates)
{
    const QDate day(2026, 12, 13);
    struct Case {
        const char* item;
        const char* name;
        QDate end;
        const char* amount;
        QString message;
        WarnCheck::Field field;
    } cases[] = {
        {"ZC_0101", "早餐", day, "0", QString(), WarnCheck::Field::None},
        {"ZC_0101", "早餐", day, "-5", QString(), WarnCheck::Field::None},
        {"ZC_0101", "早餐", day, "abc", QStringLiteral("您输入的金额不是有效的数值，请重新输入！"),
         WarnCheck::Field::Amount},
        {"ZC_0101", " ", day, "5", QStringLiteral("预警名称不能为空"), WarnCheck::Field::Name},
        {"ZC_0101", "早餐", day.addDays(-1), "5", QStringLiteral("开始时间不能大于结束时间，请正确设置时间"),
         WarnCheck::Field::End},
        {"", "早餐", day, "5", QStringLiteral("请选择一个预警科目"), WarnCheck::Field::Item},
    };
    // Unlike the target check, this one lets 0 and -5 pass, and only unparsable text fails the
    // amount. A name of one space counts as empty. An end one day before the start fails on End.
    for (const Case& c : cases) {
        // Starts at 1 and is never compared; only message and field matter in this test.
        double amount = 1;
        const WarnCheck check = checkWarnEdit(QLatin1String(c.item), QStringLiteral("CY1"), QString::fromUtf8(c.name),
                                              day, c.end, QLatin1String(c.amount), &amount);
        EXPECT_EQ(check.message, c.message) << c.name << " " << c.amount;
        EXPECT_EQ(check.field, c.field) << c.amount;
    }
}

TEST_F(WarnWizardTest, NamesAndDatesOfTheLaterPages)
{
    // The default name is the item name, an underscore and today's ISO date, which shows the test
    // context's clock reads 2026-12-13.
    EXPECT_EQ(defaultWarnName(QStringLiteral("餐费"), t.ctx().clock().today()), QStringLiteral("餐费_2026-12-13"));
    // A name of only spaces is refused, while a name with an inner space passes.
    EXPECT_EQ(checkWarnName(QStringLiteral("  ")).message, QStringLiteral("预警名不能为空！"));
    EXPECT_TRUE(checkWarnName(QStringLiteral("餐费 预警")).ok());

    const QDate day(2026, 12, 13);
    // Equal start and end pass; only an end before the start is refused.
    EXPECT_TRUE(checkWarnDates(day, day).ok());
    EXPECT_EQ(checkWarnDates(day, day.addDays(-1)).message, QStringLiteral("开始时间不能大于结束时间，请正确设置时间"));
}

TEST_F(WarnWizardTest, TheSummaryListsTheRuleInOrder)
{
    WarnWizardRule rule;
    rule.name = QStringLiteral("餐费 预警");
    rule.itemName = QStringLiteral("餐费");
    rule.memberName = QStringLiteral("爸爸");
    rule.amount = 500;
    rule.begin = QDate(2026, 12, 13);
    rule.end = QDate(2999, 12, 31);
    rule.cycleCd = QStringLiteral("ZQ_02");
    rule.everyTime = false;
    // The summary has eight lines in a fixed order. The name loses its inner space, the amount
    // gets two decimals, and both dates are ISO.
    EXPECT_EQ(warnSummary(rule), (QStringList{QStringLiteral("预警名称：餐费预警"), QStringLiteral("预警科目：餐费"),
                                              QStringLiteral("预警对象：爸爸"), QStringLiteral("预警阀值：500.00"),
                                              QStringLiteral("启动日期：2026-12-13"),
                                              QStringLiteral("结束时间：2999-12-31"),
                                              QStringLiteral("预警方式：每周执行"),
                                              QStringLiteral("预警频次：科目数据达到阀值后只预警一次")}));
    // The method line at index 6 follows cycleCd, and the frequency line at index 7 follows
    // everyTime.
    rule.cycleCd = QStringLiteral("ZQ_03");
    rule.everyTime = true;
    const QStringList monthly = warnSummary(rule);
    EXPECT_EQ(monthly[6], QStringLiteral("预警方式：每月执行"));
    EXPECT_EQ(monthly[7], QStringLiteral("预警频次：科目数据达到阀值后每天都警示提醒"));
}

TEST(WarnWizardFlowTest, PagesFollowEachOtherAndGoingBackMarksThePageReturnedTo)
{
    WarnWizardRule rule;
    WarnWizardFlow flow;
    using Step = WarnWizardFlow::Step;
    // A new flow starts on page 1. Five Next steps walk pages 1 to 5, and the fifth step ends at
    // page 0.
    for (int page = 1; page <= 5; ++page) {
        EXPECT_EQ(flow.page(), page);
        flow.go(Step::Next, rule);
    }
    EXPECT_EQ(flow.page(), 0); // saved
    // Moving forward never marks any page as returned to.
    EXPECT_FALSE(rule.targetReturned || rule.nameReturned || rule.timeReturned);

    WarnWizardFlow back;
    for (int i = 0; i < 4; ++i)
        back.go(Step::Next, rule);
    // From page 5, Back lands on page 4 and sets timeReturned. Two more Back steps reach page 2
    // with nameReturned and targetReturned both set.
    back.go(Step::Back, rule);
    EXPECT_EQ(back.page(), 4);
    EXPECT_TRUE(rule.timeReturned);
    back.go(Step::Back, rule);
    back.go(Step::Back, rule);
    EXPECT_EQ(back.page(), 2);
    EXPECT_TRUE(rule.nameReturned && rule.targetReturned);
    // Close from page 2 also ends the flow at page 0, the same page saving leads to.
    back.go(Step::Close, rule);
    EXPECT_EQ(back.page(), 0);
}

} // namespace
} // namespace velkin
