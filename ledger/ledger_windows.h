#pragma once

namespace velkin {

class WindowRegistry;

// The ledger windows ("财务支出", "财务收入") and the query windows
// ("财务支出查询", "财务收入查询") under their commands.
void registerLedgerWindows(WindowRegistry& registry);

} // namespace velkin
