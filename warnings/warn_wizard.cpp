/*
 * Holds the wizard's and the properties dialog's logic apart from their widgets: page movement,
 * input checks, the preset name, the summary text and the conversion to WarnRule. Each check
 * returns the first failure as a WarnCheck, a message plus the field to correct. An empty message
 * means the input passed, and on success the checks that parse a threshold write it through the
 * pointer.
 */
#include "warnings/warn_wizard.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/money.h"
#include "data/number_text.h"
#include "data/text_utils.h"

#include <algorithm>

namespace velkin {

namespace {

const QString kAmountInvalid = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
const QString kDatesReversed = QStringLiteral("开始时间不能大于结束时间，请正确设置时间");
const QString kNoItem = QStringLiteral("请选择一个预警科目");
const QString kNoMember = QStringLiteral("请选择一个预警对象");

QString amountText(double amount)
{
    // Rounds to two places and always prints two decimals, so 5 appears as "5.00".
    return QString::number(MyRound(2, amount), 'f', 2);
}

// ZQ_01 reads day and ZQ_02 week; ZQ_03 and any other code read month.
QString cycleWord(const QString& cycleCd)
{
    if (cycleCd == QLatin1String("ZQ_01"))
        return QStringLiteral("天");
    if (cycleCd == QLatin1String("ZQ_02"))
        return QStringLiteral("周");
    return QStringLiteral("月");
}

} // namespace

void WarnWizardFlow::go(Step step, WarnWizardRule& rule)
{
    switch (step) {
    case Step::Next:
        // Next moves one page forward and ends the wizard after page 5: 1→2→3→4→5→0.
        page_ = page_ >= 5 ? 0 : page_ + 1;
        return;
    case Step::Back:
        // Back stops at page 1. Returning to page 2, 3 or 4 sets that page's flag so it shows the
        // values already entered; the flags stay set for the rest of the run.
        page_ = std::max(1, page_ - 1);
        if (page_ == 2)
            rule.targetReturned = true;
        else if (page_ == 3)
            rule.nameReturned = true;
        else if (page_ == 4)
            rule.timeReturned = true;
        return;
    case Step::Close:
        // Close ends the wizard from any page without saving.
        page_ = 0;
        return;
    }
}

WarnCheck checkWarnTarget(AppContext& ctx, const QString& itemCd, const QString& memberCd,
                          const QString& amountText, double* amount)
{
    // The order is item, member, duplicate rule, then threshold, so only the first problem is
    // reported.
    if (itemCd.isEmpty())
        return {kNoItem, WarnCheck::Field::Item};
    if (memberCd.isEmpty())
        return {kNoMember, WarnCheck::Field::Member};
    bool exists = false;
    // A failed lookup is logged and reported with no field, since no control is at fault.
    try {
        exists = warnRuleExists(ctx, itemCd, memberCd);
    } catch (const DbError& e) {
        logDbFailure(e, kDbFailure);
        return {kDbFailure, WarnCheck::Field::None};
    }
    if (exists)
        return {QStringLiteral("您已经为该科目计划了任务，不能同时为一个科目设置两个预警"), WarnCheck::Field::None};
    const std::optional<double> value = parseDecimal(amountText);
    if (!value)
        return {kAmountInvalid, WarnCheck::Field::Amount};
    // The comparison uses the rounded value, so an input that rounds to zero is refused just like
    // 0.
    if (MyRound(2, *value) <= 0)
        return {QStringLiteral("阀值必须大于0，请设置一个正确的值"), WarnCheck::Field::Amount};
    *amount = MyRound(2, *value);
    return {};
}

QString defaultWarnName(const QString& itemName, const QDate& today)
{
    // For example, the item name and today give "name_yyyy-MM-dd".
    return itemName + QLatin1Char('_') + today.toString(QStringLiteral("yyyy-MM-dd"));
}

WarnCheck checkWarnName(const QString& name)
{
    // A name of blanks only is refused; otherwise the name is kept as typed, blanks included.
    if (removeBlanks(name).isEmpty())
        return {QStringLiteral("预警名不能为空！"), WarnCheck::Field::Name};
    return {};
}

WarnCheck checkWarnDates(const QDate& begin, const QDate& end)
{
    // Equal dates pass; only an end before the start is refused.
    if (end < begin)
        return {kDatesReversed, WarnCheck::Field::End};
    return {};
}

// Unlike checkWarnTarget, this does not look for an existing rule and accepts a threshold of 0 or
// less.
WarnCheck checkWarnEdit(const QString& itemCd, const QString& memberCd, const QString& name,
                        const QDate& begin, const QDate& end, const QString& amountText, double* amount)
{
    if (itemCd.isEmpty())
        return {kNoItem, WarnCheck::Field::Item};
    if (memberCd.isEmpty())
        return {kNoMember, WarnCheck::Field::Member};
    if (removeBlanks(name).isEmpty())
        return {QStringLiteral("预警名称不能为空"), WarnCheck::Field::Name};
    if (WarnCheck dates = checkWarnDates(begin, end); !dates.ok())
        return dates;
    const std::optional<double> value = parseDecimal(amountText);
    if (!value)
        return {kAmountInvalid, WarnCheck::Field::Amount};
    *amount = MyRound(2, *value);
    return {};
}

QStringList warnSummary(const WarnWizardRule& rule)
{
    const auto date = [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    // The name is shown without blanks, as it will be stored.
    return {QStringLiteral("预警名称：") + removeBlanks(rule.name),
            QStringLiteral("预警科目：") + rule.itemName,
            QStringLiteral("预警对象：") + rule.memberName,
            QStringLiteral("预警阀值：") + amountText(rule.amount),
            QStringLiteral("启动日期：") + date(rule.begin),
            QStringLiteral("结束时间：") + date(rule.end),
            QStringLiteral("预警方式：每") + cycleWord(rule.cycleCd) + QStringLiteral("执行"),
            QStringLiteral("预警频次：") + (rule.everyTime ? kWarnEveryTime : kWarnOnce)};
}

// The number stays empty, because the insert assigns it.
WarnRule warnRuleOf(const WarnWizardRule& pending)
{
    WarnRule rule;
    rule.name = pending.name;
    rule.itemCd = pending.itemCd;
    rule.memberCd = pending.memberCd;
    rule.cycleCd = pending.cycleCd;
    rule.amount = pending.amount;
    rule.everyTime = pending.everyTime;
    rule.begin = pending.begin;
    rule.end = pending.end;
    rule.remark = pending.remark;
    return rule;
}

} // namespace velkin
