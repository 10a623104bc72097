/*
 * Registers the warning list as an MDI child window and adds a separate command that opens that
 * list and starts its wizard. Creation builds the window. First init and every reactivation refill
 * the list. After opening, the enclosing subwindow is maximised.
 */
#include "warnings/rule_registrations.h"

#include "ui/command_ids.h"
#include "ui/shell_services.h"
#include "ui/window_registry.h"
#include "warnings/warn_unt.h"

#include <QMdiSubWindow>

namespace velkin {

void registerWarnRuleWindows(WindowRegistry& registry)
{
    ChildWindowSpec list;
    list.create = [](ShellServices& shell) { return new Twarn_frm(shell); };
    list.init = [](QWidget* window) { static_cast<Twarn_frm*>(window)->fill(); };
    list.reactivate = [](QWidget* window) { static_cast<Twarn_frm*>(window)->fill(); };
    list.afterOpen = [](QWidget* window) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->showMaximized();
    };
    registry.registerChild(action::warn, std::move(list));

    // The wizard starts only when the opened widget really is a Twarn_frm. For any other result,
    // the command does nothing.
    registry.registerAction(action::warnWizard, [](ShellServices& shell) {
        if (auto* window = qobject_cast<Twarn_frm*>(shell.openChild(action::warn, true)))
            window->startWizard();
    });
}

} // namespace velkin
