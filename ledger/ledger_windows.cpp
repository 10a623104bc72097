/*
 * Registers the four ledger commands. Expenditure and income each get an everyday window and a
 * query window. Both kinds of window open maximized when hosted in a QMdiSubWindow. Only the
 * everyday window goes straight on to a new entry after it loads.
 */
#include "ledger/ledger_windows.h"

#include "ui/command_ids.h"
#include "ui/window_registry.h"
#include "ledger/ledger_qry_unt.h"
#include "ledger/ledger_unt.h"

#include <QMdiSubWindow>

namespace velkin {

namespace {

void showMaximized(QWidget* window)
{
    // A window without a QMdiSubWindow parent is left at its own size.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->showMaximized();
}

ChildWindowSpec ledgerWindow(const LedgerSide& side)
{
    ChildWindowSpec spec;
    spec.create = [&side](ShellServices& shell) { return new Tledger_frm(shell, side); };
    // Opening the window leads straight into a new entry.
    spec.init = [](QWidget* window) {
        auto* ledger = static_cast<Tledger_frm*>(window);
        // init() must run before postEntryRequest so that the list is loaded before the dialog
        // queues behind it.
        ledger->init();
        ledger->postEntryRequest();
    };
    spec.afterOpen = showMaximized;
    return spec;
}

ChildWindowSpec queryWindow(const LedgerSide& side)
{
    ChildWindowSpec spec;
    spec.create = [&side](ShellServices& shell) { return new Tledger_qry_frm(shell, side); };
    // The query window only loads; it opens no dialog.
    spec.init = [](QWidget* window) { static_cast<Tledger_qry_frm*>(window)->init(); };
    spec.afterOpen = showMaximized;
    return spec;
}

} // namespace

void registerLedgerWindows(WindowRegistry& registry)
{
    // Each side gets its own ledger window under its own command.
    registry.registerChild(action::payout, ledgerWindow(LedgerSide::payout()));
    registry.registerChild(action::income, ledgerWindow(LedgerSide::income()));
    registry.registerChild(action::payoutQuery, queryWindow(LedgerSide::payout()));
    registry.registerChild(action::incomeQuery, queryWindow(LedgerSide::income()));
}

} // namespace velkin
