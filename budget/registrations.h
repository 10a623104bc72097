#pragma once

namespace velkin {

class WindowRegistry;

// The budget, debt and opening-balance windows under their commands.
void registerBudgetWindows(WindowRegistry& registry);

} // namespace velkin
