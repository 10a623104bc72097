/*
 * Registers the item window and the family member window with the window registry, each under its
 * own command id. Each spec says how the registry builds the window from the shell services, how
 * it sets it up once built, and what it does after the window opens.
 */
#include "masterdata/registrations.h"

#include "ui/command_ids.h"
#include "ui/window_registry.h"
#include "masterdata/family_unt.h"
#include "masterdata/item_unt.h"

#include <QMdiSubWindow>

namespace velkin {

namespace {

// Both windows fill the workspace, also when brought back to the front.
void showMaximised(QWidget* window)
{
    // Does nothing when the window is not inside an MDI sub-window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->showMaximized();
}

} // namespace

void registerMasterDataWindows(WindowRegistry& registry)
{
    ChildWindowSpec items;
    items.create = [](ShellServices& shell) { return new Titem_frm(shell); };
    // The cast holds because create above always builds a Titem_frm for this spec.
    items.init = [](QWidget* window) { static_cast<Titem_frm*>(window)->init(); };
    items.afterOpen = showMaximised;
    registry.registerChild(action::item, std::move(items));

    ChildWindowSpec members;
    members.create = [](ShellServices& shell) { return new Tfamily_frm(shell); };
    members.init = [](QWidget* window) { static_cast<Tfamily_frm*>(window)->init(); };
    members.afterOpen = showMaximised;
    registry.registerChild(action::family, std::move(members));
}

} // namespace velkin
