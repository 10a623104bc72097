/*
 * Fills the window registry by calling each subsystem's registration function once, in a fixed
 * order. Shell commands come first, then master data, ledger, savings, analysis, warning results
 * and rules, schedule commands and windows, import, tools and budget.
 */
#include "app/command_registrations.h"

#include "app/shell_commands.h"
#include "budget/registrations.h"
#include "ledger/ledger_windows.h"
#include "masterdata/registrations.h"
#include "analysis/registrations.h"
#include "import/registrations.h"
#include "savings/registrations.h"
#include "schedules/registrations.h"
#include "schedules/window_registrations.h"
#include "tools/registrations.h"
#include "warnings/registrations.h"
#include "warnings/rule_registrations.h"

namespace velkin {

void registerAllCommands(WindowRegistry& registry)
{
    registerShellCommands(registry);
    registerMasterDataWindows(registry);
    registerLedgerWindows(registry);
    registerSavingsWindows(registry);
    registerAnalysisWindows(registry);
    registerWarnResultWindows(registry);
    registerWarnRuleWindows(registry);
    registerScheduleCommands(registry);
    registerScheduleWindows(registry);
    registerImportWindow(registry);
    registerToolWindows(registry);
    registerBudgetWindows(registry);
}

} // namespace velkin
