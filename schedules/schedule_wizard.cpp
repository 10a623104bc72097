/*
 * Holds the task-plan wizard's decisions apart from its widgets. ScheduleWizardFlow moves between
 * pages 1 to 7 and marks pages the user returns to in the SchedulePlan. It only reads plan.origin
 * and plan.cycleCd. The check functions return a ScheduleCheck with the message and the field to
 * fix, or an empty one on success. scheduleOfPlan turns the finished plan into a Schedule to
 * insert. catchUpCount and catchUpQuestion count and describe the past runs that posting at once
 * would cover.
 */
#include "schedules/schedule_wizard.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/date_utils.h"
#include "data/failure_report.h"
#include "data/money.h"
#include "data/number_text.h"
#include "schedules/schedule_dates.h"

#include <algorithm>

namespace velkin {

void ScheduleWizardFlow::go(WizardStep step, SchedulePlan& plan)
{
    switch (step) {
    case WizardStep::Close:
        page_ = 0;
        return;
    case WizardStep::Back:
        // Page 7 returns to the unit page stored in origin, and the unit pages 4 to 6 all return
        // to 3. Any other page steps back one, so page 1 goes to 0. Example: going back from page
        // 6 lands on 3 and sets returned[3].
        page_ = page_ == 7 ? plan.origin : page_ == 4 || page_ == 5 || page_ == 6 ? 3 : page_ - 1;
        if (page_ >= 2)
            plan.returned[page_] = true;
        return;
    case WizardStep::Next:
        // The unit decides the page: week goes to 5, month to 6, and anything else (day) to 4.
        if (page_ == 3)
            page_ = plan.cycleCd == QLatin1String("ZQ_02") ? 5 : plan.cycleCd == QLatin1String("ZQ_03") ? 6 : 4;
        else if (page_ >= 4 && page_ <= 6)
            page_ = 7;
        else if (page_ == 7)
            page_ = 0;
        else
            ++page_;
        return;
    }
}

ScheduleCheck checkScheduleTarget(const QString& itemCd, const QString& amountText, double* amount)
{
    using F = ScheduleCheck::Field;
    if (itemCd.isEmpty())
        return {QStringLiteral("请选择一个计划科目"), F::Item};
    const std::optional<double> value = parseDecimal(amountText);
    if (!value)
        return {QStringLiteral("您输入的金额不是有效的数值，请重新输入！"), F::Amount};
    // The check and the stored value both use MyRound(2, …), so text that rounds to 0 or below is
    // refused. `amount` is written only on success.
    if (MyRound(2, *value) <= 0)
        return {QStringLiteral("金额必须大于0，请设置一个正确的值"), F::Amount};
    *amount = MyRound(2, *value);
    return {};
}

bool itemHasSchedule(AppContext& ctx, const QString& itemCd)
{
    try {
        // This matches a schedule of any plan type and any account. A failure is logged and counts
        // as none.
        return ctx.db().scalar(QStringLiteral("select 1 from t_sys_autoer where item_cd = :p1 limit 1"),
                               {{"p1", itemCd}}).isValid();
    } catch (const DbError& e) {
        logDbFailure(e);
        return false;
    }
}

QString defaultScheduleName(const QString& itemName, const QDate& today, const QString& memberName)
{
    // Example: "早餐", 2026-01-05 and "爸爸" give "早餐_2026-01-05----爸爸".
    return itemName + QLatin1Char('_') + today.toString(Qt::ISODate) + QStringLiteral("----") + memberName;
}

ScheduleCheck checkScheduleDates(const QDate& begin, const QDate& end)
{
    if (!isEntryDate(begin))
        return {entryDateRefusal(), ScheduleCheck::Field::Begin};
    // An end equal to the begin date is accepted.
    if (end < begin)
        return {QStringLiteral("开始时间不能大于结束时间，请正确设置时间"), ScheduleCheck::Field::End};
    return {};
}

ScheduleCheck checkScheduleBlocks(bool hasPauses, int runDays)
{
    // runDays is checked only when the user chose pauses. pauseDays is not checked here.
    if (hasPauses && runDays <= 0)
        return {QStringLiteral("连续执行的天数必须大于0，请重新输入！"), ScheduleCheck::Field::RunDays};
    return {};
}

ScheduleCheck checkScheduleEdit(const QString& name, const QDate& begin, const QDate& end,
                                const QString& amountText, double* amount)
{
    using F = ScheduleCheck::Field;
    // Checks run in the order name, dates, amount, and only the first refusal is returned.
    if (name.trimmed().isEmpty())
        return {QStringLiteral("任务名称不能为空"), F::Name};
    if (const ScheduleCheck dates = checkScheduleDates(begin, end); !dates.ok())
        return dates;
    const std::optional<double> value = parseDecimal(amountText);
    if (!value)
        return {QStringLiteral("您输入的金额不是有效的数值，请重新输入！"), F::Amount};
    if (MyRound(2, *value) <= 0)
        return {QStringLiteral("金额必须大于0，请设置一个正确的值"), F::Amount};
    *amount = MyRound(2, *value);
    return {};
}

QStringList scheduleSummary(const SchedulePlan& plan)
{
    QString way;
    // A daily plan without hasPauses is described as uninterrupted whatever runDays holds. The
    // amount is shown with two decimals, e.g. 12.5 as "12.50".
    if (plan.cycleCd == QLatin1String("ZQ_02"))
        way = QStringLiteral("执行方式：每%1周执行一次").arg(plan.cycleCount);
    else if (plan.cycleCd == QLatin1String("ZQ_03"))
        way = QStringLiteral("执行方式：每%1月执行一次").arg(plan.cycleCount);
    else if (plan.hasPauses)
        way = QStringLiteral("执行方式：每天执行，持续执行%1天后，间隔%2天").arg(plan.runDays).arg(plan.pauseDays);
    else
        way = QStringLiteral("执行方式：每天执行，不间断。");
    return {QStringLiteral("任务名称：") + plan.name,
            QStringLiteral("计划科目：") + plan.itemName,
            QStringLiteral("录入金额：") + QString::number(MyRound(2, plan.amount), 'f', 2),
            QStringLiteral("科目对象：") + plan.memberName,
            QStringLiteral("启动日期：") + plan.begin.toString(Qt::ISODate),
            QStringLiteral("结束时间：") + plan.end.toString(Qt::ISODate),
            way};
}

namespace {

QDate lastCatchUpDay(const Schedule& schedule, const QDate& today)
{
    return schedule.end.isValid() ? std::min(schedule.end, today) : today;
}

} // namespace

int catchUpCount(const Schedule& schedule, const QDate& today)
{
    const QDate last = lastCatchUpDay(schedule, today);
    int count = 0;
    QDate previous = schedule.lately;
    // Each date is taken from the previous run, and the loop stops at an invalid date, a date that
    // does not move forward, or one after last. Example: a plain daily schedule with lately on
    // 2025-12-31 and today on 2026-01-05 counts 1 to 5 January, giving 5.
    for (QDate run = getNextRunDate(schedule.timing, previous); run.isValid() && run > previous && run <= last;
         run = getNextRunDate(schedule.timing, run)) {
        ++count;
        previous = run;
    }
    return count;
}

QString catchUpQuestion(const Schedule& schedule, const QDate& today, int count)
{
    // %1 appears twice, both times the begin date; %3 is the earlier of the end date and today.
    return QStringLiteral("开始时间%1早于今天，现在运行将补记%2笔记账记录（%1至%3）。\n您确认要补记吗？")
        .arg(schedule.timing.begin.toString(Qt::ISODate), QString::number(count),
             lastCatchUpDay(schedule, today).toString(Qt::ISODate));
}

Schedule scheduleOfPlan(const SchedulePlan& plan, const QString& accountCd, const QDateTime& now)
{
    Schedule s;
    s.planType = QStringLiteral("JH_01");
    s.name = plan.name;
    s.itemCd = plan.itemCd;
    s.created = now;
    s.end = plan.end;
    // Setting the last run to the day before begin makes getNextRunDate return the begin date
    // itself as the first run, for every unit. Example: begin 2026-01-01 gives lately 2025-12-31.
    s.lately = plan.begin.addDays(-1);
    s.timing = ScheduleTiming{plan.cycleCd, plan.cycleCount, plan.begin, plan.runDays, plan.pauseDays};
    s.accountCd = accountCd;
    s.amount = plan.amount;
    s.memberCd = plan.memberCd;
    s.remark = plan.remark;
    s.wayCd = plan.wayCd;
    s.status = QStringLiteral("ZT_01");
    return s;
}

} // namespace velkin
