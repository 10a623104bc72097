/*
 * Builds parameterised SQL over t_month_total for the analysis windows. monthTotalRows collects
 * the bound conditions: book, logged-in account, month range, and optionally an item subtree and a
 * member. partsOf fills the parameters and picks a builder by dimension. Each builder returns a
 * detail query, a one-row totals query over the same conditions, and an ordering.
 * analysisDetailStatement wraps the detail alone, for the chart. analysisGridStatement unions
 * detail and totals and sorts by total_row first, so the totals row comes last.
 */
#include "analysis/analysis_statements.h"

#include "data/app_context.h"
#include "data/item_descendants.h"

#include <algorithm>

namespace velkin {

namespace {

// Amounts of the month totals in yuan.
const QString kSum = QStringLiteral("sum(a.amt_fen) / 100.0");

// The joins that name each row's item or member. Inner: a row whose item
// or member is unknown has no place in a breakdown by it, nor in its total.
QString joins(const LedgerSide& side, bool item, bool member)
{
    // If neither flag is set, the result is empty and no join is added.
    QString text;
    // The item type limits the join to items of this book.
    if (item)
        text += QStringLiteral(" join t_sys_item c on c.item_cd = a.item_cd and c.item_type_cd = '%1'").arg(side.itemType);
    if (member)
        text += QStringLiteral(" join t_sys_family d on d.member_cd = a.obj_cd");
    return text;
}

// The three pieces that the two public statements assemble differently.
struct Parts {
    QString detail;  // select … total_row 0, without order
    QString totals;  // select '合计' … total_row 1
    QString order;   // of the detail rows, before total_row
};

// The detail query starts from t_sys_months, so every month in the range that the table holds
// appears, even with no totals; the left join then yields 0.
Parts monthParts(const SqlFilter& rows)
{
    // This gives the month's first day as a date string for julianday. The difference to one month
    // later is that month's day count: for a 30-day month with a sum of 600, avg_amt is 20.00.
    const QString monthStart = QStringLiteral("m.year_month || '-01'");
    Parts p;
    // The outer where filter reuses the :begin_month and :end_month values bound by
    // monthTotalRows, while the inner subquery applies the full filter.
    p.detail = QStringLiteral(
                   "select m.year_month as mo, ifnull(t.sum_amt, 0) as sum_amt,"
                   " round(ifnull(t.sum_amt, 0) / (julianday(%1, '+1 month') - julianday(%1)), 2) as avg_amt,"
                   " 0 as total_row"
                   " from t_sys_months m left join (select a.year_month as mo, %2 as sum_amt from t_month_total a%3"
                   " group by 1) t on t.mo = m.year_month"
                   " where m.year_month >= :begin_month and m.year_month <= :end_month")
                   .arg(monthStart, kSum, rows.where());
    // The totals row divides by :days, the day count of the whole range, which partsOf binds only
    // for this dimension.
    p.totals = QStringLiteral("select '合计' as mo, ifnull(%1, 0) as sum_amt, round(ifnull(%1, 0) / :days, 2) as avg_amt,"
                              " 1 as total_row from t_month_total a%2")
                   .arg(kSum, rows.where());
    p.order = QStringLiteral("mo");
    return p;
}

// Item rows group by item name, so distinct items sharing a name merge into one row. Member rows
// label a missing or empty name as "其他".
Parts groupParts(const LedgerSide& side, const SqlFilter& rows, AnalysisDimension dimension)
{
    const bool byItem = dimension == AnalysisDimension::Item;
    const QString label = byItem ? QStringLiteral("c.item_name")
                                 : QStringLiteral("iif(ifnull(d.member_name, '') = '', '其他', d.member_name)");
    // Only the join for the chosen dimension is added: the item join for Item, the member join for
    // Member.
    const QString from = QStringLiteral(" from t_month_total a") + joins(side, byItem, !byItem) + rows.where();
    Parts p;
    // Totals whose entries were all deleted stay behind with nothing in them.
    p.detail = QStringLiteral("select %1 as item_name, %2 as sum_amt, 0 as total_row").arg(label, kSum) + from
               + QStringLiteral(" group by 1 having sum(a.cnt) > 0");
    p.totals = QStringLiteral("select '合计' as item_name, ifnull(%1, 0) as sum_amt, 1 as total_row").arg(kSum) + from;
    // Largest amounts come first, and ties are ordered by name.
    p.order = QStringLiteral("sum_amt desc, item_name");
    return p;
}

// An item or member is joined and grouped only when the criteria narrow by it; otherwise its
// column reads "全部". For example, an item with no member groups by year_month and item_name, with
// member_name "全部".
Parts combinedParts(const LedgerSide& side, const SqlFilter& rows, const AnalysisCriteria& criteria)
{
    // This is the same test monthTotalRows uses: the book's root code, like an empty one, means
    // every item.
    const bool item = !criteria.itemCd.isEmpty() && criteria.itemCd != side.itemType;
    const bool member = !criteria.memberCd.isEmpty();
    const QString from = QStringLiteral(" from t_month_total a") + joins(side, item, member) + rows.where();
    QString group = QStringLiteral(" group by 1");
    if (item)
        group += QStringLiteral(", c.item_name");
    if (member)
        group += QStringLiteral(", d.member_name");
    Parts p;
    p.detail = QStringLiteral("select a.year_month as year_month, %1 as item_name, %2 as member_name,"
                              " %3 as sum_amt, 0 as total_row")
                   .arg(item ? QStringLiteral("c.item_name") : QStringLiteral("'全部'"),
                        member ? QStringLiteral("d.member_name") : QStringLiteral("'全部'"), kSum)
               + from + group + QStringLiteral(" having sum(a.cnt) > 0");
    p.totals = QStringLiteral("select '合计' as year_month, '全部' as item_name, '全部' as member_name,"
                              " ifnull(%1, 0) as sum_amt, 1 as total_row")
                   .arg(kSum)
               + from;
    p.order = QStringLiteral("year_month, item_name, member_name");
    return p;
}

// params is an out parameter and is overwritten with the filter's values before :days is possibly
// added.
Parts partsOf(const AppContext& ctx, const LedgerSide& side, AnalysisDimension dimension,
              const AnalysisCriteria& criteria, SqlParams& params)
{
    const SqlFilter rows = monthTotalRows(ctx, side, criteria);
    params = rows.params();
    switch (dimension) {
    case AnalysisDimension::Month:
        // For a single 30-day month, daysTo gives 29, plus 1 makes 30. If the end comes before the
        // begin, the count would be zero or negative, so it is held at 1.
        params.insert(QStringLiteral("days"), std::max<qint64>(1, criteria.first.daysTo(criteria.last) + 1));
        return monthParts(rows);
    case AnalysisDimension::Item:
    case AnalysisDimension::Member:
        return groupParts(side, rows, dimension);
    case AnalysisDimension::Combined:
        // Combined leaves the switch and is built after it.
        break;
    }
    return combinedParts(side, rows, criteria);
}

} // namespace

// The end is the first day of the end month, plus one month, minus one day. For end month 2 in a
// leap year this gives day 29. Item and member start empty, meaning every item and every member.
AnalysisCriteria monthRange(int beginYear, int beginMonth, int endYear, int endMonth)
{
    const QDate first(beginYear, beginMonth, 1);
    const QDate endStart(endYear, endMonth, 1);
    return AnalysisCriteria{first, endStart.addMonths(1).addDays(-1), {}, {}};
}

// Each condition binds its value under the given name. monthParts reuses "begin_month" and
// "end_month", so those names must stay.
SqlFilter monthTotalRows(const AppContext& ctx, const LedgerSide& side, const AnalysisCriteria& criteria)
{
    SqlFilter rows;
    // The book column is matched against the side's prefix, not its item type.
    rows.add(QStringLiteral("a.book = %1"), QStringLiteral("book"), side.prefix);
    rows.add(QStringLiteral("a.account_cd = %1"), QStringLiteral("account"), ctx.state().loginAccountCd);
    rows.add(QStringLiteral("a.year_month >= %1"), QStringLiteral("begin_month"),
             criteria.first.toString(QStringLiteral("yyyy-MM")));
    rows.add(QStringLiteral("a.year_month <= %1"), QStringLiteral("end_month"),
             criteria.last.toString(QStringLiteral("yyyy-MM")));
    // An empty item code, or the book's root code, adds no item condition.
    if (!criteria.itemCd.isEmpty() && criteria.itemCd != side.itemType)
        rows.addNamed(itemWithDescendantsCondition(QStringLiteral("a.item_cd"), QStringLiteral("item")),
                      QStringLiteral("item"), criteria.itemCd);
    if (!criteria.memberCd.isEmpty())
        rows.add(QStringLiteral("a.obj_cd = %1"), QStringLiteral("member"), criteria.memberCd);
    return rows;
}

SqlStatement analysisDetailStatement(const AppContext& ctx, const LedgerSide& side, AnalysisDimension dimension,
                                     const AnalysisCriteria& criteria)
{
    SqlParams params;
    const Parts p = partsOf(ctx, side, dimension, criteria, params);
    // The outer select lets the order apply to the whole detail query.
    return {QStringLiteral("select * from (") + p.detail + QStringLiteral(") order by ") + p.order, params, {}};
}

SqlStatement analysisGridStatement(const AppContext& ctx, const LedgerSide& side, AnalysisDimension dimension,
                                   const AnalysisCriteria& criteria)
{
    SqlParams params;
    const Parts p = partsOf(ctx, side, dimension, criteria, params);
    // Detail rows have total_row 0 and the totals row has 1, so ordering by total_row first keeps
    // the totals row last.
    return {QStringLiteral("select * from (") + p.detail + QStringLiteral(" union all ") + p.totals
                + QStringLiteral(") order by total_row, ") + p.order,
            params,
            {}};
}

} // namespace velkin
