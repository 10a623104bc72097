#pragma once

namespace velkin {

class WindowRegistry;

// The diary and the life toolbox under their commands.
void registerToolWindows(WindowRegistry& registry);

} // namespace velkin
