#pragma once

namespace velkin {

class WindowRegistry;

// The warning list window ("家庭财务预警", opened maximised) and the
// command that starts the setting wizard on it.
void registerWarnRuleWindows(WindowRegistry& registry);

} // namespace velkin
