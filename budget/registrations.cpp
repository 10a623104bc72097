/*
 * Registers the budget, debt and debt-relation windows as MDI children, and the opening-balance
 * dialog, each under its menu command. In each child spec, create builds the window and runs init
 * straight away, reactivate reloads a window that is already open when it is brought forward, and
 * afterOpen maximizes its subwindow. Each time its command runs, the dialog is built on the stack,
 * shown modally with exec and destroyed when the lambda returns.
 */
#include "budget/registrations.h"

#include "budget/debt_rela_unt.h"
#include "budget/debt_unt.h"
#include "budget/finace_budget_unt.h"
#include "budget/finance_ini_amt_unt.h"
#include "ui/command_ids.h"
#include "ui/shell_services.h"
#include "ui/window_registry.h"

#include <QMdiSubWindow>

namespace velkin {

namespace {

void showMaximized(QWidget* window)
{
    // Only a window whose parent is an MDI subwindow is maximized; under any other parent this
    // does nothing.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->showMaximized();
}

} // namespace

void registerBudgetWindows(WindowRegistry& registry)
{
    // The menu opens these without an init step: they fill themselves when made.
    ChildWindowSpec budgets;
    budgets.create = [](ShellServices& shell) {
        auto* window = new Tfinace_budget_frm(shell);
        window->init();
        return window;
    };
    // Brought forward, it measures against the periods of today.
    budgets.reactivate = [](QWidget* window) { static_cast<Tfinace_budget_frm*>(window)->reload(); };
    budgets.afterOpen = showMaximized;
    registry.registerChild(action::budget, std::move(budgets));

    ChildWindowSpec debts;
    debts.create = [](ShellServices& shell) {
        auto* window = new Tdebt_frm(shell);
        window->init();
        return window;
    };
    // An open debt window rereads its data each time it is brought forward, in the same way as the
    // budget window.
    debts.reactivate = [](QWidget* window) { static_cast<Tdebt_frm*>(window)->reload(); };
    debts.afterOpen = showMaximized;
    registry.registerChild(action::debt, std::move(debts));

    ChildWindowSpec relations;
    relations.create = [](ShellServices& shell) {
        auto* window = new Tdebt_rela_frm(shell);
        window->init();
        return window;
    };
    // The relations window also reloads on reactivation instead of keeping what it showed when
    // first opened.
    relations.reactivate = [](QWidget* window) { static_cast<Tdebt_rela_frm*>(window)->reload(); };
    relations.afterOpen = showMaximized;
    registry.registerChild(action::debtRelation, std::move(relations));

    registry.registerDialog(action::financeInitAmount, [](ShellServices& shell) {
        Tfinance_ini_amt_frm dialog(shell.context(), shell.mainWindow());
        dialog.exec();
    });
}

} // namespace velkin
