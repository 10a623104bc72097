#pragma once

#include "data/ledger_lists.h"
#include "data/sql_filter.h"
#include "data/ledger_side.h"

#include <QDate>
#include <QString>

namespace velkin {

class AppContext;

// Along what one book is totalled.
enum class AnalysisDimension {
    Month,    // mo, sum_amt, avg_amt: every month of the range, also empty ones
    Item,     // item_name, sum_amt: items with entries, equal names together
    Member,   // item_name (the member, "其他" when unnamed), sum_amt
    Combined, // year_month, item_name, member_name, sum_amt: months with entries
};

// What an analysis is narrowed to: whole months.
struct AnalysisCriteria {
    QDate first;      // first day of the begin month
    QDate last;       // last day of the end month
    QString itemCd;   // with its descendants; empty or the book's root: every item
    QString memberCd; // empty: every member
};

// The whole months begin..end (years and months as the band shows them).
AnalysisCriteria monthRange(int beginYear, int beginMonth, int endYear, int endMonth);

// The logged-in account's month totals of the book (t_month_total, alias a)
// in the months of the range, narrowed by item (with its descendants) and
// member: the same figures as its rows, read from a few thousand totals
// rather than every entry. Every value is bound.
SqlFilter monthTotalRows(const AppContext& ctx, const LedgerSide& side, const AnalysisCriteria& criteria);

// The rows of an analysis without its totals, in their order: months in
// month order, items and members by amount (largest first), combined rows
// by month, item and member. The chart's points.
SqlStatement analysisDetailStatement(const AppContext& ctx, const LedgerSide& side, AnalysisDimension dimension,
                                     const AnalysisCriteria& criteria);

// The grid's rows: the detail rows, then one totals row labelled "合计"
// ("全部" in the combined item and member columns) over the same rows, so
// that it is their sum. A column total_row (0, 1) keeps the totals last.
// Daily averages divide by the days of each month and, on the totals row,
// by the days of the whole range.
SqlStatement analysisGridStatement(const AppContext& ctx, const LedgerSide& side, AnalysisDimension dimension,
                                   const AnalysisCriteria& criteria);

} // namespace velkin
