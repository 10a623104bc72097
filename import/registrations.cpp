#include "import/registrations.h"

#include "import/import_unt.h"
#include "ui/command_ids.h"
#include "ui/shell_services.h"
#include "ui/window_registry.h"

namespace velkin {

void registerImportWindow(WindowRegistry& registry)
{
    registry.registerDialog(action::importStatement, [](ShellServices& shell) {
        Timport_frm dialog(shell, shell.mainWindow());
        dialog.exec();
    });
}

} // namespace velkin
