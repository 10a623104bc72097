/*
 * Classifies list columns by field name as money, number or text, and formats cell values to
 * match. The name table is built once, on first use, and shared by every lookup. Money cells are
 * rounded to two places, and an amount that rounds to zero loses its sign.
 */
#include "data/column_kinds.h"

#include "data/ledger_side.h"
#include "data/money.h"
#include "data/value_text.h"

#include <QHash>

namespace velkin {

namespace {

// The lambda runs once, on the first call. Lookups lower the field name first, so the literal keys
// are written in lowercase. Each ledger side's own amount column name is added as money alongside
// the shared list.
const QHash<QString, ColumnKind>& kinds()
{
    static const QHash<QString, ColumnKind> table = [] {
        QHash<QString, ColumnKind> t;
        for (const LedgerSide* side : {&LedgerSide::payout(), &LedgerSide::income()})
            t.insert(side->column("amt"), ColumnKind::Money);
        for (const char* money : {"amt", "sum_amt", "avg_amt", "max_value", "account_amt2", "budget_amt",
                                  "curr_amt", "over_amt", "debt_amt", "main_debt_amt", "second_debt_amt",
                                  "in_amt", "out_amt", "current_amt", "sum_income_amt", "sum_payout_amt",
                                  "balance_amt"})
            t.insert(QLatin1String(money), ColumnKind::Money);
        for (const char* number : {"cnt", "hit_cnt", "sort_height", "payout_cnt", "income_cnt"})
            t.insert(QLatin1String(number), ColumnKind::Number);
        return t;
    }();
    return table;
}

} // namespace

// Any name not in the table is Text.
ColumnKind columnKind(const QString& fieldName)
{
    return kinds().value(fieldName.toLower(), ColumnKind::Text);
}

// The rounding is done by MyRound, to two places, before the zero test. The comparison is also
// true for -0.0, and that is how the sign is dropped.
QString moneyText(double amount)
{
    const double rounded = MyRound(2, amount);
    // No "-0.00" for a tiny negative amount.
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

// Money goes through moneyText only when the value converts to a double. Null and non-numeric
// values, and values of every other kind, fall through to valueText.
QString cellText(ColumnKind kind, const QVariant& value)
{
    if (kind == ColumnKind::Money && !value.isNull()) {
        bool ok = false;
        const double amount = value.toDouble(&ok);
        if (ok)
            return moneyText(amount);
    }
    return valueText(value);
}

} // namespace velkin
