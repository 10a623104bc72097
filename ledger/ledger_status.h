#pragma once

#include "data/ledger_lists.h"
#include "data/ledger_side.h"

#include <QString>

namespace velkin {

class AppContext;

// The ledger window's status line over the rows its list shows (the
// logged-in account's, entered in the display months), amounts to two
// decimals, an empty sum read as 0.00. "" after a reported database failure.
// "当前月总计消费：" sum "元,平均每天消费：" average "元" (rows dated this month).
QString monthStatusText(AppContext& ctx, const LedgerSide& side);
// "当天总计消费：" sum "元,总计消费：" count "笔" (rows dated today).
QString dayStatusText(AppContext& ctx, const LedgerSide& side);

// A query window's status: "查询共返回：" count "条记录,总金额为：" sum, from
// a statement giving cnt and sum_amt.
QString searchStatusText(AppContext& ctx, const SqlStatement& totals);
// The same for the list it counts: "约" an estimate while a large list is
// being counted, then the totals counted with it.
QString searchStatusText(AppContext& ctx, const SqlStatement& totals, const Query& list);

} // namespace velkin
