/*
 * Maps list-window names to SQL text. getSqlStr first matches the payoutByItem and incomeByItem
 * names with a period suffix and builds them with repeatsByPeriod; any other name is looked up in
 * a static table of builder functions. Each builder runs on every call and reads the clock and
 * settings from the context, so the date windows written into the text follow the current day.
 * Pick lists are ranked by usage hits from t_item_hit within a recent window. Values the program
 * computes are written in as literals, and :p1… placeholders are left for the caller to bind.
 */
#include "data/module_sql.h"

#include "data/app_context.h"
#include "data/bank_lists.h"
#include "data/item_descendants.h"
#include "data/date_utils.h"
#include "data/ledger_lists.h"
#include "data/ledger_side.h"
#include "data/sql_functions.h"

#include <QHash>

#include <functional>

namespace velkin {

namespace {

QString iso(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate firstOfMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

// A whole-number setting, `fallback` when missing or not a number.
int intSetting(const AppContext& ctx, const QString& section, const QString& key, int fallback)
{
    // A text equal to kMissingValue gives the fallback even when it would parse as a number.
    // Surrounding spaces are ignored, so " 12 " reads as 12, and "abc" gives the fallback.
    const QString text = ctx.settings().GetIniValue(section, key);
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && text != kMissingValue ? value : fallback;
}

// Half-open date range [from, to): indexable on 'yyyy-MM-dd…' columns.
struct DateRange {
    QDate from;
    QDate to; // exclusive
    // The bounds are compared as text, which orders 'yyyy-MM-dd' values correctly. A value with a
    // time on the last included day, such as '…-30 23:59', still sorts before the exclusive next
    // day.
    QString on(const QString& column) const
    {
        return QStringLiteral("%1 >= '%2' and %1 < '%3'").arg(column, iso(from), iso(to));
    }
};

// Usage hits of the last H months ([hit] hitCyc, "6" when absent) for module
// :p1 and account :p2, joined on `codeColumn`; the count is b.hit_cnt.
QString usageJoin(const AppContext& ctx, const QString& codeColumn)
{
    // The window runs from the first of the month `months` back to the first of next month,
    // exclusive: the current month plus `months` whole months before it. With the default of 6
    // that is seven months.
    const QDate today = ctx.clock().today();
    const int months = intSetting(ctx, QStringLiteral("hit"), QStringLiteral("hitCyc"), 6);
    const DateRange window{firstOfMonth(today).addMonths(-months),
                           firstOfMonth(today).addMonths(1)};
    // The left join keeps items that have no hits; their b.hit_cnt is NULL. SQLite sorts NULL
    // lowest, so "desc" puts unused items last. Every statement using this join needs :p1 and :p2
    // bound by the caller.
    return QStringLiteral(" left join (select item_cd, count(1) as hit_cnt from t_item_hit"
                          " where %1 and module_cd = :p1 and account_cd = :p2"
                          " group by item_cd) b on %2 = b.item_cd")
        .arg(window.on(QStringLiteral("hit_date")), codeColumn);
}

QString codeList(const AppContext& ctx, const QString& type, bool roots, const QString& order)
{
    // With roots set, only top-level codes (parent '0') are listed; otherwise only the codes below
    // them. The type goes into the text as given.
    return QStringLiteral("select item_name, a.item_cd from t_sys_item a") + usageJoin(ctx, QStringLiteral("a.item_cd"))
           + QStringLiteral(" where a.item_type_cd = '%1' and a.parent_item_cd %2 '0'")
                 .arg(type, roots ? QStringLiteral("=") : QStringLiteral("<>"))
           + order;
}

const QString kByHits = QStringLiteral(" order by b.hit_cnt desc");
const QString kByHitsThenWeight = QStringLiteral(" order by b.hit_cnt desc, a.sort_height desc");

// The ledger window's list without its order, wrapped so that a title
// click can append its own.
QString ledgerDisplayText(const AppContext& ctx, const LedgerSide& side)
{
    // Bound values are written into the text, and the result is wrapped in an outer select so that
    // an order clause added by the caller applies to the whole result.
    return QStringLiteral("select * from (") + inlineValues(ledgerDisplayStatement(ctx, side, false))
           + QStringLiteral(") a");
}

// The query window's first list: the account's rows dated in the months of
// [DisplayCyc] <side.queryPeriodKey>.
LedgerFilter firstQueryRows(const AppContext& ctx, const LedgerSide& side)
{
    // Both ends come from displayPeriod, which reads the period setting named by queryPeriodKey.
    const auto [first, last] = displayPeriod(ctx, side.queryPeriodKey);
    return moneyDateRows(ctx, side, first, last);
}

// A movement list wrapped, so that a title click can append its own order.
QString bankListText(const AppContext& ctx, const BankCriteria& criteria)
{
    return QStringLiteral("select * from (") + inlineValues(bankListStatement(bankRows(ctx, criteria)))
           + QStringLiteral(") a");
}

// Manual entries of last month whose item and amount no running schedule
// already covers: the candidates for new schedules.
QString autoFinaceAnaly(const AppContext& ctx)
{
    // Last month is the half-open range from the first of the previous month to the first of this
    // month.
    const QDate thisMonth = firstOfMonth(ctx.clock().today());
    const DateRange lastMonth{thisMonth.addMonths(-1), thisMonth};
    // A schedule counts as running while its end_date sorts after the current date and time
    // written as text.
    const QString now = ctx.clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    auto side = [&](const LedgerSide& l) {
        // Only manual entries (isauto '0') are considered. An entry is dropped when some schedule
        // has the same item and amount, whatever the member or payment way.
        return QStringLiteral("select distinct a.%1 as item_cd, b.item_name, a.%2 as amt,"
                              " b.item_type_cd, a.%3 as obj_cd, a.finance_way_cd"
                              " from %4 a join t_sys_item b on a.%1 = b.item_cd"
                              " where a.isauto = '0' and %5"
                              " and not exists (select 1 from t_sys_autoer c"
                              " where c.item_cd = a.%1 and c.amt = a.%2 and c.end_date > '%6')")
            .arg(l.column("item_cd"), l.column("amt"), l.column("obj_cd"), l.table,
                 lastMonth.on(QStringLiteral("a.") + l.column("date")), now);
    };
    // A plain union, not "union all": a candidate that appears on both sides, or several times, is
    // listed only once.
    return side(LedgerSide::payout()) + QStringLiteral(" union ") + side(LedgerSide::income());
}

// Sunday that starts the week holding `d`.
QDate sundayOf(const QDate& d)
{
    // Qt numbers the days from Monday 1 to Sunday 7, so % 7 makes Sunday 0. A Sunday returns
    // itself, and a Wednesday (3) goes back three days.
    return d.addDays(-(d.dayOfWeek() % 7));
}

// Repetitions of one manual entry (item :p1, amount :p2, account :p3,
// member :p4, payment way :p5) in recent periods of one kind.
QString repeatsByPeriod(const AppContext& ctx, const LedgerSide& l, const QString& suffix)
{
    const QDate today = ctx.clock().today();
    const QString date = QStringLiteral("a.") + l.column("date");
    QString period;
    QString window;
    if (suffix == QLatin1String("Day")) {
        // Day: the period is the date part of the value. The window is the 15 days before today,
        // not counting today.
        period = QStringLiteral("substr(%1, 1, 10)").arg(date);
        window = DateRange{today.addDays(-15), today}.on(date);
    } else if (suffix == QLatin1String("Week")) {
        // The Sunday that starts the week: a week across New Year is one week.
        period = QStringLiteral("date(%1, '-' || strftime('%w', %1) || ' days')").arg(date);
        // The window is the four whole weeks before the current week.
        window = DateRange{sundayOf(today).addDays(-28), sundayOf(today)}.on(date);
    } else if (suffix == QLatin1String("Month")) {
        // Month: the period is the month digits alone, without the year. The window is the three
        // whole months before the current one, so those three months never share a number.
        period = QStringLiteral("substr(%1, 6, 2)").arg(date);
        window = DateRange{firstOfMonth(today).addMonths(-3), firstOfMonth(today)}.on(date);
    } else { // WorkDay: Monday to Friday of the last two weeks
        // WorkDay: each dated entry is its own period. The window is the two whole weeks before
        // the current week, limited to strftime weekdays 1 to 5.
        period = date;
        window = DateRange{sundayOf(today).addDays(-14), sundayOf(today)}.on(date)
                 + QStringLiteral(" and strftime('%w', %1) between '1' and '5'").arg(date);
    }
    // "distinct" yields one row per period that has a matching entry, so the number of rows is the
    // number of recent periods in which the same manual entry recurred.
    return QStringLiteral("select distinct a.%1 as item_cd, a.%2 as amt, %3 as cyc_dt"
                          " from %4 a where a.%1 = :p1 and a.%2 = :p2 and %5"
                          " and a.%6 = :p3 and a.%7 = :p4 and a.finance_way_cd = :p5"
                          " and a.isauto = '0'")
        .arg(l.column("item_cd"), l.column("amt"), period, l.table, window, l.column("account_cd"),
             l.column("obj_cd"));
}

// What is booked in the current period of a budget kind (currentCyclePeriod,
// as warning rules measure it) on each budget item with everything below
// it, per member: whole months from the month totals, a week from the
// entries by date. Every account's entries count, income and expenditure.
QString budgetActuals(const QDate& today, const QString& cycle, const QString& pairs)
{
    // The week cycle, ZQ_02, is summed from dated entries. The other cycles are summed from the
    // stored month totals between the first and last month, both included.
    const auto [first, last] = currentCyclePeriod(cycle, today);
    if (cycle == QLatin1String("ZQ_02")) {
        // The last day is included by ending the half-open range one day after it.
        const DateRange week{first, last.addDays(1)};
        // "union all" keeps equal entries apart, so two identical amounts both count. A missing
        // member becomes '', and each entry is credited to every ancestor paired with its item.
        return QStringLiteral("select p.ancestor_cd, s.obj_cd, sum(s.amt) as amt from ("
                              "select payout_item_cd as item_cd, ifnull(payout_obj_cd, '') as obj_cd, payout_amt as amt"
                              " from t_payout where %1"
                              " union all select income_item_cd, ifnull(income_obj_cd, ''), income_amt from t_income where %2"
                              ") s join (%3) p on p.item_cd = s.item_cd group by p.ancestor_cd, s.obj_cd")
            .arg(week.on(QStringLiteral("payout_date")), week.on(QStringLiteral("income_date")), pairs);
    }
    // Month totals are stored in fen (hundredths). Dividing by 100.0 gives yuan as a real number
    // instead of an integer quotient.
    return QStringLiteral("select p.ancestor_cd, m.obj_cd, sum(m.amt_fen) / 100.0 as amt from (%1) p"
                          " join t_month_total m on m.item_cd = p.item_cd"
                          " and m.year_month >= '%2' and m.year_month <= '%3'"
                          " group by p.ancestor_cd, m.obj_cd")
        .arg(pairs, first.toString(QStringLiteral("yyyy-MM")), last.toString(QStringLiteral("yyyy-MM")));
}

QString budgetDisplay(const AppContext& ctx, const QString& cycle)
{
    // Pairs each budget item of this cycle with the items in its subtree, so that whatever is
    // booked below a budget item reaches it.
    const QString pairs = itemSubtreePairsSelect(
        QStringLiteral("select item_cd from t_sys_finace_budget where cyc_cd = '%1'").arg(cycle));
    // e holds one row per ancestor and member, so sum(e.amt) is that row's amount, or NULL when
    // nothing was booked. The group by lists every selected plain column for the sake of the
    // aggregate.
    return QStringLiteral(
               "select a.budget_cd, a.item_cd, b.item_name, b.item_type_cd, a.create_date, a.cyc_cd, c.item_name as cyc_name,"
               " a.obj_cd, d.member_name as obj_name, a.budget_amt,"
               " iif(a.warn_flag = 1, '是', '否') as warn_flag_name, sum(e.amt) as curr_amt,"
               " iif(a.enabled_flag = 1, '启用', '禁用') as enabled_flag_name, a.remark"
               " from t_sys_finace_budget a"
               " left join t_sys_item b on a.item_cd = b.item_cd"
               " left join t_sys_item c on a.cyc_cd = c.item_cd"
               " left join t_sys_family d on a.obj_cd = d.member_cd"
               // A budget's item collects what is booked on it and below it.
               " left join (%1) e on e.ancestor_cd = a.item_cd and e.obj_cd = a.obj_cd"
               " where a.cyc_cd = '%2'"
               " group by a.budget_cd, a.item_cd, b.item_name, b.item_type_cd, a.create_date, a.cyc_cd, c.item_name,"
               " a.obj_cd, d.member_name, a.budget_amt, a.warn_flag, a.enabled_flag, a.remark")
        .arg(budgetActuals(ctx.clock().today(), cycle, pairs), cycle);
}

QString diaryAccount(const AppContext& ctx)
{
    // Begins with a space because the diary statements place it directly after "where" without
    // one.
    return QStringLiteral(" account_cd = ") + sqlLiteral(ctx.state().loginAccountCd);
}

// The cast drops leading zeros: a month part '05' becomes 5 and reads '5月'. The tree's year and
// month labels are built the same way.
const QString kDiaryYear = QStringLiteral("(cast(substr(diary_date, 1, 4) as integer) || '年')");
const QString kDiaryMonth = QStringLiteral("(cast(substr(diary_date, 6, 2) as integer) || '月')");

using Builder = std::function<QString(const AppContext&)>;

const QHash<QString, Builder>& builders()
{
    // The table is built once, on first use. The builders receive the context on every call, so
    // clock and settings are read afresh each time.
    static const QHash<QString, Builder> table = {
        // Pick lists and code look-ups.
        {QStringLiteral("sexList"),
         [](const AppContext&) { return QStringLiteral("select item_name from t_sys_item where item_type_cd = 'XB'"); }},
        {QStringLiteral("itemName"),
         [](const AppContext&) { return QStringLiteral("select item_name from t_sys_item where item_cd = :p1"); }},
        {QStringLiteral("familyList"),
         [](const AppContext& ctx) {
             return QStringLiteral("select member_name, a.member_cd from t_sys_family a")
                    + usageJoin(ctx, QStringLiteral("a.member_cd"))
                    + QStringLiteral(" where a.enable_flag = 1") + kByHits;
         }},
        {QStringLiteral("itemList"),
         [](const AppContext& ctx) {
             // :p3 and :p4 pick the type and the parent. Rank is half hits and half sort weight;
             // ifnull keeps an unused item ranked by weight instead of making the sum NULL.
             return QStringLiteral("select item_name, a.item_cd, a.parent_item_cd from t_sys_item a")
                    + usageJoin(ctx, QStringLiteral("a.item_cd"))
                    + QStringLiteral(" where a.item_type_cd = :p3 and a.parent_item_cd = :p4"
                                     " and a.enable_flag = 1"
                                     " order by ifnull(b.hit_cnt, 0) * 0.5 + a.sort_height * 0.5 desc");
         }},
        {QStringLiteral("operateList"),
         [](const AppContext& ctx) { return codeList(ctx, QStringLiteral("CZ"), false, kByHits); }},
        {QStringLiteral("XsfsList"),
         [](const AppContext& ctx) { return codeList(ctx, QStringLiteral("XSFS"), false, kByHits); }},
        {QStringLiteral("ZQList"),
         [](const AppContext& ctx) { return codeList(ctx, QStringLiteral("ZQ"), true, kByHits); }},
        {QStringLiteral("CWFSList"),
         [](const AppContext& ctx) { return codeList(ctx, QStringLiteral("CWFS"), false, kByHitsThenWeight); }},
        {QStringLiteral("ZWLXList"),
         [](const AppContext& ctx) { return codeList(ctx, QStringLiteral("ZWLX"), false, kByHitsThenWeight); }},
        {QStringLiteral("bankList"),
         [](const AppContext& ctx) {
             return QStringLiteral("select bank_name, a.bank_cd, a.card_no from t_sys_bank a")
                    + usageJoin(ctx, QStringLiteral("a.bank_cd")) + kByHits;
         }},

        // Master data.
        {QStringLiteral("itemDisplay"),
         [](const AppContext&) {
             // "1 = 1" ends the where clause so that windows can append "and …" conditions.
             // familyDisplay and debtDisplay end the same way.
             return QStringLiteral(
                 "select b.item_cd, b.item_name, b.parent_item_cd, p.item_name as parent_item_name,"
                 " b.item_type_cd, t.item_type_name, jet_str(b.max_value) as max_value_text,"
                 " b.sort_height, b.item_remark,"
                 " iif(exists (select 1 from t_sys_autoer s where s.item_cd = b.item_cd), '是', '否') as is_auto,"
                 " b.max_value, b.create_date, iif(b.enable_flag = 1, '启用', '禁用') as enable_name"
                 " from t_sys_item b"
                 " left join t_sys_item p on b.parent_item_cd = p.item_cd"
                 " left join t_sys_item_type t on b.item_type_cd = t.item_type_cd"
                 " where b.item_type_cd in ('SR', 'ZC') and b.parent_item_cd <> '0' and 1 = 1");
         }},
        {QStringLiteral("familyDisplay"),
         [](const AppContext&) {
             return QStringLiteral(
                 "select a.member_cd, a.member_name, a.create_date, a.member_relation_cd, a.sex_cd,"
                 " iif(b.item_name is null, '未知', b.item_name) as sex_name, a.birthday,"
                 " a.enable_flag, iif(a.enable_flag = 1, '启用', '禁用') as enable_name, a.remark"
                 " from t_sys_family a left join t_sys_item b on a.sex_cd = b.item_cd where 1 = 1");
         }},
        {QStringLiteral("bankRes"),
         [](const AppContext&) {
             // A card's balance adds the amounts of operate types CZ_01 and CZ_03 and subtracts
             // every other movement. Cards with no movements show 0.
             return QStringLiteral(
                 "select a.bank_cd, a.create_date, a.card_no, a.bank_name, b.member_name,"
                 " a.valid_date, c.item_name as card_type_name, d.item_name as card_atrribute_name,"
                 " ifnull(e.account_amt, 0) as account_amt2,"
                 " iif(a.enable_flag = 1, '启用', '禁用') as enable_name, a.enable_flag, a.remark,"
                 " a.member_cd, a.card_type_cd, a.card_atrribute_cd"
                 " from t_sys_bank a"
                 " left join t_sys_family b on a.member_cd = b.member_cd"
                 " left join t_sys_item c on a.card_type_cd = c.item_cd"
                 " left join t_sys_item d on a.card_atrribute_cd = d.item_cd"
                 " left join (select bank_cd,"
                 " sum(iif(operate_type_cd in ('CZ_01', 'CZ_03'), amt, -amt)) as account_amt"
                 " from t_bank group by bank_cd) e on a.bank_cd = e.bank_cd");
         }},

        // Ledger lists: the windows' own statements, values written in.
        {QStringLiteral("payoutDisplay"), [](const AppContext& ctx) { return ledgerDisplayText(ctx, LedgerSide::payout()); }},
        {QStringLiteral("incomeDisplay"), [](const AppContext& ctx) { return ledgerDisplayText(ctx, LedgerSide::income()); }},
        {QStringLiteral("payoutQuery"),
         [](const AppContext& ctx) { return inlineValues(ledgerListStatement(firstQueryRows(ctx, LedgerSide::payout()))); }},
        {QStringLiteral("incomeQuery"),
         [](const AppContext& ctx) { return inlineValues(ledgerListStatement(firstQueryRows(ctx, LedgerSide::income()))); }},
        {QStringLiteral("payoutQueryCnt"),
         [](const AppContext& ctx) { return inlineValues(ledgerTotalsStatement(firstQueryRows(ctx, LedgerSide::payout()))); }},
        {QStringLiteral("incomeQueryCnt"),
         [](const AppContext& ctx) { return inlineValues(ledgerTotalsStatement(firstQueryRows(ctx, LedgerSide::income()))); }},

        // Status totals of the ledger windows.
        {QStringLiteral("currMonPayoutTotal"),
         [](const AppContext& ctx) { return inlineValues(monthTotalsStatement(ctx, LedgerSide::payout())); }},
        {QStringLiteral("currMonIncomeTotal"),
         [](const AppContext& ctx) { return inlineValues(monthTotalsStatement(ctx, LedgerSide::income())); }},
        {QStringLiteral("currDayPayoutTotal"),
         [](const AppContext& ctx) { return inlineValues(dayTotalsStatement(ctx, LedgerSide::payout())); }},
        {QStringLiteral("currDayIncomeTotal"),
         [](const AppContext& ctx) { return inlineValues(dayTotalsStatement(ctx, LedgerSide::income())); }},

        // Savings.
        {QStringLiteral("bankDisplay"),
         [](const AppContext& ctx) { return bankListText(ctx, bankDisplayCriteria(ctx)); }},
        {QStringLiteral("bankQuery"),
         [](const AppContext& ctx) { return bankListText(ctx, bankQueryCriteria(ctx)); }},
        {QStringLiteral("bankQueryCnt"),
         [](const AppContext& ctx) { return inlineValues(bankTotalsStatement(bankRows(ctx, bankQueryCriteria(ctx)))); }},

        // Column settings.
        {QStringLiteral("FieldList"),
         [](const AppContext&) {
             return QStringLiteral("select field_name, display_name, column_width from t_sys_field"
                                   " where table_name = :p1 and display_flag = :p2 and module_cd = :p3"
                                   " order by sort asc");
         }},
        {QStringLiteral("columnWidth"),
         [](const AppContext&) {
             // The parameters are numbered differently from FieldList: :p1 is the module, :p2 the
             // table and :p3 the display name.
             return QStringLiteral("select column_width from t_sys_field"
                                   " where table_name = :p2 and display_name = :p3 and module_cd = :p1"
                                   " order by sort asc");
         }},

        // Schedule analysis.
        {QStringLiteral("autoFinaceAnaly"), autoFinaceAnaly},

        // Warnings.
        {QStringLiteral("warnByUser"),
         [](const AppContext&) {
             // The comma joins act as inner joins, so a warning whose item, cycle or member has no
             // matching row is not listed.
             return QStringLiteral(
                 "select a.warn_name, a.item_cd, b.item_name, b.item_type_cd, a.obj_cd,"
                 " d.member_name as obj_name, a.amt, a.cyc_unit, c.item_name as cyc_name,"
                 " a.warn_again_flag, a.first_warn_flag, a.warned_flag"
                 " from t_sys_warn a, t_sys_item b, t_sys_item c, t_sys_family d"
                 " where a.item_cd = b.item_cd and a.cyc_unit = c.item_cd and a.obj_cd = d.member_cd"
                 " and a.account_cd = :p1"
                 " and ((a.warn_way_flag = '1' and a.warn_again_flag = '1')"
                 " or (a.warn_way_flag = '0' and a.warned_flag = 0))");
         }},

        // Budgets.
        {QStringLiteral("finaceBudgetDisplayW"), [](const AppContext& ctx) { return budgetDisplay(ctx, QStringLiteral("ZQ_02")); }},
        {QStringLiteral("finaceBudgetDisplayM"), [](const AppContext& ctx) { return budgetDisplay(ctx, QStringLiteral("ZQ_03")); }},
        {QStringLiteral("finaceBudgetDisplayQ"), [](const AppContext& ctx) { return budgetDisplay(ctx, QStringLiteral("ZQ_04")); }},
        {QStringLiteral("finaceBudgetDisplayY"), [](const AppContext& ctx) { return budgetDisplay(ctx, QStringLiteral("ZQ_05")); }},

        // Debts.
        {QStringLiteral("debtDisplay"),
         [](const AppContext&) {
             return QStringLiteral(
                 "select a.debt_no, a.create_date, a.debt_name, a.debt_date, a.debt_type_cd,"
                 " b.item_name as debt_type_name, a.debt_amt, a.obj_cd, c.member_name,"
                 " d.item_name as debt_status_name, a.remark"
                 " from t_debt a"
                 " left join t_sys_item b on a.debt_type_cd = b.item_cd"
                 " left join t_sys_family c on a.obj_cd = c.member_cd"
                 " left join t_sys_item d on a.debt_status_cd = d.item_cd where 1 = 1");
         }},
        // A lent or borrowed debt ("main" here) with each repayment that
        // settles it ("second"), or once with empty repayment columns.
        {QStringLiteral("debtRelationDisplay"),
         [](const AppContext&) {
             return QStringLiteral(
                 "select a.debt_no as main_debt_no, a.debt_name as main_debt_name,"
                 " a.item_name as main_debt_type_name, a.debt_type_cd as main_debt_type_cd,"
                 " a.debt_amt as main_debt_amt, a.debt_date as main_debt_date,"
                 " c.debt_no as second_debt_no, c.debt_name as second_debt_name,"
                 " c.debt_type_cd as second_debt_type_cd, c.debt_amt as second_debt_amt,"
                 " c.debt_date as second_debt_date, c.item_name as second_debt_type_name"
                 " from (select a.*, b.item_name from t_debt a, t_sys_item b"
                 " where a.debt_type_cd = b.item_cd) a"
                 " left join t_debt_relation b on a.debt_no = b.second_debt_no"
                 " left join (select a.*, b.item_name from t_debt a, t_sys_item b"
                 " where a.debt_type_cd = b.item_cd) c on b.main_debt_no = c.debt_no"
                 " where a.debt_type_cd in ('ZWLX_01', 'ZWLX_02')");
         }},

        // Diary of the logged-in account.
        {QStringLiteral("diaryTreeNodeYear"),
         [](const AppContext& ctx) {
             return QStringLiteral("select distinct %1 as y, cast(substr(diary_date, 1, 4) as integer) as y_i"
                                   " from t_diary where%2 order by y_i")
                 .arg(kDiaryYear, diaryAccount(ctx));
         }},
        {QStringLiteral("diaryTreeNodeMonth"),
         [](const AppContext& ctx) {
             // :p1 is the year label as the tree shows it, compared with the same expression built
             // from diary_date.
             return QStringLiteral("select distinct %1 as m, cast(substr(diary_date, 6, 2) as integer) as m_i"
                                   " from t_diary where%2 and %3 = :p1 order by m_i")
                 .arg(kDiaryMonth, diaryAccount(ctx), kDiaryYear);
         }},
        {QStringLiteral("diaryTreeNodeDay"),
         [](const AppContext& ctx) {
             // :p1 and :p2 are the year and month labels. Each day reads as its number, '日 - ',
             // then the text getWeekDayStr builds from the date column.
             return QStringLiteral("select distinct cast(substr(diary_date, 9, 2) as integer) || '日 - ' || %1 as d,"
                                   " cast(substr(diary_date, 9, 2) as integer) as d_i"
                                   " from t_diary where%2 and %3 = :p1 and %4 = :p2 order by d_i")
                 .arg(getWeekDayStr(QStringLiteral("diary_date")), diaryAccount(ctx), kDiaryYear,
                      kDiaryMonth);
         }},
        {QStringLiteral("diaryDisplay"),
         [](const AppContext& ctx) {
             // The trailing space lets windows append further conditions directly.
             return QStringLiteral("select diary_date, content, b.item_name from t_diary a"
                                   " left join t_sys_item b on a.weather_cd = b.item_cd"
                                   " where a.account_cd = %1 ")
                 .arg(sqlLiteral(ctx.state().loginAccountCd));
         }},
    };
    return table;
}

} // namespace

QString sqlLiteral(const QString& text)
{
    // Each single quote is doubled and the whole is quoted: it's becomes 'it''s'.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString getSqlStr(const AppContext& ctx, const QString& name)
{
    static const QStringList periodNames = {QStringLiteral("Day"), QStringLiteral("Week"),
                                            QStringLiteral("Month"), QStringLiteral("WorkDay")};
    // The period names are tried before the table. For example, "payoutByItemWeek" goes to
    // repeatsByPeriod with "Week".
    for (const QString& suffix : periodNames) {
        if (name == QStringLiteral("payoutByItem") + suffix)
            return repeatsByPeriod(ctx, LedgerSide::payout(), suffix);
        if (name == QStringLiteral("incomeByItem") + suffix)
            return repeatsByPeriod(ctx, LedgerSide::income(), suffix);
    }
    const auto found = builders().constFind(name);
    // An unknown name gives an empty QString, which callers can check with isEmpty().
    return found == builders().cend() ? QString() : (*found)(ctx);
}

QStringList moduleSqlNames()
{
    // QHash keys come in no fixed order, and the eight period names are not in the table. Both are
    // added here and then sorted.
    QStringList names = builders().keys();
    for (const QString& side : {QStringLiteral("payoutByItem"), QStringLiteral("incomeByItem")})
        for (const QString& suffix :
             {QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month"), QStringLiteral("WorkDay")})
            names << side + suffix;
    names.sort();
    return names;
}

} // namespace velkin
