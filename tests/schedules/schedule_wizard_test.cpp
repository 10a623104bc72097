/*
 * Exercises the schedule wizard's free functions and its page flow with fixed inputs. The check
 * functions each return a ScheduleCheck whose message and field name the first problem found, and
 * they write a parsed amount through a pointer. SchedulePlan carries the wizard's answers.
 * scheduleSummary turns a plan into display lines, and scheduleOfPlan turns it into a stored
 * Schedule that catchUpCount and catchUpQuestion then work from.
 */
#include "schedules/schedule_wizard.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// One row of the parameterised target check: item code, typed amount text, the expected message,
// and the field that should be flagged (None when the input is accepted).
struct AmountCase {
    const char* item;
    const char* text;
    const char* message; // empty when accepted
    ScheduleCheck::Field field;
};

class ScheduleTargetTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ScheduleTargetTest, AnItemAndAnAmountAboveZeroAreRequired)
{
    const AmountCase& c = GetParam();
    double amount = -1;
    // The amount out-parameter is only passed here; these cases assert just the returned message
    // and field.
    const ScheduleCheck check = checkScheduleTarget(QLatin1String(c.item), QString::fromUtf8(c.text), &amount);
    EXPECT_EQ(check.message, QString::fromUtf8(c.message));
    EXPECT_EQ(check.field, c.field);
}

// An empty item is reported before the amount is looked at. "0.004" fails as not above zero rather
// than as invalid, and "1e3" is refused as not a number. The full-width digits "１５.５" are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleTargetTest,
    ::testing::Values(AmountCase{"", "100", "请选择一个计划科目", ScheduleCheck::Field::Item},
                      AmountCase{"ZC_90", "0", "金额必须大于0，请设置一个正确的值", ScheduleCheck::Field::Amount},
                      AmountCase{"ZC_90", "-5", "金额必须大于0，请设置一个正确的值", ScheduleCheck::Field::Amount},
                      AmountCase{"ZC_90", "0.004", "金额必须大于0，请设置一个正确的值", ScheduleCheck::Field::Amount},
                      AmountCase{"ZC_90", "abc", "您输入的金额不是有效的数值，请重新输入！",
                                 ScheduleCheck::Field::Amount},
                      AmountCase{"ZC_90", "1e3", "您输入的金额不是有效的数值，请重新输入！",
                                 ScheduleCheck::Field::Amount},
                      AmountCase{"ZC_90", "１５.５", "", ScheduleCheck::Field::None}));

TEST(ScheduleEditTest, ChecksNameDatesThenAmount)
{
    const QDate begin(2026, 12, 1);
    double amount = 0;
    // The name is checked first and a run of spaces counts as empty. With a valid name, an end a
    // day before the begin is flagged on End before the bad amount "x" is reached.
    EXPECT_EQ(checkScheduleEdit(QStringLiteral("  "), begin, begin.addDays(-1), QStringLiteral("x"), &amount).message,
              QStringLiteral("任务名称不能为空"));
    EXPECT_EQ(checkScheduleEdit(QStringLiteral("房租"), begin, begin.addDays(-1), QStringLiteral("x"), &amount).field,
              ScheduleCheck::Field::End);
    EXPECT_EQ(checkScheduleEdit(QStringLiteral("房租"), begin, begin, QStringLiteral("0"), &amount).message,
              QStringLiteral("金额必须大于0，请设置一个正确的值"));
    EXPECT_TRUE(checkScheduleEdit(QStringLiteral("房租"), begin, begin, QStringLiteral("12.345"), &amount).ok());
    // The accepted amount comes back rounded to two places, so 12.345 is stored as 12.35.
    EXPECT_EQ(amount, 12.35);
    // Its entries fall on dates an entry may carry; the end may lie beyond.
    const ScheduleCheck early = checkScheduleDates(QDate(1899, 12, 1), QDate(2999, 12, 31));
    // A begin in 1899 fails on Begin, while an end in 2999 still passes because only the begin
    // must fall inside the range.
    EXPECT_EQ(early.field, ScheduleCheck::Field::Begin);
    EXPECT_EQ(early.message, QStringLiteral("日期必须在1900-01-01到2100-12-31之间，请重新输入！"));
    EXPECT_TRUE(checkScheduleDates(QDate(1900, 1, 1), QDate(2999, 12, 31)).ok());
}

TEST(ScheduleWizardTest, PausesNeedAtLeastOneRunDay)
{
    // A run day count of zero is rejected only when pauses are switched on.
    EXPECT_EQ(checkScheduleBlocks(true, 0).field, ScheduleCheck::Field::RunDays);
    EXPECT_TRUE(checkScheduleBlocks(true, 1).ok());
    EXPECT_TRUE(checkScheduleBlocks(false, 0).ok());
}

TEST(ScheduleWizardTest, TheDefaultNameJoinsItemDateAndMember)
{
    EXPECT_EQ(defaultScheduleName(QStringLiteral("房租"), QDate(2026, 12, 13), QStringLiteral("爸爸")),
              QStringLiteral("房租_2026-12-13----爸爸"));
}

TEST(ScheduleWizardTest, TheFlowFollowsTheUnitAndReturnsToWhereItCameFrom)
{
    // Each unit code leads from page 3 to its own page, 4, 5 or 6, then on to 7. Back retraces
    // that path and marks each page it returns to in plan.returned, and Close sets the page to 0.
    for (const auto& [unit, page] : {std::pair{"ZQ_01", 4}, std::pair{"ZQ_02", 5}, std::pair{"ZQ_03", 6}}) {
        SchedulePlan plan;
        ScheduleWizardFlow flow;
        flow.go(WizardStep::Next, plan);
        flow.go(WizardStep::Next, plan);
        plan.cycleCd = QLatin1String(unit);
        flow.go(WizardStep::Next, plan);
        EXPECT_EQ(flow.page(), page);
        plan.origin = page;
        flow.go(WizardStep::Next, plan);
        EXPECT_EQ(flow.page(), 7);
        flow.go(WizardStep::Back, plan);
        EXPECT_EQ(flow.page(), page);
        EXPECT_TRUE(plan.returned[page]);
        flow.go(WizardStep::Back, plan);
        EXPECT_EQ(flow.page(), 3);
        EXPECT_TRUE(plan.returned[3]);
        flow.go(WizardStep::Close, plan);
        EXPECT_EQ(flow.page(), 0);
    }
}

TEST(ScheduleWizardTest, TheSummaryDescribesEachWayOfRunning)
{
    SchedulePlan plan;
    plan.name = QStringLiteral("房租");
    plan.itemName = QStringLiteral("房租");
    plan.amount = 1500;
    plan.memberName = QStringLiteral("爸爸");
    plan.begin = QDate(2026, 12, 13);
    plan.end = QDate(2999, 12, 31);
    const QStringList daily = scheduleSummary(plan);
    EXPECT_EQ(daily, (QStringList{"任务名称：房租", "计划科目：房租", "录入金额：1500.00", "科目对象：爸爸",
                                  "启动日期：2026-12-13", "结束时间：2999-12-31", "执行方式：每天执行，不间断。"}));
    // With pauses on, the daily line shows the run and pause lengths. After the unit changes to
    // ZQ_02, the expected line is just "every 2 weeks", with no pause details.
    plan.hasPauses = true;
    plan.runDays = 2;
    plan.pauseDays = 3;
    EXPECT_EQ(scheduleSummary(plan).last(), QStringLiteral("执行方式：每天执行，持续执行2天后，间隔3天"));
    plan.cycleCd = QStringLiteral("ZQ_02");
    plan.cycleCount = 2;
    EXPECT_EQ(scheduleSummary(plan).last(), QStringLiteral("执行方式：每2周执行一次"));
    plan.cycleCd = QStringLiteral("ZQ_03");
    EXPECT_EQ(scheduleSummary(plan).last(), QStringLiteral("执行方式：每2月执行一次"));
}

TEST(ScheduleWizardTest, TheInsertedScheduleHasItsLastRunTheDayBeforeItBegins)
{
    SchedulePlan plan;
    plan.name = QStringLiteral("房租");
    plan.itemCd = QStringLiteral("ZC_90");
    plan.begin = QDate(2026, 12, 13);
    plan.end = QDate(2999, 12, 31);
    plan.cycleCd = QStringLiteral("ZQ_02");
    plan.cycleCount = 2;
    const Schedule s = scheduleOfPlan(plan, QStringLiteral("ZH_001"), QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    EXPECT_EQ(s.planType, QStringLiteral("JH_01"));
    // The last-run date is set to the day before begin, 2026-12-12, so the first run is still due.
    // itemTypeCd stays empty even though an item code is set.
    EXPECT_EQ(s.lately, QDate(2026, 12, 12));
    EXPECT_EQ(s.timing.begin, QDate(2026, 12, 13));
    EXPECT_EQ(s.timing.cycleCount, 2);
    EXPECT_EQ(s.accountCd, QStringLiteral("ZH_001"));
    EXPECT_TRUE(s.itemTypeCd.isEmpty());
}

TEST(ScheduleWizardTest, CountsTheEntriesARunWouldCatchUp)
{
    const QDate today(2026, 12, 13);
    const struct {
        const char* label;
        const char* unit;
        QDate begin;
        QDate end;
        int entries;
    } cases[] = {
        {"beginsToday", "ZQ_01", today, QDate(2999, 12, 31), 1},
        {"beginsTomorrow", "ZQ_01", today.addDays(1), QDate(2999, 12, 31), 0},
        {"dailySinceSeptember", "ZQ_01", QDate(2026, 9, 1), QDate(2999, 12, 31), 30 + 31 + 30 + 13},
        {"monthlySince2020", "ZQ_03", QDate(2020, 1, 31), QDate(2999, 12, 31), 6 * 12 + 11},
        {"endedBeforeToday", "ZQ_01", QDate(2026, 12, 1), QDate(2026, 12, 5), 5},
    };
    // Entries count from begin through today or end, whichever is earlier, both inclusive. Daily
    // from 1 Sep gives 30+31+30+13 = 104. Monthly from 2020-01-31 covers Jan 2020 to Nov 2026, 83
    // months, because the December date falls after the 13th. A schedule that ended on 5 Dec stops
    // at 5.
    for (const auto& c : cases) {
        SchedulePlan plan;
        plan.begin = c.begin;
        plan.end = c.end;
        plan.cycleCd = QString::fromLatin1(c.unit);
        const Schedule s = scheduleOfPlan(plan, QStringLiteral("ZH_001"), QDateTime(today, QTime(9, 0)));
        EXPECT_EQ(catchUpCount(s, today), c.entries) << c.label;
    }

    SchedulePlan plan;
    plan.begin = QDate(2026, 9, 1);
    plan.end = QDate(2999, 12, 31);
    plan.cycleCd = QStringLiteral("ZQ_01");
    const Schedule s = scheduleOfPlan(plan, QStringLiteral("ZH_001"), QDateTime(today, QTime(9, 0)));
    // The question text takes the count as given (104 here) and shows the range from begin through
    // today.
    EXPECT_EQ(catchUpQuestion(s, today, 104),
              QStringLiteral("开始时间2026-09-01早于今天，现在运行将补记104笔记账记录（2026-09-01至2026-12-13）。\n您确认要补记吗？"));
}

} // namespace
} // namespace velkin
