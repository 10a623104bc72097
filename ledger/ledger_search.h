#pragma once

#include "data/ledger_side.h"
#include "ledger/ledger_statements.h"

#include <QDate>
#include <QString>

namespace velkin {

class AppContext;
class Prompter;

// The criteria boxes of a query window as typed.
struct CriteriaInput {
    QDate begin;
    QDate end;
    QString minText;
    QString maxText;
};

// The outcome of checking them: on success the amounts rounded to the fen
// (a maximum of 0 sets no upper limit), otherwise the box to focus.
struct CriteriaCheck {
    enum class Focus { None, Begin, Min, Max };
    bool ok = false;
    Focus focus = Focus::None;
    double minAmount = 0;
    double maxAmount = 0;
};

// A period that ends before it begins, amounts that are no numbers or
// below 0, and a maximum below the minimum are refused with their messages
// (title "系统提示"). Amounts are taken to the fen: a maximum below one fen
// is 0, no limit, whatever the minimum.
CriteriaCheck checkCriteria(Prompter& prompter, const CriteriaInput& input);

// Both statements of a search: the list and its count and sum.
struct LedgerSearch {
    SqlStatement list;
    SqlStatement totals;
};

// Builds the search and records the uses of the codes it filters by under
// the query module: the expenditure window each time it builds a
// statement, the income window the item and member once per search and
// the form of payment per statement. The root item records nothing.
LedgerSearch buildSearch(AppContext& ctx, const LedgerSide& side, const LedgerCriteria& criteria);

} // namespace velkin
