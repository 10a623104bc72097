/*
 * Registers the import windows: the statement import as a modal dialog, and the import history as
 * a child window whose spec creates it, initializes it and refreshes its list on reactivation.
 */
#include "import/registrations.h"

#include "import/import_batch_unt.h"
#include "import/import_unt.h"
#include "ui/command_ids.h"
#include "ui/shell_services.h"
#include "ui/window_registry.h"

namespace velkin {

void registerImportWindow(WindowRegistry& registry)
{
    registry.registerDialog(action::importStatement, [](ShellServices& shell) {
        // Owned by the stack: exec blocks until the dialog closes, then it is destroyed when the
        // lambda returns.
        Timport_frm dialog(shell, shell.mainWindow());
        dialog.exec();
    });

    ChildWindowSpec history;
    history.create = [](ShellServices& shell) { return new Timport_batch_frm(shell); };
    history.init = [](QWidget* window) { static_cast<Timport_batch_frm*>(window)->init(); };
    history.reactivate = [](QWidget* window) { static_cast<Timport_batch_frm*>(window)->refreshList(); };
    registry.registerChild(action::importHistory, std::move(history));
}

} // namespace velkin
