#pragma once

#include "data/database.h"
#include "data/ledger_side.h"
#include "data/query.h"
#include "data/sql_filter.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>

namespace velkin {

class AppContext;

// The rows of one book (alias a) a ledger list shows.
class LedgerFilter : public SqlFilter {
public:
    explicit LedgerFilter(const LedgerSide& side) : side_(side) {}

    const LedgerSide& side() const { return side_; }
    // a.<column of the side> op value, e.g. on("account_cd", "=", …).
    void on(const char* column, const QString& op, const QString& name, const QVariant& value);

private:
    const LedgerSide& side_;
};

// The logged-in account's rows: every ledger list starts from these.
LedgerFilter accountRows(const AppContext& ctx, const LedgerSide& side);
// The ledger window's rows: the account's rows entered (by create_date) in
// the months of [DisplayCyc] <side.displayPeriodKey>.
LedgerFilter ledgerWindowRows(const AppContext& ctx, const LedgerSide& side);
// The account's rows (with `everyAccount`, every account's) whose money
// date lies in first..last.
LedgerFilter moneyDateRows(const AppContext& ctx, const LedgerSide& side, const QDate& first, const QDate& last,
                           bool everyAccount = false);

// "select <ledger list columns> from <book> a <joins>": number, entry time,
// date, two-level item name, amount, member, account, remark, item code,
// then payment way and weekday (the weekday first when `weekdayLast` is
// false). The text listing reads the first eight by position.
QString ledgerListSelect(const LedgerSide& side, bool weekdayLast = false);

// The list of the rows, newest money date first, then newest entry, then
// the number, so that each row has its own place (without `ordered` a title
// click may append its own order). Ordered, it seeks by that order.
SqlStatement ledgerListStatement(const LedgerFilter& rows, bool weekdayLast = false, bool ordered = true);

// Count and sum of the rows (cnt, sum_amt).
SqlStatement ledgerTotalsStatement(const LedgerFilter& rows);

// The ledger window's list (ledgerWindowRows).
SqlStatement ledgerDisplayStatement(const AppContext& ctx, const LedgerSide& side, bool ordered = true);
// The ledger window's status totals over the rows its list shows: those
// dated this month (sum_amt, and avg_amt per day so far), and those dated
// today (sum_amt, cnt).
SqlStatement monthTotalsStatement(const AppContext& ctx, const LedgerSide& side);
SqlStatement dayTotalsStatement(const AppContext& ctx, const LedgerSide& side);

} // namespace velkin
