/*
 * Registers the three savings child windows with the window registry, each under its own command
 * id, with a factory, an init step and a maximizing step after opening. The account and movement
 * windows also queue their add dialog when made; the query window opens without one.
 */
#include "savings/registrations.h"

#include "savings/bank_qry_unt.h"
#include "savings/bank_res_unt.h"
#include "savings/bank_unt.h"
#include "ui/command_ids.h"
#include "ui/window_registry.h"

#include <QMdiSubWindow>
#include <QTimer>

namespace velkin {

namespace {

void showMaximized(QWidget* window)
{
    // Only a window hosted in an MDI sub-window is maximized; any other parent leaves the window
    // as it is.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->showMaximized();
}

} // namespace

void registerSavingsWindows(WindowRegistry& registry)
{
    ChildWindowSpec accounts;
    accounts.create = [](ShellServices& shell) {
        auto* window = new Tbank_res_frm(shell);
        // Opening the list also offers a new account at once.
        QTimer::singleShot(0, window, &Tbank_res_frm::openAddDialog);
        // The window is the queued call's context object, so the call runs only after create has
        // returned and control is back in the event loop, and it is dropped if the window is
        // destroyed first.
        return window;
    };
    accounts.init = [](QWidget* window) { static_cast<Tbank_res_frm*>(window)->init(); };
    accounts.afterOpen = showMaximized;
    registry.registerChild(action::bankResource, std::move(accounts));

    ChildWindowSpec movements;
    movements.create = [](ShellServices& shell) {
        auto* window = new Tbank_frm(shell);
        // Opening the window also offers a new movement at once.
        QTimer::singleShot(0, window, &Tbank_frm::openAddDialog);
        return window;
    };
    movements.init = [](QWidget* window) { static_cast<Tbank_frm*>(window)->init(); };
    movements.afterOpen = showMaximized;
    registry.registerChild(action::bank, std::move(movements));

    ChildWindowSpec query;
    query.create = [](ShellServices& shell) { return new Tbank_qry_frm(shell); };
    query.init = [](QWidget* window) { static_cast<Tbank_qry_frm*>(window)->init(); };
    query.afterOpen = showMaximized;
    registry.registerChild(action::bankQuery, std::move(query));
}

} // namespace velkin
