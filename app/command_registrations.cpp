#include "app/command_registrations.h"

#include "app/shell_commands.h"

namespace velkin {

void registerAllCommands(WindowRegistry& registry)
{
    registerShellCommands(registry);
}

} // namespace velkin
