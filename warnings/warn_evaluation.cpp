/*
 * Evaluates warning rules against booked amounts. financeWarning runs one of three passes. Pass
 * "0" reads the logged-in account's armed rules, sums each rule's item over its current period
 * with getItemAmt, reports those above their threshold and updates the warned flags. Any other
 * pass compares this month with last month, per member, for the unwatched last-level items of one
 * book: income for "1", expenditure otherwise. itemAmtWarnings gives the measures a new entry is
 * checked against. Database errors are reported through the prompter and yield empty results or
 * nullopt.
 */
#include "warnings/warn_evaluation.h"

#include "data/app_context.h"
#include "data/date_utils.h"
#include "data/failure_report.h"
#include "data/item_descendants.h"
#include "data/money.h"
#include "data/prompter.h"
#include "warnings/warn_records.h"

#include <QHash>

#include <cmath>

namespace velkin {

namespace {

// These texts end up in WarnResult.mode for the user pass and the automatic passes respectively.
const QString kUserMode = QStringLiteral("用户自定义预警");
const QString kSystemMode = QStringLiteral("系统自动预警");

QString amountText(double value)
{
    // Format 'g' with 15 significant digits drops trailing zeros, so 12.50 prints as "12.5" and
    // 100.00 as "100".
    return QString::number(MyRound(2, value), 'g', 15);
}

QString tableOf(const QString& itemType)
{
    // Any type other than "SR" maps to payout. The result serves both as the month-total book key
    // and as the table and column prefix in getItemAmt.
    return itemType == QLatin1String("SR") ? QStringLiteral("income") : QStringLiteral("payout");
}

// Whether the rule (alias `alias`) watches a budget: a budget of the same
// item, period kind and member, which counts the entries of every account.
QString watchesBudget(const QString& alias)
{
    // The subquery becomes the last selected column, and both callers read it as their
    // everyAccount flag.
    return QStringLiteral("exists(select 1 from t_sys_finace_budget f where f.item_cd = %1.item_cd"
                          " and f.cyc_cd = %1.cyc_unit and f.obj_cd = %1.obj_cd) as watches_budget")
        .arg(alias);
}

std::pair<QDate, QDate> lastMonth(const QDate& today)
{
    // addMonths crosses year boundaries, so for a day in January the pair runs from the first to
    // the last day of December of the previous year.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    return {first, first.addMonths(1).addDays(-1)};
}

// Income is "收入" where expenditure is "费用".
QString messageOf(const WarnResult& r, bool user)
{
    // This word names the kind of money in the text, and the limit word for automatic warnings is
    // built from it.
    const QString money = r.itemType == QLatin1String("SR") ? QStringLiteral("收入") : QStringLiteral("费用");
    const QString limitWord = user ? QStringLiteral("预警阀值") : QStringLiteral("上个月总") + money;
    // The multi-argument arg fills %1 to %7 in argument order, so money fills %7, the excess fills
    // %6, and the limit word %2 appears twice.
    return QStringLiteral("财务科目%1的%2为%3元，本%4该科目已经产生了%5元%7，超出了%2的%6")
        .arg(r.itemName, limitWord, amountText(r.limit), r.periodName, amountText(r.current), r.excess, money);
}

// Amounts in fen per (item, member) of one book, account and month, from
// the month totals; members without a family row do not count.
QHash<QString, qint64> monthAmounts(AppContext& ctx, const QString& book, const QDate& month, bool byMember)
{
    QHash<QString, qint64> amounts;
    // With byMember the join keeps only members that have a family row. Keys are then item code,
    // newline, member code; without it they are the item code alone. Sums stay whole fen as
    // qint64.
    Statement st(ctx.db(), QStringLiteral("select a.item_cd, a.obj_cd, sum(a.amt_fen) from t_month_total a%1"
                                          " where a.book = :book and a.account_cd = :account and a.year_month = :month"
                                          " group by a.item_cd%2")
                               .arg(byMember ? QStringLiteral(" join t_sys_family d on d.member_cd = a.obj_cd") : QString(),
                                    byMember ? QStringLiteral(", a.obj_cd") : QString()));
    // The month key is formatted "yyyy-MM" to compare with year_month in the month totals.
    st.bind({{"book", book}, {"account", ctx.state().loginAccountCd}, {"month", month.toString(QStringLiteral("yyyy-MM"))}});
    while (st.step())
        amounts.insert(byMember ? st.value(0).toString() + QLatin1Char('\n') + st.value(1).toString()
                                : st.value(0).toString(),
                       st.value(2).toLongLong());
    return amounts;
}

// Only armed rules are selected: every-time rules whose warn_again_flag is '1', and warn-once
// rules not yet warned. All rows are collected before any amount is computed, so no other query or
// update runs while this statement is still stepping.
QList<WarnResult> userPass(AppContext& ctx, const QDate& today)
{
    struct Rule {
        QString number;
        WarnResult result;
        bool everyTime;
        int warned;
    };
    QList<Rule> rules;
    Statement st(ctx.db(), QStringLiteral(
                               "select a.warn_no, a.warn_name, a.item_cd, b.item_name, b.item_type_cd, a.obj_cd,"
                               " d.member_name, a.amt, a.cyc_unit, c.item_name, a.warn_way_flag, a.warned_flag, ")
                               + watchesBudget(QStringLiteral("a"))
                               + QStringLiteral(
                                   " from t_sys_warn a join t_sys_item b on a.item_cd = b.item_cd"
                                   " join t_sys_item c on a.cyc_unit = c.item_cd join t_sys_family d on a.obj_cd = d.member_cd"
                                   " where a.account_cd = :p1"
                                   " and ((a.warn_way_flag = '1' and a.warn_again_flag = '1')"
                                   " or (a.warn_way_flag = '0' and a.warned_flag = 0))"
                                   " order by a.warn_no"));
    st.bind({{"p1", ctx.state().loginAccountCd}});
    while (st.step()) {
        Rule rule;
        rule.number = st.value(0).toString();
        WarnResult& r = rule.result;
        r.name = st.value(1).toString();
        r.itemCd = st.value(2).toString();
        r.itemName = st.value(3).toString();
        r.itemType = st.value(4).toString();
        r.memberCd = st.value(5).toString();
        r.memberName = st.value(6).toString();
        r.limit = st.value(7).toDouble();
        // An unknown cycle code yields the zero date twice.
        std::tie(r.periodBegin, r.periodEnd) = currentPeriod(st.value(8).toString(), today);
        r.periodName = st.value(9).toString();
        r.mode = kUserMode;
        rule.everyTime = st.value(10).toString() == QLatin1String("1");
        rule.warned = st.value(11).toInt();
        r.everyAccount = st.value(12).toBool();
        rules << rule;
    }
    QList<WarnResult> results;
    for (Rule& rule : rules) {
        WarnResult& r = rule.result;
        r.current = getItemAmt(ctx, r.itemCd, r.itemType, r.memberCd, r.periodEnd, r.periodBegin, r.everyAccount);
        // Both sides are compared at two decimals, so 100.004 against a threshold of 100 does not
        // fire.
        if (MyRound(2, r.current) > MyRound(2, r.limit)) {
            r.excess = excessText(r.current, r.limit, r.itemType);
            r.message = messageOf(r, true);
            results << r;
            // Marking a warn-once rule with 1 drops it from the select on later runs.
            if (!rule.everyTime)
                setWarnedFlag(ctx, rule.number, 1);
        } else if (rule.warned == 1) {
            setWarnedFlag(ctx, rule.number, 0);
        }
    }
    return results;
}

// Limits come from last month per member. Currents come from this month per member, or per item
// when nobody booked the item last month. The per-item total of last month is used only for the
// emptiness test.
QList<WarnResult> automaticPass(AppContext& ctx, const QString& itemType, const QDate& today)
{
    const QString book = tableOf(itemType);
    const auto [lastFirst, lastEnd] = lastMonth(today);
    const QDate thisMonth(today.year(), today.month(), 1);
    const QHash<QString, qint64> last = monthAmounts(ctx, book, lastFirst, true);
    const QHash<QString, qint64> nowByMember = monthAmounts(ctx, book, thisMonth, true);
    const QHash<QString, qint64> nowByItem = monthAmounts(ctx, book, thisMonth, false);
    // Without a month booked before this one, every item would be "new".
    const bool hadLastMonth = !monthAmounts(ctx, book, lastFirst, false).isEmpty();

    // Last-level items of the book that no rule of any account watches.
    Statement items(ctx.db(), QStringLiteral(
                                  "select b.item_cd, b.item_name from t_sys_item b"
                                  " where b.item_type_cd = :p1 and b.parent_item_cd <> '0'"
                                  " and not exists (select 1 from t_sys_item c where c.parent_item_cd = b.item_cd)"
                                  " and not exists (select 1 from t_sys_warn w where w.item_cd = b.item_cd)"
                                  " order by b.item_cd"));
    // The selected items have a parent other than '0', no children of their own, and no rule in
    // any account.
    items.bind({{"p1", itemType}});
    // Member names are read once here and looked up for every row.
    QHash<QString, QString> memberNames;
    {
        Statement members(ctx.db(), QStringLiteral("select member_cd, member_name from t_sys_family"));
        while (members.step())
            memberNames.insert(members.value(0).toString(), members.value(1).toString());
    }
    QList<WarnResult> results;
    while (items.step()) {
        const QString itemCd = items.value(0).toString();
        WarnResult base;
        base.name = QStringLiteral("系统预警_") + items.value(1).toString();
        base.itemCd = itemCd;
        base.itemName = items.value(1).toString();
        base.itemType = itemType;
        base.periodName = QStringLiteral("月");
        base.mode = kSystemMode;
        base.periodBegin = thisMonth;
        base.periodEnd = thisMonth.addMonths(1).addDays(-1);
        QList<WarnResult> rows;
        // Each last-month pair of this item gives one row. Last month's sum is the limit and the
        // same member's sum this month is the current, with 0 when absent; 12345 fen becomes a
        // limit of 123.45.
        for (auto it = last.cbegin(); it != last.cend(); ++it) {
            const QStringList key = it.key().split(QLatin1Char('\n'));
            if (key.value(0) != itemCd)
                continue;
            WarnResult r = base;
            r.memberCd = key.value(1);
            r.memberName = memberNames.value(r.memberCd);
            r.limit = it.value() / 100.0;
            r.current = nowByMember.value(it.key()) / 100.0;
            rows << r;
        }
        if (rows.isEmpty()) {
            // Nobody booked it last month: anything this month is new.
            if (!hadLastMonth)
                continue;
            // This single row has no member and a limit of 0, so if it fires, excessText reports a
            // new type instead of a percentage.
            WarnResult r = base;
            r.current = nowByItem.value(itemCd) / 100.0;
            rows << r;
        }
        // QHash iteration order is unspecified, so rows are sorted by member code to give a
        // repeatable order.
        std::sort(rows.begin(), rows.end(), [](const WarnResult& a, const WarnResult& b) { return a.memberCd < b.memberCd; });
        for (WarnResult& r : rows) {
            // An amount equal to its limit does not warn, and a new item with nothing booked this
            // month stays silent.
            if (MyRound(2, r.current) <= MyRound(2, r.limit))
                continue;
            r.excess = excessText(r.current, r.limit, r.itemType);
            r.message = messageOf(r, false);
            results << r;
        }
    }
    return results;
}

} // namespace

std::pair<QDate, QDate> currentPeriod(const QString& cycleCd, const QDate& today)
{
    return currentCyclePeriod(cycleCd, today);
}

double getItemAmt(AppContext& ctx, const QString& itemCd, const QString& itemType, const QString& memberCd,
                  const QDate& end, const QDate& begin, bool everyAccount)
{
    const QString p = tableOf(itemType);
    QString sql = QStringLiteral("select sum(a.%1_amt) from t_%1 a where a.%1_date >= :from and a.%1_date < :before and ")
                      .arg(p)
                  + itemWithDescendantsCondition(QStringLiteral("a.%1_item_cd").arg(p), QStringLiteral("item"));
    SqlParams params{{"from", begin}, {"before", end.addDays(1)}, {"item", itemCd}};
    // Without everyAccount, only the logged-in account's entries count.
    if (!everyAccount) {
        sql += QStringLiteral(" and a.%1_account_cd = :account").arg(p);
        params.insert(QStringLiteral("account"), ctx.state().loginAccountCd);
    }
    // An empty member code adds no member condition, so every member counts.
    if (!memberCd.isEmpty()) {
        sql += QStringLiteral(" and a.%1_obj_cd = :member").arg(p);
        params.insert(QStringLiteral("member"), memberCd);
    }
    try {
        return ctx.db().scalar(sql, params).toDouble();
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return 0;
    }
}

QString excessText(double current, double limit, const QString& itemType)
{
    // Both amounts are converted to whole fen before dividing, and a limit that rounds to 0 fen
    // gives the new-type text.
    const qint64 limitFen = qRound64(limit * 100);
    if (limitFen == 0)
        return itemType == QLatin1String("SR") ? QStringLiteral("本月新增收入类型") : QStringLiteral("本月新增消费类型");
    // Positive excesses round up and negative ones toward zero. Against 500, 570.01 gives 15% and
    // 400 gives -20%.
    const qint64 overFen = qRound64(current * 100) - limitFen;
    // Whole fen, so that 570 over 500 is 14 % and not 15 % by a rounding error.
    const qint64 percent = overFen > 0 ? (overFen * 100 + limitFen - 1) / limitFen : -((-overFen * 100) / limitFen);
    return QString::number(percent) + QLatin1Char('%');
}

QList<WarnResult> financeWarning(AppContext& ctx, const QString& pass)
{
    // The date is read once, so every period of this pass is measured from the same day.
    const QDate today = ctx.clock().today();
    try {
        if (pass == QLatin1String("0"))
            return userPass(ctx, today);
        // "1" selects income. Any other value except "0" selects expenditure.
        return automaticPass(ctx, pass == QLatin1String("1") ? QStringLiteral("SR") : QStringLiteral("ZC"), today);
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return {};
    }
}

QList<WarnResult> financeWarn(AppContext& ctx)
{
    // The lists are joined in the order user, income, expenditure. Each call reads the clock
    // itself.
    return financeWarning(ctx, QStringLiteral("0")) + financeWarning(ctx, QStringLiteral("1"))
           + financeWarning(ctx, QStringLiteral("2"));
}

// Walks from the item upward through its parents and keeps each ancestor's smallest depth. It then
// takes the armed rules of the logged-in account for this member on those items, nearest first.
// ownRule records whether any of those rules sits on the item itself.
std::optional<QList<ItemAmtWarn>> itemAmtWarnings(AppContext& ctx, const QString& itemCd, const QString& itemType,
                                                   const QString& memberCd)
{
    const QDate today = ctx.clock().today();
    QList<ItemAmtWarn> measures;
    bool ownRule = false;
    try {
        // The item and the items above it, nearest first; the depth bound
        // ends a looped chain of parents.
        Statement st(ctx.db(), QStringLiteral("with recursive up(cd, depth) as (select :p2, 0"
                                              " union select i.parent_item_cd, up.depth + 1 from t_sys_item i"
                                              " join up on i.item_cd = up.cd where up.depth < 32)"
                                              " select a.item_cd, a.amt, a.cyc_unit, ")
                                   + watchesBudget(QStringLiteral("a"))
                                   + QStringLiteral(" from t_sys_warn a join (select cd, min(depth) as depth"
                                                    " from up group by cd) u on u.cd = a.item_cd"
                                                    " join t_sys_item b on a.item_cd = b.item_cd"
                                                    " join t_sys_item c on a.cyc_unit = c.item_cd"
                                                    " join t_sys_family d on a.obj_cd = d.member_cd"
                                                    " where a.account_cd = :p1 and a.obj_cd = :p3"
                                                    " and ((a.warn_way_flag = '1' and a.warn_again_flag = '1')"
                                                    " or (a.warn_way_flag = '0' and a.warned_flag = 0))"
                                                    " order by u.depth, a.warn_no"));
        st.bind({{"p1", ctx.state().loginAccountCd}, {"p2", itemCd}, {"p3", memberCd}});
        struct Rule {
            QString itemCd;
            double limit;
            QString cycleCd;
            bool everyAccount;
        };
        QList<Rule> rules;
        while (st.step())
            rules.append({st.value(0).toString(), st.value(1).toDouble(), st.value(2).toString(), st.value(3).toBool()});
        // The rules are collected before any sums, so getItemAmt queries only after the rule
        // statement has finished.
        for (const Rule& rule : rules) {
            ownRule = ownRule || rule.itemCd == itemCd;
            const auto [begin, end] = currentPeriod(rule.cycleCd, today);
            // Each rule is measured over its own current period and its own everyAccount setting.
            // Note that itemType here is the entry's type, not one read from the rule's item.
            measures.append({QStringLiteral("USER"),
                             getItemAmt(ctx, rule.itemCd, itemType, memberCd, end, begin, rule.everyAccount),
                             rule.limit});
        }
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return std::nullopt;
    }
    if (!ownRule) {
        const auto [lastBegin, lastEnd] = lastMonth(today);
        const QDate monthStart(today.year(), today.month(), 1);
        // This month is summed for the member but last month for every member, both for the
        // logged-in account only. It runs outside the try, which is safe because getItemAmt
        // catches its own database errors.
        measures.append({QStringLiteral("SYSTEM"),
                         getItemAmt(ctx, itemCd, itemType, memberCd, monthStart.addMonths(1).addDays(-1), monthStart),
                         getItemAmt(ctx, itemCd, itemType, QString(), lastEnd, lastBegin)});
    }
    return measures;
}

std::optional<ItemAmtWarn> getItemAmtWarn(AppContext& ctx, const QString& itemCd, const QString& itemType,
                                          const QString& memberCd)
{
    const std::optional<QList<ItemAmtWarn>> measures = itemAmtWarnings(ctx, itemCd, itemType, memberCd);
    if (!measures || measures->isEmpty())
        return std::nullopt;
    // The first measure is the nearest rule when one exists; SYSTEM is appended last.
    return measures->first();
}

} // namespace velkin
