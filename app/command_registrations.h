#pragma once

namespace velkin {

class WindowRegistry;

// Everything the main window's commands can open: each subsystem adds its
// registration call here.
void registerAllCommands(WindowRegistry& registry);

} // namespace velkin
