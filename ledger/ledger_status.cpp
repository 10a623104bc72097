#include "ledger/ledger_status.h"

#include "data/app_context.h"
#include "data/module_sql.h"
#include "data/money.h"
#include "data/prompter.h"

#include <optional>
#include <utility>

namespace velkin {

namespace {

// The first two values of the statement's first row.
std::optional<std::pair<QVariant, QVariant>> firstRow(AppContext& ctx, const QString& sql, const SqlParams& params = {})
{
    try {
        Statement st(ctx.db(), sql);
        st.bind(params);
        if (!st.step())
            return std::pair<QVariant, QVariant>{};
        return std::pair{st.value(0), st.value(1)};
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return std::nullopt;
    }
}

QString amountText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("0") : QString::number(MyRound(2, value.toDouble()), 'g', 15);
}

QString countText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("0") : QString::number(value.toLongLong());
}

} // namespace

QString monthStatusText(AppContext& ctx, const LedgerSide& side)
{
    const auto row = firstRow(ctx, getSqlStr(ctx, QStringLiteral("currMon%1Total").arg(side.totalsName)));
    if (!row)
        return QString();
    return QStringLiteral("当前月总计%1：%2元,平均每天%1：%3元")
        .arg(side.statusWord, amountText(row->first), amountText(row->second));
}

QString dayStatusText(AppContext& ctx, const LedgerSide& side)
{
    const auto row = firstRow(ctx, getSqlStr(ctx, QStringLiteral("currDay%1Total").arg(side.totalsName)));
    if (!row)
        return QString();
    return QStringLiteral("当天总计%1：%2元,总计%1：%3笔")
        .arg(side.statusWord, amountText(row->first), countText(row->second));
}

QString searchStatusText(AppContext& ctx, const SqlStatement& totals)
{
    const auto row = firstRow(ctx, totals.sql, totals.params);
    if (!row)
        return QString();
    return QStringLiteral("查询共返回：%1条记录,总金额为：%2").arg(countText(row->first), amountText(row->second));
}

} // namespace velkin
