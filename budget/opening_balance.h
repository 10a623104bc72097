#pragma once

#include <optional>

namespace velkin {

class AppContext;

// The money a ledger account had before it kept books: one income entry of
// that account on the reserved, disabled item 'SR_CS' ("初始金额"), dated
// 2008-11-01, so that every balance of income less expenditure includes it.

// The logged-in account's opening balance; 0 when it has none, nullopt
// after a reported database failure.
std::optional<double> openingBalance(AppContext& ctx);

// Sets the logged-in account's opening balance (any sign): the reserved item
// when missing and the account's one entry, updated or inserted, in one
// transaction. False after a reported failure, nothing written.
bool saveOpeningBalance(AppContext& ctx, double amount);

} // namespace velkin
