/*
 * Builds the ledger status lines. Each line runs one statement and places its two figures between
 * three fixed text pieces through setQueryCnt. The overload that takes the list Query goes through
 * statusLine instead.
 */
#include "ledger/ledger_status.h"

#include "data/list_status.h"

namespace velkin {

namespace {

QString statusText(AppContext& ctx, const SqlStatement& statement, const QString& before, const QString& between,
                   const QString& after)
{
    return setQueryCnt(ctx, statement.sql, before, between, after, statement.params);
}

} // namespace

QString monthStatusText(AppContext& ctx, const LedgerSide& side)
{
    // The pieces surround the month's sum and its daily average; statusWord fills in the book's
    // word.
    return statusText(ctx, monthTotalsStatement(ctx, side), QStringLiteral("当前月总计%1：").arg(side.statusWord),
                      QStringLiteral("元,平均每天%1：").arg(side.statusWord), QStringLiteral("元"));
}

QString dayStatusText(AppContext& ctx, const LedgerSide& side)
{
    // Here the second figure is the count of today's rows, which is why the line ends in "笔".
    return statusText(ctx, dayTotalsStatement(ctx, side), QStringLiteral("当天总计%1：").arg(side.statusWord),
                      QStringLiteral("元,总计%1：").arg(side.statusWord), QStringLiteral("笔"));
}

QString searchStatusText(AppContext& ctx, const SqlStatement& totals)
{
    return statusText(ctx, totals, QStringLiteral("查询共返回："), QStringLiteral("条记录,总金额为："), QString());
}

QString searchStatusText(AppContext& ctx, const SqlStatement& totals, const Query& list)
{
    // This overload passes the same three pieces as the one above.
    return statusLine(ctx, totals, list, {QStringLiteral("查询共返回："), QStringLiteral("条记录,总金额为："), QString()});
}

} // namespace velkin
