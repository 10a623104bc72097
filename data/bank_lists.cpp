/*
 * Builds the SQL behind the bank-movement lists. It turns criteria into a bound filter on t_bank,
 * and wraps that filter in the list statement, its seek and key variants and the count-and-sums
 * statement. It also sets how those lists are paged and counted, and reads the default period from
 * the display settings. The status line and text listing are described by label and column
 * position in the list.
 */
#include "data/bank_lists.h"

#include "data/app_context.h"
#include "data/list_status.h"

#include <tuple>

namespace velkin {

namespace {

// Left joins keep a movement whose bank, member or item code has no match; its names are then
// null. The column positions are what bankMemoLayout refers to.
const QString kSelect = QStringLiteral(
    "select a.bank_no, a.operate_date, a.create_date, b.bank_name, b.card_no, c.member_name,"
    " d.item_name as operate_type_name, a.amt, e.member_name as obj_name, a.remark,"
    " a.bank_cd, a.operate_type_cd, a.obj_cd"
    " from t_bank a"
    " left join t_sys_bank b on a.bank_cd = b.bank_cd"
    " left join t_sys_family c on b.member_cd = c.member_cd"
    " left join t_sys_item d on a.operate_type_cd = d.item_cd"
    " left join t_sys_family e on a.obj_cd = e.member_cd");

// bank_no comes last to break ties between movements with the same dates, giving each row its own
// place for seeking.
const QString kOrder = QStringLiteral(" order by a.operate_date desc, a.create_date desc, a.bank_no desc");

// Gives "a.operate_type_cd in ('CZ_01', 'CZ_03')" for the two deposit types; the codes are written
// into the SQL, not bound.
QString depositCondition()
{
    return QStringLiteral("a.operate_type_cd in ('%1')").arg(kDepositTypes.join(QStringLiteral("', '")));
}

BankCriteria periodCriteria(const AppContext& ctx, const QString& key)
{
    BankCriteria criteria;
    // displayPeriod gives the begin and end for the settings key, unpacked into the criteria's two
    // dates.
    std::tie(criteria.begin, criteria.end) = displayPeriod(ctx, key);
    return criteria;
}

} // namespace

SqlFilter bankRows(const AppContext& ctx, const BankCriteria& criteria)
{
    SqlFilter rows;
    // Unless every account is asked for, rows are limited to the logged-in account, bound under
    // the name "account".
    if (!criteria.everyAccount)
        rows.add(QStringLiteral("a.account_cd = %1"), QStringLiteral("account"), ctx.state().loginAccountCd);
    rows.dates(QStringLiteral("a.operate_date"), criteria.begin, criteria.end, QStringLiteral("date"));
    // Only a positive amount sets a limit; 0 or a negative value means none.
    if (criteria.minAmount > 0)
        rows.add(QStringLiteral("a.amt >= %1"), QStringLiteral("min_amt"), criteria.minAmount);
    if (criteria.maxAmount > 0)
        rows.add(QStringLiteral("a.amt <= %1"), QStringLiteral("max_amt"), criteria.maxAmount);
    if (!criteria.bankCd.isEmpty())
        rows.add(QStringLiteral("a.bank_cd = %1"), QStringLiteral("bank"), criteria.bankCd);
    if (!criteria.operateTypeCd.isEmpty())
        rows.add(QStringLiteral("a.operate_type_cd = %1"), QStringLiteral("operation"), criteria.operateTypeCd);
    if (!criteria.memberCd.isEmpty())
        rows.add(QStringLiteral("a.obj_cd = %1"), QStringLiteral("member"), criteria.memberCd);
    // The remark keyword is matched anywhere in the remark through the filter's contains.
    if (!criteria.remark.isEmpty())
        rows.contains(QStringLiteral("a.remark"), criteria.remark, QStringLiteral("remark"));
    return rows;
}

SqlStatement bankListStatement(const SqlFilter& rows)
{
    // The seek first: SQLite takes the first bound it finds on the date for
    // the index range, and this one is the narrower.
    const QString seek = QStringLiteral("(a.operate_date, a.create_date, a.bank_no) < (:%1, :%2, :%3)")
                             .arg(Query::seekParam(0), Query::seekParam(1), Query::seekParam(2));
    // The filter names only t_bank's own columns: the keys need no join.
    const QString keys = QStringLiteral("select a.operate_date, a.create_date, a.bank_no from t_bank a");
    // The plain list, its parameters, and the seek key. The seek key holds the three order
    // columns, the list restricted to rows below the last key seen (the order is descending), the
    // join-free key query, and the column bank_no.
    return {kSelect + rows.where() + kOrder, rows.params(),
            SeekKey{{QStringLiteral("operate_date"), QStringLiteral("create_date"), QStringLiteral("bank_no")}, true,
                    kSelect + rows.where(seek) + kOrder, keys + rows.where() + kOrder, QStringLiteral("bank_no")}};
}

// Each row's amount falls into in_amt when its type is a deposit, otherwise into out_amt. A CZ_01
// row of 100 and another of 30 give cnt 2, in_amt 100, out_amt 30.
SqlStatement bankTotalsStatement(const SqlFilter& rows)
{
    // The joins of the list are on unique codes: they cannot change the count or the sums.
    return {QStringLiteral("select count(1) as cnt, sum(iif(%1, a.amt, 0)) as in_amt,"
                           " sum(iif(%1, 0, a.amt)) as out_amt from t_bank a")
                    .arg(depositCondition())
                + rows.where(),
            rows.params()};
}

Query::Windowing bankListWindowing()
{
    // Starts from the general list settings and overrides only the four values below.
    Query::Windowing w = Query::listWindowing();
    w.wholeLimit = 250;
    w.pageSize = 250;
    w.cachedPages = 8;
    // The count and sums run on the window's own connection, not through BackgroundCount.
    w.countInBackground = false;
    return w;
}

BankCriteria bankDisplayCriteria(const AppContext& ctx)
{
    return periodCriteria(ctx, QStringLiteral("bank"));
}

BankCriteria bankQueryCriteria(const AppContext& ctx)
{
    // The settings key is used exactly as spelt, and must match the entry in the settings file.
    return periodCriteria(ctx, QStringLiteral("bankQuuery"));
}

QString bankStatusText(AppContext& ctx, const SqlStatement& totals, const Query& list)
{
    // The four labels are placed around the count, in_amt and out_amt, in that order.
    return statusLine(ctx, totals, list,
                      {QStringLiteral("查询共返回："), QStringLiteral("笔操作,其中收入:"), QStringLiteral("元,支出:"),
                       QStringLiteral("元")});
}

MemoLayout bankMemoLayout()
{
    // Each entry pairs a label with a column of the list statement, so the listing order (number,
    // save time, operation date, ...) differs from the column order. Only the amount entry carries
    // the extra true.
    return MemoLayout{QStringLiteral("存蓄"), 1,
                      {
                          {QStringLiteral("存蓄编号："), 0},
                          {QStringLiteral("录入时间："), 2},
                          {QStringLiteral("操作日期："), 1},
                          {QStringLiteral("银行名称："), 3},
                          {QStringLiteral("卡号码："), 4},
                          {QStringLiteral("持卡人："), 5},
                          {QStringLiteral("操作类型："), 6},
                          {QStringLiteral("存蓄金额："), 7, true},
                          {QStringLiteral("财务对象："), 8},
                          {QStringLiteral("存蓄备注："), 9},
                      }};
}

} // namespace velkin
