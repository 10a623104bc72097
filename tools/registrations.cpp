/*
 * Registers the diary, recycle-bin and toolbox child windows with the window registry under their
 * command ids. Each gets a factory and, where needed, init, reactivation or after-open hooks.
 */
#include "tools/registrations.h"

#include "tools/diary_unt.h"
#include "tools/recycle_bin_unt.h"
#include "tools/tools_unt.h"
#include "ui/command_ids.h"
#include "ui/window_registry.h"

#include <QTimer>

namespace velkin {

void registerToolWindows(WindowRegistry& registry)
{
    ChildWindowSpec diary;
    diary.create = [](ShellServices& shell) {
        auto* window = new Tdiary_frm(shell);
        // The first load once the window is visible.
        QTimer::singleShot(0, window, &Tdiary_frm::init);
        return window;
    };
    registry.registerChild(action::diary, std::move(diary));

    ChildWindowSpec bin;
    bin.create = [](ShellServices& shell) { return new Trecycle_bin_frm(shell); };
    // The bin loads through the registry's init hook and reloads its list whenever it is
    // reactivated.
    bin.init = [](QWidget* window) { static_cast<Trecycle_bin_frm*>(window)->init(); };
    bin.reactivate = [](QWidget* window) { static_cast<Trecycle_bin_frm*>(window)->refreshList(); };
    registry.registerChild(action::recycleBin, std::move(bin));

    // 生活百宝箱 and its two entries share the one window.
    const QString toolsKey = action::tools;
    ChildWindowSpec toolbox;
    toolbox.create = [](ShellServices& shell) { return new Ttools_frm(shell); };
    toolbox.windowKey = toolsKey;
    registry.registerChild(action::tools, toolbox);

    for (int group : {0, 1}) {
        // Each group entry copies the toolbox spec, so all three share its window key. It adds a
        // hook that selects group 0 or 1 once the window is open.
        ChildWindowSpec spec = toolbox;
        spec.afterOpen = [group](QWidget* window) { static_cast<Ttools_frm*>(window)->selectGroup(group); };
        registry.registerChild(group == 0 ? action::toolsGroup1 : action::toolsGroup2, std::move(spec));
    }
}

} // namespace velkin
