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
    return statusText(ctx, monthTotalsStatement(ctx, side), QStringLiteral("当前月总计%1：").arg(side.statusWord),
                      QStringLiteral("元,平均每天%1：").arg(side.statusWord), QStringLiteral("元"));
}

QString dayStatusText(AppContext& ctx, const LedgerSide& side)
{
    return statusText(ctx, dayTotalsStatement(ctx, side), QStringLiteral("当天总计%1：").arg(side.statusWord),
                      QStringLiteral("元,总计%1：").arg(side.statusWord), QStringLiteral("笔"));
}

QString searchStatusText(AppContext& ctx, const SqlStatement& totals)
{
    return statusText(ctx, totals, QStringLiteral("查询共返回："), QStringLiteral("条记录,总金额为："), QString());
}

QString searchStatusText(AppContext& ctx, const SqlStatement& totals, const Query& list)
{
    const QString before = QStringLiteral("查询共返回：");
    const QString between = QStringLiteral("条记录,总金额为：");
    // A large list counts itself, and its totals with it, in the background.
    if (list.isWindowed() && list.countSql() == totals.sql) {
        if (!list.isCountKnown())
            return countingText(list.estimatedCount(), before, between, QString());
        if (!list.totals().isEmpty())
            return queryCntText(list.totalsFields(), list.totals(), before, between, QString());
    }
    return searchStatusText(ctx, totals);
}

} // namespace velkin
