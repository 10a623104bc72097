#pragma once

namespace velkin {

class WindowRegistry;

// The schedule list (automatic bookkeeping) and its task-plan wizard.
void registerScheduleWindows(WindowRegistry& registry);

} // namespace velkin
