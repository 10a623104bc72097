#pragma once

#include "data/database.h"
#include "data/ledger_lists.h"
#include "data/ledger_side.h"

#include <QDate>
#include <QString>

namespace velkin {

class AppContext;

// What a search of one book is narrowed to. Every value is bound, never
// spliced into the text.
struct LedgerCriteria {
    QDate begin; // money dates begin..end, both included
    QDate end;
    double minAmount = 0; // 0: no lower limit
    double maxAmount = 0; // 0: no upper limit
    QString itemCd;       // the item with its descendants; empty or the root: every item
    QString memberCd;     // empty: every member
    QString wayCd;        // empty: every form of payment
    QString remark;       // keyword found anywhere in the remark, taken literally
    bool everyAccount = false; // every account's rows, not only the logged-in account's
};

// The query window's statements over the logged-in account's rows: kind "1"
// the list (the columns of the ledger lists, newest money date first),
// any other kind the count and sum (cnt, sum_amt).
SqlStatement connectSqlStr(const AppContext& ctx, const LedgerSide& side, const QString& kind,
                           const LedgerCriteria& criteria);

// The query window's first list before any search: the months of
// [DisplayCyc] <side.queryPeriodKey> (1 when absent) up to the end of this
// month, by money date.
LedgerCriteria initialQueryCriteria(const AppContext& ctx, const LedgerSide& side);

} // namespace velkin
