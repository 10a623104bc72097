#pragma once

namespace velkin {

class WindowRegistry;

// The savings windows under their commands.
void registerSavingsWindows(WindowRegistry& registry);

} // namespace velkin
