/*
 * Builds SQL that sets income against payout: monthly from t_month_total, daily from the t_income
 * and t_payout entries, and per bank from t_bank. Detail rows have total_row 0. Totals rows have
 * total_row 1 or 2 and are added by a union all unless detailOnly. A final order by total_row
 * places them last. Date ranges are half-open: :before is bound to the day after last.
 */
#include "analysis/balance_statements.h"

#include "data/bank_lists.h"

namespace velkin {

namespace {

// Totals come after detail rows, and rows with the same total_row sort by the first column.
const QString kOrder = QStringLiteral(" order by total_row, 1");

// Sums of both books per key (a day, from the date) in [from, before).
QString bookSums(const QString& table, const QString& prefix, int length)
{
    // A length of 10 keeps the day part of each date, so amounts are summed per day.
    return QStringLiteral("select substr(%2_date, 1, %3) as k, sum(%2_amt) as amt from %1"
                          " where %2_date >= :from and %2_date < :before group by 1")
        .arg(table, prefix)
        .arg(length);
}

// One row over both books: within [from, before) or, unless `inPeriod`, all time.
QString totalsRow(const QString& label, bool inPeriod, int totalRow)
{
    // Without inPeriod there is no where clause, so the whole table is summed.
    const auto dates = [inPeriod](const char* prefix) {
        return inPeriod ? QStringLiteral(" where %1_date >= :from and %1_date < :before").arg(QLatin1String(prefix))
                        : QString();
    };
    // The label is pasted in as a literal. The columns need no aliases because a union takes its
    // column names from its first select.
    return QStringLiteral("select '%1', ifnull(i.amt, 0), ifnull(p.amt, 0), ifnull(i.amt, 0) - ifnull(p.amt, 0), %4"
                          " from (select sum(income_amt) as amt from t_income%2) i,"
                          " (select sum(payout_amt) as amt from t_payout%3) p")
        .arg(label, dates("income"), dates("payout"))
        .arg(totalRow);
}

// keys must be a subquery aliased x with a column named key. The left joins keep keys without
// entries, showing 0.
QString detailRows(const QString& label, const QString& keys, int length)
{
    return QStringLiteral("select %1, ifnull(i.amt, 0) as sum_income_amt, ifnull(p.amt, 0) as sum_payout_amt,"
                          " ifnull(i.amt, 0) - ifnull(p.amt, 0) as balance_amt, 0 as total_row"
                          " from %2 left join (%3) i on i.k = x.key left join (%4) p on p.k = x.key")
        .arg(label, keys, bookSums(QStringLiteral("t_income"), QStringLiteral("income"), length),
             bookSums(QStringLiteral("t_payout"), QStringLiteral("payout"), length));
}

// A book's month totals in yuan, per month (`perMonth`) or in one, over
// year_month >= :first_month and <= :last_month unless `allTime`.
QString monthSums(const char* book, bool perMonth, bool allTime)
{
    // Amounts are stored in fen, so dividing by 100.0 gives yuan. The book name is pasted in as a
    // literal, not bound.
    return QStringLiteral("select %1 sum(amt_fen) / 100.0 as amt from t_month_total where book = '%2'%3%4")
        .arg(perMonth ? QStringLiteral("year_month as k,") : QString(), QLatin1String(book),
             allTime ? QString() : QStringLiteral(" and year_month >= :first_month and year_month <= :last_month"),
             perMonth ? QStringLiteral(" group by year_month") : QString());
}

// With allTime, neither subquery uses :first_month or :last_month.
QString monthSumsTotal(const QString& label, bool allTime, int totalRow)
{
    return QStringLiteral("select '%1', ifnull(i.amt, 0), ifnull(p.amt, 0), ifnull(i.amt, 0) - ifnull(p.amt, 0), %2"
                          " from (%3) i, (%4) p")
        .arg(label)
        .arg(totalRow)
        .arg(monthSums("income", false, allTime), monthSums("payout", false, allTime));
}

} // namespace

// The bound range is month 01 to month 12 of year. Rows come from t_sys_months, so every month of
// that range that the table holds appears, with 0 where a book has no totals.
SqlStatement monthlyBalanceStatement(int year, bool detailOnly)
{
    // From the month totals: a year of a million-row book without reading it.
    QString sql = QStringLiteral(
                      "select * from (select x.year_month, ifnull(i.amt, 0) as sum_income_amt,"
                      " ifnull(p.amt, 0) as sum_payout_amt, ifnull(i.amt, 0) - ifnull(p.amt, 0) as balance_amt,"
                      " 0 as total_row"
                      " from (select year_month from t_sys_months"
                      " where year_month >= :first_month and year_month <= :last_month) x"
                      " left join (%1) i on i.k = x.year_month left join (%2) p on p.k = x.year_month")
                      .arg(monthSums("income", true, false), monthSums("payout", true, false));
    // total_row 1 and 2 sort the year total before the all-time total.
    if (!detailOnly)
        sql += QStringLiteral(" union all ") + monthSumsTotal(QStringLiteral("年度合计"), false, 1)
               + QStringLiteral(" union all ") + monthSumsTotal(QStringLiteral("总合计"), true, 2);
    sql += QStringLiteral(")") + kOrder;
    return {sql,
            {{QStringLiteral("first_month"), QDate(year, 1, 1).toString(QStringLiteral("yyyy-MM"))},
             {QStringLiteral("last_month"), QDate(year, 12, 1).toString(QStringLiteral("yyyy-MM"))}},
            {}};
}

SqlStatement dailyBalanceStatement(const QDate& first, const QDate& last)
{
    // The range is inclusive on both ends of the day list, while entry sums use the half-open
    // :from/:before range.
    const QString days = QStringLiteral("(select day1 as key from t_sys_days where day1 >= :first_day and day1 <= :last_day) x");
    const QString sql = QStringLiteral("select * from (") + detailRows(QStringLiteral("x.key as day1"), days, 10)
                        + QStringLiteral(" union all ") + totalsRow(QStringLiteral("合计"), true, 1)
                        + QStringLiteral(") order by total_row, day1 desc");
    return {sql,
            {{QStringLiteral("from"), first},
             {QStringLiteral("before"), last.addDays(1)},
             {QStringLiteral("first_day"), first},
             {QStringLiteral("last_day"), last}},
            {}};
}

SqlStatement bankAnalysisStatement(const QString& bankCd, const QString& bankName, const QDate& first,
                                   const QDate& last, bool detailOnly)
{
    // Withdrawals count negative; any other operation, even one unknown,
    // counts positive in the net saving but in neither column.
    const QString deposit = QStringLiteral("b.operate_type_cd in ('%1')").arg(kDepositTypes.join(QStringLiteral("', '")));
    const QString withdrawal = QStringLiteral("b.operate_type_cd in ('CZ_02', 'CZ_04')");
    // For example, a deposit of 500, a withdrawal of 200 and an unknown operation of 50 give
    // in_amt 500, out_amt 200 and current_amt 350.
    const QString sums = QStringLiteral("ifnull(sum(iif(%2, b.amt, 0)), 0) as out_amt, ifnull(sum(iif(%1, b.amt, 0)), 0) as in_amt,"
                                        " ifnull(sum(iif(%2, -b.amt, b.amt)), 0) as current_amt")
                             .arg(deposit, withdrawal);
    // Movements are limited to the bank and to the half-open range [from, before).
    const QString movements = QStringLiteral("select * from t_bank where bank_cd = :bank"
                                             " and operate_date >= :from and operate_date < :before");
    // Months come from t_sys_months and are matched on the first seven characters of operate_date,
    // so a month with no movements yields a row of zeros.
    QString sql = QStringLiteral("select * from (select m.year_month, :bank_name as bank_name, %1, 0 as total_row"
                                 " from t_sys_months m left join (%2) b on substr(b.operate_date, 1, 7) = m.year_month"
                                 " where m.year_month >= :first_month and m.year_month <= :last_month"
                                 " group by m.year_month")
                      .arg(sums, movements);
    if (!detailOnly)
        sql += QStringLiteral(" union all select '合计', :bank_name, %1, 1 from (%2) b").arg(sums, movements);
    sql += QStringLiteral(")") + kOrder;
    // The month bounds are the months of first and last, so a range starting mid-month still lists
    // that whole month's row.
    return {sql,
            {{QStringLiteral("bank"), bankCd},
             {QStringLiteral("bank_name"), bankName},
             {QStringLiteral("from"), first},
             {QStringLiteral("before"), last.addDays(1)},
             {QStringLiteral("first_month"), first.toString(QStringLiteral("yyyy-MM"))},
             {QStringLiteral("last_month"), last.toString(QStringLiteral("yyyy-MM"))}},
            {}};
}

} // namespace velkin
