/*
 * Assembles the SQL of the ledger lists and their status totals for either book, taking table and
 * column names from a LedgerSide. A LedgerFilter usually starts from the logged-in account's rows.
 * Callers narrow it by entry date or by money date, and the statement builders wrap its WHERE text
 * and parameters in the shared columns, joins and order. Ordered lists also get a SeekKey so that
 * they can be fetched page by page on a three-column key.
 */
#include "data/ledger_lists.h"

#include "data/app_context.h"
#include "data/date_utils.h"
#include "data/module_sql.h"

namespace velkin {

namespace {

// Item with its parent's name: "parent-->item", or the item alone.
const QString kTwoLevelName = QStringLiteral(
    "iif(bp.item_name is null, b.item_name, bp.item_name || '-->' || b.item_name)");

// Every join is a left join, so a row whose item, member, account or payment way has no match
// still appears, with null names. The bp join supplies the parent name used by kTwoLevelName.
QString ledgerJoins(const LedgerSide& l)
{
    return QStringLiteral(" from %1 a"
                          " left join t_sys_item b on a.%2 = b.item_cd"
                          " left join t_sys_item bp on b.parent_item_cd = bp.item_cd"
                          " left join t_sys_family d on a.%3 = d.member_cd"
                          " left join t_sys_account e on a.%4 = e.account_cd"
                          " left join t_sys_item f on a.finance_way_cd = f.item_cd")
        .arg(l.table, l.column("item_cd"), l.column("obj_cd"), l.column("account_cd"));
}

// weekdayLast swaps only the last two columns, so the first eight keep their positions.
QString ledgerColumns(const LedgerSide& l, bool weekdayLast)
{
    const QString weekday = getWeekDayStr(QStringLiteral("a.") + l.column("date")) + QStringLiteral(" as weekDay");
    const QString way = QStringLiteral("f.item_name as finance_way_name");
    return QStringLiteral("select %1, a.create_date, %2, %3 as full_item_name, a.%4, d.member_name,"
                          " e.account_name as account_name, a.%5, a.%6, %7, %8")
        .arg(l.column("no"), l.column("date"), kTwoLevelName, l.column("amt"), l.column("remark"),
             l.column("item_cd"), weekdayLast ? way : weekday, weekdayLast ? weekday : way);
}

// The money date, qualified by the book's alias a, is used both to filter and to order.
QString moneyDate(const LedgerSide& side)
{
    return QStringLiteral("a.") + side.column("date");
}

} // namespace

void LedgerFilter::on(const char* column, const QString& op, const QString& name, const QVariant& value)
{
    // Passing "%1" as the third replacement leaves a %1 placeholder in the condition, which add()
    // receives together with the parameter name and value.
    add(QStringLiteral("a.%1 %2 %3").arg(side_.column(column), op, QStringLiteral("%1")), name, value);
}

LedgerFilter accountRows(const AppContext& ctx, const LedgerSide& side)
{
    LedgerFilter rows(side);
    rows.on("account_cd", QStringLiteral("="), QStringLiteral("account"), ctx.state().loginAccountCd);
    return rows;
}

LedgerFilter ledgerWindowRows(const AppContext& ctx, const LedgerSide& side)
{
    LedgerFilter rows = accountRows(ctx, side);
    // The window is bounded by create_date, the entry time, over the period configured under the
    // side's display key. The money date plays no part here.
    const auto [first, last] = displayPeriod(ctx, side.displayPeriodKey);
    rows.dates(QStringLiteral("a.create_date"), first, last, QStringLiteral("entered"));
    return rows;
}

LedgerFilter moneyDateRows(const AppContext& ctx, const LedgerSide& side, const QDate& first, const QDate& last,
                           bool everyAccount)
{
    // With everyAccount the filter starts empty, so the money-date range is its only condition.
    LedgerFilter rows = everyAccount ? LedgerFilter(side) : accountRows(ctx, side);
    rows.dates(moneyDate(side), first, last, QStringLiteral("date"));
    return rows;
}

QString ledgerListSelect(const LedgerSide& side, bool weekdayLast)
{
    return ledgerColumns(side, weekdayLast) + ledgerJoins(side);
}

SqlStatement ledgerListStatement(const LedgerFilter& rows, bool weekdayLast, bool ordered)
{
    const LedgerSide& side = rows.side();
    const QString select = ledgerListSelect(side, weekdayLast);
    // Unordered, the SeekKey lists no seek columns and is flagged false. Only the number column is
    // kept, and the caller may append its own order.
    if (!ordered)
        return {select + rows.where(), rows.params(), SeekKey{{}, false, {}, {}, side.column("no")}};
    // The number column comes last, so no two rows tie on the descending triple and each row has
    // exactly one place in the order.
    const QString order =
        QStringLiteral(" order by %1 desc, a.create_date desc, a.%2 desc").arg(moneyDate(side), side.column("no"));
    // The seek first: SQLite takes the first bound it finds on the date for
    // the index range, and this one is the narrower.
    const QString seek = QStringLiteral("(%1, a.create_date, a.%2) < (:%3, :%4, :%5)")
                             .arg(moneyDate(side), side.column("no"), Query::seekParam(0), Query::seekParam(1),
                                  Query::seekParam(2));
    // The filter names only the book's own columns: the keys need no join.
    const QString keys = QStringLiteral("select %1, a.create_date, a.%2 from %3 a")
                             .arg(moneyDate(side), side.column("no"), side.table);
    // The statement carries three texts: the plain list, the list with the seek condition added to
    // the filter, and a key-only select of the three order columns from the bare table under the
    // same filter and order.
    return {select + rows.where() + order, rows.params(),
            SeekKey{{side.column("date"), QStringLiteral("create_date"), side.column("no")}, true,
                    select + rows.where(seek) + order, keys + rows.where() + order, side.column("no")}};
}

SqlStatement ledgerTotalsStatement(const LedgerFilter& rows)
{
    const LedgerSide& side = rows.side();
    // The joins of the list are on unique codes: they cannot change the count or the sum.
    return {QStringLiteral("select count(1) as cnt, sum(a.%1) as sum_amt from %2 a")
                    .arg(side.column("amt"), side.table)
                + rows.where(),
            rows.params()};
}

SqlStatement ledgerDisplayStatement(const AppContext& ctx, const LedgerSide& side, bool ordered)
{
    return ledgerListStatement(ledgerWindowRows(ctx, side), side.displayWeekdayLast, ordered);
}

SqlStatement monthTotalsStatement(const AppContext& ctx, const LedgerSide& side)
{
    const QDate today = ctx.clock().today();
    // For example, on day 12 of a 30-day month the range is day 1 through day 30, addMonths(1)
    // followed by addDays(-1). :days is 12, and "* 1.0" makes SQLite divide as a real number
    // rather than an integer. The entry-date window still applies as well.
    const QDate thisMonth(today.year(), today.month(), 1);
    LedgerFilter rows = ledgerWindowRows(ctx, side);
    rows.dates(moneyDate(side), thisMonth, thisMonth.addMonths(1).addDays(-1), QStringLiteral("month"));
    SqlParams params = rows.params();
    params.insert(QStringLiteral("days"), today.day());
    return {QStringLiteral("select sum(a.%1) as sum_amt, sum(a.%1) * 1.0 / :days as avg_amt from %2 a")
                    .arg(side.column("amt"), side.table)
                + rows.where(),
            params};
}

SqlStatement dayTotalsStatement(const AppContext& ctx, const LedgerSide& side)
{
    const QDate today = ctx.clock().today();
    LedgerFilter rows = ledgerWindowRows(ctx, side);
    // Both bounds are today, so only rows with today's money date are counted.
    rows.dates(moneyDate(side), today, today, QStringLiteral("day"));
    return {QStringLiteral("select sum(a.%1) as sum_amt, count(1) as cnt from %2 a").arg(side.column("amt"), side.table)
                + rows.where(),
            rows.params()};
}

} // namespace velkin
