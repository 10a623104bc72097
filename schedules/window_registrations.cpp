/*
 * Registers the schedule list window and the wizard action with the window registry. The list is
 * created, filled by init and shown maximized in its MDI frame. The wizard action opens that same
 * list, fills it, then starts the wizard on it.
 */
#include "schedules/window_registrations.h"

#include "schedules/autoer_unt.h"
#include "ui/command_ids.h"
#include "ui/shell_services.h"
#include "ui/window_registry.h"

#include <QMdiSubWindow>

namespace velkin {

void registerScheduleWindows(WindowRegistry& registry)
{
    ChildWindowSpec list;
    list.create = [](ShellServices& shell) { return new Tautoer_frm(shell); };
    list.init = [](QWidget* window) { static_cast<Tautoer_frm*>(window)->init(); };
    list.afterOpen = [](QWidget* window) {
        // Only a window hosted in a QMdiSubWindow gets maximized.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->showMaximized();
    };
    registry.registerChild(action::autoer, std::move(list));

    registry.registerAction(action::autoerWizard, [](ShellServices& shell) {
        // The welcome window opens the list without filling it.
        if (auto* window = qobject_cast<Tautoer_frm*>(shell.openChild(action::autoer, false))) {
            window->init();
            window->startWizard();
        }
    });
}

} // namespace velkin
