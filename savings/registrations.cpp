#include "savings/registrations.h"

#include "savings/bank_res_unt.h"
#include "ui/command_ids.h"
#include "ui/window_registry.h"

#include <QMdiSubWindow>
#include <QTimer>

namespace velkin {

void registerSavingsWindows(WindowRegistry& registry)
{
    ChildWindowSpec accounts;
    accounts.create = [](ShellServices& shell) {
        auto* window = new Tbank_res_frm(shell);
        // Opening the list also offers a new account at once.
        QTimer::singleShot(0, window, &Tbank_res_frm::openAddDialog);
        return window;
    };
    accounts.init = [](QWidget* window) { static_cast<Tbank_res_frm*>(window)->init(); };
    accounts.afterOpen = [](QWidget* window) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->showMaximized();
    };
    registry.registerChild(action::bankResource, std::move(accounts));
}

} // namespace velkin
