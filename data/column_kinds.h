#pragma once

#include <QString>
#include <QVariant>

namespace velkin {

// What a list column holds, which decides how it is shown and exported.
enum class ColumnKind {
    Text,   // as it reads, left-aligned
    Number, // counts and other plain numbers: right-aligned, as they are
    Money,  // yuan: two decimals, right-aligned
};

// The kind of a column of the book's lists by its field name (case
// ignored): the amounts of the ledgers, banks, budgets and debts, the
// item's maximum and the statements' sums are money; counts and weights
// are numbers; anything else is text.
ColumnKind columnKind(const QString& fieldName);

// An amount as every list shows it: rounded to the fen, two decimals.
QString moneyText(double amount);

// A cell's text: money with two decimals, anything else as valueText. A
// null is "", and a money value that is no number reads as it is.
QString cellText(ColumnKind kind, const QVariant& value);

} // namespace velkin
