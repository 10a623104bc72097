#include "analysis/registrations.h"

#include "analysis/analysis_window.h"
#include "ui/window_registry.h"

#include <QMdiSubWindow>

namespace velkin {

void registerAnalysisWindows(WindowRegistry& registry)
{
    for (const AnalysisKind& kind : analysisKinds()) {
        ChildWindowSpec spec;
        spec.create = [&kind](ShellServices& shell) { return new AnalysisWindow(shell, kind); };
        spec.init = [](QWidget* window) { static_cast<AnalysisWindow*>(window)->init(); };
        spec.afterOpen = [](QWidget* window) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
                sub->showMaximized();
        };
        registry.registerChild(kind.actionId, std::move(spec));
    }
}

} // namespace velkin
