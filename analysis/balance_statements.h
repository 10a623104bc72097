#pragma once

#include "data/sql_filter.h"

#include <QDate>
#include <QString>

namespace velkin {

// Income against expenditure over every ledger account (the opening
// balance is an income row and so counts). Columns: a label, sum_income_amt,
// sum_payout_amt, balance_amt, and total_row keeping totals last.

// Every month of `year` (year_month), then "年度合计" over the year and
// "总合计" over all time. `detailOnly`: the month rows alone (the chart).
SqlStatement monthlyBalanceStatement(int year, bool detailOnly = false);

// Every day of first..last (day1), newest first, then "合计" over them.
SqlStatement dailyBalanceStatement(const QDate& first, const QDate& last);

// One bank account's movements (of every ledger account) per month of
// first..last: year_month, bank_name, out_amt, in_amt and current_amt (in
// less out), then "合计". `detailOnly`: the month rows alone (the chart).
SqlStatement bankAnalysisStatement(const QString& bankCd, const QString& bankName, const QDate& first,
                                   const QDate& last, bool detailOnly = false);

} // namespace velkin
