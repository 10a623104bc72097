#pragma once

namespace velkin {

class WindowRegistry;

// Registers the commands the application shell itself provides: account
// management, welcome window, about box, help, web pages, launchers and
// games.
void registerShellCommands(WindowRegistry& registry);

} // namespace velkin
