#include "warnings/registrations.h"

#include "ui/command_ids.h"
#include "ui/window_registry.h"
#include "warnings/warn_result_unt.h"

#include <QMdiSubWindow>

namespace velkin {

void registerWarnResultWindows(WindowRegistry& registry)
{
    ChildWindowSpec results;
    results.create = [](ShellServices& shell) { return new Twarn_result_frm(shell); };
    // Opened or brought forward, it evaluates the rules as they stand now.
    results.afterOpen = [](QWidget* window) {
        static_cast<Twarn_result_frm*>(window)->evaluate();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->showMaximized();
    };
    registry.registerChild(action::warnResult, std::move(results));
}

} // namespace velkin
