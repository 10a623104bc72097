#pragma once

namespace velkin {

class WindowRegistry;

// The posting runs at login ('JH_01') and at exit (the backup, 'JH_02').
void registerScheduleCommands(WindowRegistry& registry);

} // namespace velkin
