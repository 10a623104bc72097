/*
 * Registers the analysis child windows with the window registry: one entry per AnalysisKind, the
 * monthly and daily balance windows, and the savings window. The balance windows rerun analyse in
 * afterOpen, each time they are opened or brought forward. The other windows use an init hook.
 * Every entry maximizes its MDI sub-window.
 */
#include "analysis/registrations.h"

#include "analysis/analysis_window.h"
#include "analysis/balance_windows.h"
#include "ui/command_ids.h"
#include "ui/window_registry.h"

#include <QMdiSubWindow>

namespace velkin {

namespace {

void showMaximized(QWidget* window)
{
    // qobject_cast yields null when the parent is not a QMdiSubWindow, so a window without one is
    // left as it is.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->showMaximized();
}

template <typename Window>
ChildWindowSpec balanceWindow()
{
    ChildWindowSpec spec;
    spec.create = [](ShellServices& shell) { return new Window(shell); };
    // Whenever it is shown, new or brought forward, it shows the figures
    // as they stand now.
    spec.afterOpen = [](QWidget* window) {
        // The static_cast relies on this spec's create having made a Window.
        static_cast<Window*>(window)->analyse();
        showMaximized(window);
    };
    return spec;
}

} // namespace

void registerAnalysisWindows(WindowRegistry& registry)
{
    for (const AnalysisKind& kind : analysisKinds()) {
        ChildWindowSpec spec;
        // The lambda keeps a reference to kind, so each AnalysisKind must outlive the registry
        // entry.
        spec.create = [&kind](ShellServices& shell) { return new AnalysisWindow(shell, kind); };
        spec.init = [](QWidget* window) { static_cast<AnalysisWindow*>(window)->init(); };
        spec.afterOpen = showMaximized;
        registry.registerChild(kind.actionId, std::move(spec));
    }
    registry.registerChild(action::balanceMonth, balanceWindow<Tanalyse_balance_frm>());
    registry.registerChild(action::balanceDay, balanceWindow<Tanalyse_balance_day_frm>());
    // The savings window uses init rather than balanceWindow, because init fills the bank list
    // before its first analyse.
    ChildWindowSpec savings;
    savings.create = [](ShellServices& shell) { return new Tanalysebank_frm(shell); };
    savings.init = [](QWidget* window) { static_cast<Tanalysebank_frm*>(window)->init(); };
    savings.afterOpen = showMaximized;
    registry.registerChild(action::analyseBank, std::move(savings));
}

} // namespace velkin
