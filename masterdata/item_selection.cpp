/*
 * Keeps a registry of the windows that can receive a chosen item, keyed by name without regard to
 * case, and runs the item selection dialog for a request. setToItemSel shows Titem_sel_frm modally
 * and acts on its outcome once exec() returns. A choice goes to setItemSelToTarget, which looks up
 * the target, turns the full name into a code and hands both over. The edit outcome first closes
 * an asking entry dialog, then opens the item window.
 */
#include "masterdata/item_selection.h"

#include "ui/command_ids.h"
#include "ui/shell_services.h"
#include "data/data_access.h"
#include "masterdata/item_sel_unt.h"

namespace velkin {

namespace {

// The entry dialogs give way when the user leaves to edit the items.
bool isEntryDialog(const QString& target)
{
    // Case is ignored here as well, so the names match the lowercased registry keys.
    return target.compare(QLatin1String("payout_add_frm"), Qt::CaseInsensitive) == 0
           || target.compare(QLatin1String("income_add_frm"), Qt::CaseInsensitive) == 0;
}

} // namespace

void ItemSelTargets::add(const QString& target, ItemSelTarget* window)
{
    // Keys are lowercased, so "Payout_Add_frm" and "payout_add_frm" share one entry, and a second
    // add under a name replaces the earlier window.
    targets_.insert(target.toLower(), window);
}

void ItemSelTargets::remove(const QString& target)
{
    targets_.remove(target.toLower());
}

ItemSelTarget* ItemSelTargets::find(const QString& target) const
{
    // An unregistered name gives nullptr rather than throwing.
    return targets_.value(target.toLower(), nullptr);
}

void setToItemSel(ShellServices& shell, const ItemSelRequest& request, QWidget* parent)
{
    // Without a parent, the main window is used.
    Titem_sel_frm dialog(shell.context(), parent ? parent : shell.mainWindow());
    dialog.setRequest(request);
    dialog.exec();
    switch (dialog.outcome()) {
    case Titem_sel_frm::Outcome::Chosen:
        setItemSelToTarget(shell.context(), shell.itemSelTargets(), request.target, dialog.chosenFullName());
        break;
    case Titem_sel_frm::Outcome::EditItems:
        // Only the two entry dialogs are closed; any other asking window, such as the item list,
        // stays open.
        if (isEntryDialog(request.target)) {
            if (ItemSelTarget* asking = shell.itemSelTargets().find(request.target))
                asking->closeForItemEditing();
        }
        shell.openChild(action::item, true);
        break;
    case Titem_sel_frm::Outcome::Cancelled:
        break;
    }
}

void setItemSelToTarget(AppContext& ctx, const ItemSelTargets& targets, const QString& target,
                        const QString& fullName)
{
    ItemSelTarget* window = targets.find(target);
    // The chosen item is dropped if the target has already removed itself.
    if (!window)
        return;
    window->setSelectedItem(getItemCDByFullName(ctx, fullName), fullName);
}

} // namespace velkin
